#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QMALengine/GameCore.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Services.h"
#include "QMALengine/Vec2.h"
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
struct EditorView;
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
    // The same modules in the order a run ticks them (boxes and circles, then cameras, dialogs,
    // levers, lights).
    std::vector<LevelModule*> tickList;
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
    // The pages are read the first time the tutorial is shown or drawn.
    bool tutorialPagesLoaded = false;
    bool levelWon = false;
    bool levelLost = false;
    // The win of the level in play left the next level of its pack unlocked: the win window says
    // so. Never for a map played by name or the last level of a pack, which have no next level.
    bool nextLevelUnlocked = false;
    // The editor's view centre, world px; every module's panel holds a pointer to it.
    std::array<float, 2> cameraFocus{960.0f, 540.0f};
    // The toolbar shows the tabs of row B (backgrounds to lights) instead of row A.
    int toolbarRowB = 0;
    int editorTab = ImportExportTab;
    // The tab last chosen by its button (not test play): leaving test play returns to it.
    int previousTab = ImportExportTab;
    int lastTabRowA = PlayerTab;
    int lastTabRowB = BackgroundsTab;
    // The side panel, design units, (x, y) top-left: its y is the height of the top bar, its x the
    // width of the editing area.
    QM::Rect panelRect{1520.0f, 120.0f, 400.0f, 960.0f};
    // The mouse is over the top bar or the side panel, not over the editing area.
    bool overPanel = false;
    // Test play was on at the end of the last tab switch.
    bool wasRunning = false;
    // Test play steers the player and keeps the view in its camera area; else the player stands
    // and the editor camera moves freely.
    bool controlPlayer = true;
    QM::Vec2 runControlSize{350.0f, 50.0f};
    // Half a handle icon, design px; handleSize is a whole icon in world px at the current zoom.
    float handleRadius = 15.0f;
    QM::Vec2 handleSize{30.0f, 30.0f};
    bool showSurfaces = true;
    bool showLights = true;
    bool showArea = false;
    bool showFallEdge = true;
    // The editor zoom in percent of the design size, moving a tenth of the way to its target per
    // update; the target moves by 10 per wheel step within 20 to 280.
    int zoomCurrent = 100;
    int zoomTarget = 100;
    // World px per update at zoom 100, added to cameraFocus.
    QM::Vec2 panVelocity;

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
    // Reads the pages once; a missing one ends the program as any missing picture does.
    void loadTutorialPages();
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
    // Names on the label what the level lost (ImportExport::gatherLeftOut); hidden when nothing.
    void showLeftOut(const std::string& labelKey);
    void updateIngame();
    void drawIngame();
    void onRestartClick(const std::string& key);
    void onMenuClick(const std::string& key);
    // One tick of the level's objects, the same in play and in test play: the player (steered
    // only when canAct), every module in tick order, then the gate's rule. ended: the level is won
    // or lost and its end window shows.
    void tickLevelObjects(bool canAct, bool ended);
    // Whether the gate opens now: every module allows it (every camera is down and every lever is
    // on).
    bool gateShouldOpen() const;
    // Whether the player stands in the open gate: the level is won.
    bool playerInOpenGate() const;
    // The win or lose sound, with the footsteps stopped under it.
    void playEndSound(const std::string& sound);

    // The editor frame.
    void createEditor();
    void updateEditor();
    // Escape in the editor: ends test play, or leaves for the main menu.
    void editorEscape();
    void drawEditor();
    // The single tab switch: toolbar, panels, test play on or off, lights.
    void refreshEditorTab();
    // An editor free-text input is being typed into: Space and the pan keys belong to it.
    bool isTyping() const;
    void onChangeRowClick(const std::string& key);
    void onEditorBackClick(const std::string& key);
    void onRunClick(const std::string& key);
    void onImportExportClick(const std::string& key);
    void onTabClick(int tab);
    void onToggleClick(const std::string& key);
    void onRunControlClick(const std::string& key);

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
    // The editor's parts.
    void moveEditorCamera();
    void testPlayTick();
    void restartTestPlay();
    // Test play ends now, when it is on: editorTab back to previousTab, objects as edited.
    void leaveTestPlay();
    void setTestPlayBounds();
    void createToolbarButton(const std::string& key, const std::string& image, const QM::Rect& rect, bool centred);
    void drawEditorWorld();
    // The unlit editor overlays of the tabs that show them now (their own tab or a show toggle).
    void drawEditorOverlays(const EditorView& view) const;
};
