#pragma once

#include <string>
#include <vector>

#include "QMALengine/GameCore.h"
#include "QMALengine/Rect.h"
#include "game/LevelPack.h"
#include "game/Screen.h"

#include "props/BoxRecord.h"

namespace QM {
class AnimationManager;
class Bitmap;
class BatchManager;
class BitmapManager;
class ExtBitmapManager;
class FontManager;
class GUISystem;
class PhysicsWorld;
class SoundManager;
class TextFileManager;
} // namespace QM

class Backgrounds;
class Boxes;
class Circles;
class Dialogs;
class Enemies;
class Gate;
class ImportExport;
class Levers;
class Lights;
class NPCs;
class Player;
class Surfaces;

// The application object: owns the shared stores and every level-object module, and runs the
// screen machine (main menu, level select, tutorial, editor, a level in play).
class Game : public QM::GameCore {
public:
    Game() = default;
    ~Game() override;

    QM::BitmapManager* bitmaps = nullptr;
    QM::BatchManager* batches = nullptr;
    QM::AnimationManager* animations = nullptr;
    QM::SoundManager* sounds = nullptr;
    QM::FontManager* fonts = nullptr;
    QM::GUISystem* gui = nullptr;
    QM::TextFileManager* textFiles = nullptr;
    QM::PhysicsWorld* physics = nullptr;
    QM::ExtBitmapManager* menuSprites = nullptr;
    ImportExport* importExport = nullptr;
    Player* player = nullptr;
    Gate* gate = nullptr;
    Enemies* enemies = nullptr;
    Levers* levers = nullptr;
    Dialogs* dialogs = nullptr;
    NPCs* npcs = nullptr;
    Backgrounds* backgrounds = nullptr;
    Surfaces* surfaces = nullptr;
    Boxes* boxes = nullptr;
    Circles* circles = nullptr;
    Lights* lights = nullptr;

    int screen = MainMenu;
    int previousScreen = MainMenu;
    std::vector<LevelPack> levelPacks;
    int packIndex = 0;
    // Index of the level in play within its pack; -1 for a map loaded by name.
    int levelIndex = 0;
    std::string levelPath;
    int tutorialPage = 0;
    std::vector<std::string> tutorialPages;
    bool levelWon = false;
    bool levelLost = false;
    // The editor's view centre, world px (two floats).
    float* cameraFocus = nullptr;
    int toolbarRowB = 0;
    int editorTab = 0;
    int previousTab = 0;

    // Screens.
    void createMainMenu();
    void drawMainMenu();
    void showMainMenu();
    void hideMainMenu();
    void onLevelsClick(const std::string& key);
    void onCreateLevelClick(const std::string& key);
    void onTutorialClick(const std::string& key);
    void onExitClick(const std::string& key);
    void onButtonHoverEnter(const std::string& key);
    void onButtonHoverLeave(const std::string& key);

    void createTutorial();
    void drawTutorial();
    void showTutorial();
    void hideTutorial();
    void onMenuBackClick(const std::string& key);
    void onNextPageClick(const std::string& key);
    void onPreviousPageClick(const std::string& key);

    void loadLevelPacks();
    void createLevelsMenu();
    void drawLevelsMenu();
    void showLevelsMenu();
    void hideLevelsMenu();
    void refreshPackView();
    // Pack packIndex, or none when the list has no such pack.
    const LevelPack* shownPack() const;
    // The level buttons' texts and tints from pack packIndex.
    void writeLevelButtons();
    void tintLevelButtons();
    void onLevelButtonClick(const std::string& key);
    void onPackLeftClick(const std::string& key);
    void onPackRightClick(const std::string& key);
    void onSetLoadPathClick(const std::string& key);
    void onLoadPathClick(const std::string& key);
    void onLoadPathLeave(const std::string& key);
    void onLoadClick(const std::string& key);
    bool checkLoadPath();
    // Whether a typed map name stays inside the maps folder: no path separator, no "..".
    static bool isPlainMapName(const std::string& name);

    // A level in play.
    void startLevel(std::string path);
    void stopLevel();
    void createIngameWindows();
    void updateIngame();
    void drawIngame();
    void onRestartClick(const std::string& key);
    void onMenuClick(const std::string& key);
    // Whether the gate opens now: every camera is down and every lever is on.
    bool gateShouldOpen() const;
    static bool rectsMeet(const QM::Rect& a, const QM::Rect& b);

    // Public so that tests can drive the game tick by tick.
    void init() override;
    void load() override;
    void update() override;
    void draw() override;
    void unload() override;

private:
    void resetMenuView();
    void drawOverView(const std::string& bitmapKey);
    void hideIngameButtons();
    void updateModuleStores();
    void createBodies();
    static void armTouchDelays(std::vector<BoxRecord>& records);
    static const QM::Bitmap* currentImage(const QM::ExtBitmapManager& store, const std::string& key);
    void winActions();
    void loseActions();
};
