#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QMALengine/GameCore.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Services.h"
#include "game/EditorTab.h"
#include "game/LevelPack.h"
#include "game/Screen.h"

namespace QM {
class ServiceSet;
} // namespace QM

class Backgrounds;
class Boxes;
class Circles;
class Dialogs;
class Enemies;
class Gate;
class ImportExport;
class LevelModule;
class Levers;
class Lights;
class NPCs;
class Player;
class Surfaces;

// The application object: owns the shared stores and every level-object module, and runs the
// screen machine (main menu, level select, tutorial, editor, a level in play).
class Game : public QM::GameCore {
public:
    Game();
    ~Game() override;

    // What the game owns, in the order it is made. The level-object modules are in module order:
    // player, gate, cameras, levers, dialogs, NPCs, backgrounds, ground lines, boxes, circles,
    // lights; adding a kind of object is adding one module to createModules. The level file (with
    // the Import/Export tab) goes through the same list. Everything here holds Allegro resources, so
    // unload releases it in the reverse order while the display still exists: the level file,
    // then the modules, then the shared stores.
    std::unique_ptr<QM::ServiceSet> serviceSet;
    std::vector<std::unique_ptr<LevelModule>> modules;
    std::unique_ptr<ImportExport> levelFile;

    // Every shared engine service, as handed to each module.
    QM::Services services;
    // The shared services by their usual names (owned by the service set).
    QM::BitmapManager* bitmaps = nullptr;
    QM::BatchManager* batches = nullptr;
    QM::AnimationManager* animations = nullptr;
    QM::SoundManager* sounds = nullptr;
    QM::FontManager* fonts = nullptr;
    QM::GUISystem* gui = nullptr;
    QM::TextFileManager* textFiles = nullptr;
    QM::PhysicsWorld* physics = nullptr;
    QM::ExtBitmapManager* menuSprites = nullptr;

    // The same modules in the order a run draws them (backgrounds first, the player last).
    std::vector<LevelModule*> drawList;
    // Typed views of the modules for the shell's own rules (owned by modules).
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
    // The editor's view centre, world px.
    std::array<float, 2> cameraFocus{960.0f, 540.0f};
    int toolbarRowB = 0;
    int editorTab = ImportExportTab;
    int previousTab = ImportExportTab;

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
    // Whether the gate opens now: every module allows it (every camera is down and every lever is
    // on).
    bool gateShouldOpen() const;
    static bool rectsMeet(const QM::Rect& a, const QM::Rect& b);

    // The editor frame.
    void updateEditor();
    void drawEditor();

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
    void createModules();
    void updateModuleStores();
    void drawShots();
    void winActions();
    void loseActions();
};
