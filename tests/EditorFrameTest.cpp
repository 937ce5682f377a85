#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Button.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Capsule.h"
#include "QMALengine/Input.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Square.h"
#include "EditorHarness.h"
#include "actors/NPCs.h"
#include "game/EditorToolbar.h"
#include "level/Gate.h"
#include "level/LevelModule.h"
#include "level/Player.h"
#include "props/Boxes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EditorHarness;

const char* const rowA[] = {"player", "gate", "enemies", "levers", "dialogs", "npcs"};
const char* const rowB[] = {"backgrounds", "surfaces", "boxes", "circles", "lights"};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The maps in a folder (the checkout keeps its empty folders with a hidden placeholder).
std::vector<std::string> mapsIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string()[0] != '.')
            names.push_back(entry.path().filename().string());
    return names;
}

// Which panels show: the module of each tab, then Import/Export.
std::vector<bool> panelsShown(EditorHarness& game)
{
    std::vector<bool> shown;
    for (const auto& module : game.modules)
        shown.push_back(module->panelVisible);
    shown.push_back(game.importExport->panelVisible);
    return shown;
}

// The Import/Export panel's place in panelsShown, after the eleven modules.
constexpr int importExportPanel = 11;

std::vector<bool> onlyPanel(int index)
{
    std::vector<bool> shown(12, false);
    if (index >= 0)
        shown[static_cast<std::size_t>(index)] = true;
    return shown;
}

QM::Vec2 playerCentre(EditorHarness& game)
{
    const QM::Rect r = game.player->getRect();
    return QM::Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

// A dynamic 100 x 100 px box with its top-left corner at (x, y), world px.
void addFallingBox(EditorHarness& game, float x, float y)
{
    game.boxes->add(game.bitmaps->cloneByKey("button"), true, QM::Rect(x, y, 100, 100), 0.0f, 1.0f, 0.3f, false,
                    -1.0f);
}

TEST(EditorFrame, IsBuiltHiddenAndEntersOnTheImportExportTabWithRowA)
{
    EditorHarness game("editor-entry");
    game.tick();
    for (const char* key : toolbar::allKeys)
        EXPECT_FALSE(game.shown(key)) << key;
    EXPECT_EQ(panelsShown(game), onlyPanel(-1));
    // A hidden toolbar takes no click: "back" sits where nothing else of the menu is.
    game.click(36, 95);
    EXPECT_EQ(game.screen, MainMenu);

    game.enterEditor();
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(panelsShown(game), onlyPanel(importExportPanel));
    EXPECT_FLOAT_EQ(game.alpha("importexport"), 1.0f);
    for (const char* key : rowA)
        EXPECT_TRUE(game.shown(key)) << key;
    for (const char* key : rowB)
        EXPECT_FALSE(game.shown(key)) << key;
    EXPECT_FALSE(game.shown("run_control"));
    EXPECT_TRUE(game.shown("run") && game.shown("change") && game.shown("back") && game.shown("show_area"));
    EXPECT_EQ(game.gui->getButton("run")->text, "Run");
    // Zoom 100 shows the design size around the focus (960, 540).
    EXPECT_FLOAT_EQ(game.camera->x, 0.0f);
    EXPECT_FLOAT_EQ(game.camera->y, 0.0f);
    EXPECT_FLOAT_EQ(game.camera->viewWidth, 1920.0f);
    EXPECT_FLOAT_EQ(game.handleSize.x, 30.0f);
    EXPECT_TRUE(game.services.lights->lightsOn);
    game.frame();
}

TEST(EditorFrame, TabButtonsRowsAndTheRememberedTabs)
{
    EditorHarness game("editor-tabs");
    game.enterEditor();

    game.clickTab(GateTab);
    EXPECT_EQ(game.editorTab, GateTab);
    EXPECT_EQ(game.previousTab, GateTab);
    EXPECT_EQ(panelsShown(game), onlyPanel(GateTab));
    EXPECT_FLOAT_EQ(game.alpha("gate"), 1.0f);

    // "change" on an object tab: the other row and its remembered tab (backgrounds at first),
    // but test play still comes back to the tab last chosen by its button.
    game.clickChangeRow();
    EXPECT_EQ(game.toolbarRowB, 1);
    EXPECT_EQ(game.editorTab, BackgroundsTab);
    EXPECT_EQ(game.previousTab, GateTab);
    EXPECT_EQ(panelsShown(game), onlyPanel(BackgroundsTab));
    for (const char* key : rowA)
        EXPECT_FALSE(game.shown(key)) << key;
    for (const char* key : rowB)
        EXPECT_TRUE(game.shown(key)) << key;

    game.clickTab(BoxesTab);
    EXPECT_EQ(game.editorTab, BoxesTab);
    EXPECT_EQ(game.lastTabRowB, BoxesTab);
    game.clickChangeRow();
    EXPECT_EQ(game.editorTab, GateTab) << "row A's remembered tab";
    EXPECT_EQ(game.previousTab, BoxesTab);
    game.clickChangeRow();
    EXPECT_EQ(game.editorTab, BoxesTab) << "row B's remembered tab";
    game.clickChangeRow();
    EXPECT_EQ(game.editorTab, GateTab);

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(panelsShown(game), onlyPanel(-1));
    // "change" in test play swaps the row only.
    game.clickChangeRow();
    EXPECT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(game.toolbarRowB, 1);
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.editorTab, BoxesTab);

    // A click on the active tab's button shows its panel again.
    game.clickTab(BoxesTab);
    EXPECT_EQ(panelsShown(game), onlyPanel(BoxesTab));

    game.clickImportExport();
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(game.previousTab, ImportExportTab);
    EXPECT_EQ(panelsShown(game), onlyPanel(importExportPanel));
    game.clickChangeRow();
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(game.toolbarRowB, 0);

    // The active tab's button stays lit when the pointer leaves it; the others settle at 0.7.
    game.clickTab(PlayerTab);
    game.ticks(40);
    EXPECT_FLOAT_EQ(game.alpha("player"), 1.0f);
    EXPECT_NEAR(game.alpha("gate"), 0.7f, 1e-6f);
    EXPECT_NEAR(game.alpha("importexport"), 0.7f, 1e-6f);

    // Leaving and coming back: tab and row reset, remembered tabs kept.
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, MainMenu);
    game.tick();
    for (const char* key : toolbar::allKeys)
        EXPECT_FALSE(game.shown(key)) << key;
    EXPECT_EQ(panelsShown(game), onlyPanel(-1));
    game.click(672, 630);
    game.tick();
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(game.toolbarRowB, 0);
    EXPECT_EQ(game.lastTabRowB, BoxesTab);
    game.frame();
}

TEST(EditorFrame, TheWheelZoomsByTenthsOfTheGapWithinItsLimits)
{
    struct Case {
        int notches; // > 0 toward the user: zoom in; < 0 away: zoom out
        int target;
        int settled;
    };
    const Case cases[] = {
        {-1, 110, 101},  // the gap of 10 closes by 1 and then stays below 10
        {-30, 280, 271}, // the target stops at 280
        {20, 20, 29},    // and at 20
        {-10, 200, 191},
    };
    for (const Case& c : cases) {
        EditorHarness game("editor-zoom");
        game.enterEditor();
        for (int i = 0; i < (c.notches < 0 ? -c.notches : c.notches); ++i) {
            game.input->mouse.z += c.notches < 0 ? -1 : 1;
            game.tick();
        }
        EXPECT_EQ(game.zoomTarget, c.target) << c.notches;
        game.ticks(200);
        EXPECT_EQ(game.zoomCurrent, c.settled) << c.notches;
        // The view stays centred on the focus.
        EXPECT_FLOAT_EQ(game.camera->viewWidth, 1920.0f * c.settled * 0.01f);
        EXPECT_FLOAT_EQ(game.camera->x + game.camera->viewWidth * 0.5f, 960.0f);
        EXPECT_FLOAT_EQ(game.handleSize.x, 30.0f * game.camera->viewWidth / 1920.0f);
    }

    EditorHarness game("editor-zoom-200");
    game.enterEditor();
    game.zoomCurrent = game.zoomTarget = 200;
    game.tick();
    EXPECT_FLOAT_EQ(game.camera->viewWidth, 3840.0f);
    EXPECT_FLOAT_EQ(game.camera->viewHeight, 2160.0f);
    EXPECT_FLOAT_EQ(game.handleSize.x, 60.0f);
    EXPECT_FLOAT_EQ(game.handleSize.y, 60.0f);
}

TEST(EditorFrame, PanKeysSpeedUpToFifteenAndCoastToRest)
{
    EditorHarness game("editor-pan");
    game.enterEditor();
    game.hold(ALLEGRO_KEY_A, true);
    std::vector<float> steps;
    for (int i = 0; i < 20; ++i) {
        const float before = game.cameraFocus[0];
        game.tick();
        steps.push_back(before - game.cameraFocus[0]);
    }
    // The focus moves by the speed of the update before.
    const std::vector<float> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 14.5f, 15.5f, 15, 14.5f};
    EXPECT_EQ(steps, expected);
    game.hold(ALLEGRO_KEY_A, false);
    int updates = 0;
    while (game.panVelocity.x != 0.0f && updates < 100) {
        game.tick();
        ++updates;
    }
    EXPECT_EQ(updates, 31) << "from 15.5 by 0.5 per update";

    // While a name is typed, A goes into the name and the view coasts to a stop; Space types too.
    game.hold(ALLEGRO_KEY_D, true);
    game.ticks(10);
    game.click(1770, 447.5f); // "load_path"
    ASSERT_TRUE(game.isTyping());
    game.ticks(30);
    EXPECT_EQ(game.panVelocity.x, 0.0f);
    const float x = game.cameraFocus[0];
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.cameraFocus[0], x);
    EXPECT_EQ(game.editorTab, ImportExportTab);
    game.hold(ALLEGRO_KEY_D, false);
}

TEST(EditorFrame, SpaceStartsAndStopsTestPlayWithThePlayerBackWhereItWasEdited)
{
    EditorHarness game("editor-run");
    game.enterEditor();
    game.clickTab(PlayerTab);
    const QM::Vec2 edited = playerCentre(game);

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_TRUE(game.wasRunning);
    EXPECT_EQ(game.gui->getButton("run")->text, "Stop");
    EXPECT_TRUE(game.shown("run_control"));
    ASSERT_NE(game.physics->findCapsule("player"), nullptr);
    // The camera area with room for the top bar and the side panel.
    const QM::Rect area = game.player->getCameraArea();
    EXPECT_TRUE(game.camera->boundsOn);
    EXPECT_EQ(game.camera->bounds, QM::Rect(area.x, area.y - 180, area.w + 600, area.h + 180));
    game.ticks(20);
    EXPECT_GT(playerCentre(game).y, edited.y + 10) << "nothing holds the player on an empty map";
    game.frame();

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.editorTab, PlayerTab);
    EXPECT_FALSE(game.wasRunning);
    EXPECT_EQ(game.physics->findCapsule("player"), nullptr);
    EXPECT_FALSE(game.camera->boundsOn);
    EXPECT_EQ(playerCentre(game), edited);
    EXPECT_EQ(game.player->health, 5);
    EXPECT_EQ(game.gui->getButton("run")->text, "Run");
    EXPECT_EQ(panelsShown(game), onlyPanel(PlayerTab));
    EXPECT_TRUE(game.importExport->isMapEmpty()) << "a run changes nothing worth saving";

    // "run" does the same; "Control: CAMERA" frees the view and keeps it free in the next run.
    game.clickRun();
    EXPECT_EQ(game.editorTab, RunTab);
    game.clickRunControl();
    EXPECT_FALSE(game.controlPlayer);
    EXPECT_EQ(game.gui->getButton("run_control")->text, "Control: CAMERA");
    EXPECT_FALSE(game.camera->boundsOn);
    game.hold(ALLEGRO_KEY_D, true);
    const float before = game.cameraFocus[0];
    game.ticks(5);
    EXPECT_GT(game.cameraFocus[0], before) << "the editor camera pans in test play on CAMERA";
    game.hold(ALLEGRO_KEY_D, false);
    game.clickRun();
    EXPECT_EQ(game.editorTab, PlayerTab);
    game.clickRun();
    EXPECT_FALSE(game.camera->boundsOn) << "no bounds with CAMERA control";
    game.clickRunControl();
    EXPECT_TRUE(game.controlPlayer);
    EXPECT_TRUE(game.camera->boundsOn);
    // Outside test play "run_control" is hidden and its click changes nothing.
    game.clickRun();
    game.clickRunControl();
    EXPECT_TRUE(game.controlPlayer);
}

TEST(EditorFrame, AFallIsALossThatReturnsToTheTabBefore)
{
    EditorHarness game("editor-lose");
    game.enterEditor();
    const QM::Vec2 edited = playerCentre(game);
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    int updates = 0;
    while (game.editorTab == RunTab && updates < 600) {
        game.tick();
        ++updates;
    }
    EXPECT_LT(updates, 600);
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(playerCentre(game), edited);
    EXPECT_EQ(game.player->health, 5);
    EXPECT_EQ(panelsShown(game), onlyPanel(importExportPanel));
    EXPECT_EQ(game.physics->findCapsule("player"), nullptr);
}

TEST(EditorFrame, ReachingTheOpenGateIsAWinThatReturnsToTheTabBefore)
{
    EditorHarness game("editor-win");
    game.enterEditor();
    game.clickTab(GateTab);
    // No camera and no lever: the gate opens at once, and the player stands in it.
    game.gate->setCentre(playerCentre(game));
    const QM::Vec2 edited = playerCentre(game);
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.editorTab, GateTab);
    EXPECT_FALSE(game.gate->open);
    EXPECT_FALSE(game.wasRunning);
    EXPECT_EQ(playerCentre(game), edited);
    EXPECT_EQ(game.physics->findCapsule("player"), nullptr);
}

TEST(EditorFrame, RRestartsTestPlayFromTheEditedPlaces)
{
    EditorHarness game("editor-restart");
    game.enterEditor();
    addFallingBox(game, 1000, 0);
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    ASSERT_NE(game.physics->findSquare("b_0"), nullptr);
    game.ticks(30);
    EXPECT_GT(game.physics->findSquare("b_0")->body->GetPosition().y, 0.6f);
    game.frame();

    game.pressAndTick(ALLEGRO_KEY_R);
    EXPECT_EQ(game.editorTab, RunTab);
    const b2Vec2 box = game.physics->findSquare("b_0")->body->GetPosition();
    EXPECT_FLOAT_EQ(box.x, 10.5f);
    EXPECT_FLOAT_EQ(box.y, 0.5f);
    const b2Vec2 body = game.physics->findCapsule("player")->body->GetPosition();
    EXPECT_FLOAT_EQ(body.x, 4.0f);
    EXPECT_FLOAT_EQ(body.y, 8.4f);
    EXPECT_TRUE(game.camera->boundsOn);

    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, Editor) << "Escape in test play ends test play only";
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(game.physics->findSquare("b_0"), nullptr);
    EXPECT_EQ(game.questions, 0);
}

TEST(EditorFrame, LeavingAsksForAChangedMapAndClearsIt)
{
    EditorHarness game("editor-leave");
    game.enterEditor();
    // Nothing built: no question.
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_EQ(game.questions, 0);
    game.tick();
    game.click(672, 630);
    game.tick();
    ASSERT_EQ(game.screen, Editor);

    game.npcs->add(0, false, 10, 20);
    game.answer = 2; // No
    game.clickBack();
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_EQ(game.questions, 1);
    EXPECT_EQ(game.lastQuestion, "Unsaved Map / Do you want to save current map?");
    EXPECT_TRUE(game.importExport->isMapEmpty());
    EXPECT_TRUE(mapsIn("Editor/Levels").empty());
    game.tick();
    for (const char* key : toolbar::allKeys)
        EXPECT_FALSE(game.shown(key)) << key;
    EXPECT_TRUE(game.shown("main_button_0"));
}

TEST(EditorFrame, BackInTestPlaySavesTheMapAsEditedNotWhereTheRunLeftIt)
{
    EditorHarness game("editor-back-save");
    game.enterEditor();
    addFallingBox(game, 1000, 0);
    ASSERT_TRUE(game.importExport->save("edited.txt"));
    const std::string edited = readFile("edited.txt");

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    game.ticks(60);
    game.answer = 1; // Yes
    game.clickBack();
    EXPECT_EQ(game.questions, 1);
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_FALSE(game.wasRunning);
    EXPECT_EQ(game.physics->findSquare("b_0"), nullptr);
    const std::vector<std::string> saved = mapsIn("Editor/Levels");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(readFile("Editor/Levels/" + saved[0]), edited);
    EXPECT_TRUE(game.importExport->isMapEmpty());
}

TEST(EditorFrame, AFailedPromptSaveKeepsTheMapAndTheEditor)
{
    EditorHarness game("editor-failed-save");
    game.enterEditor();
    game.npcs->add(1, true, 10, 20);
    // The maps folder cannot be made: a file stands in its place.
    fs::remove_all("Editor/Levels");
    std::ofstream("Editor/Levels") << "not a folder";
    game.answer = 1;
    testing::internal::CaptureStdout();
    game.clickBack();
    game.tick();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(game.npcs->records.size(), 1u);
    EXPECT_EQ(game.importExport->saveInfo, "Not saved");
    EXPECT_NE(out.find("ERROR: "), std::string::npos);
    EXPECT_TRUE(game.shown("back"));

    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(game.npcs->records.size(), 1u);
}

TEST(EditorFrame, TogglesFlipTheirCaptionsAndTheLightsTabKeepsItsLights)
{
    EditorHarness game("editor-toggles");
    game.enterEditor();
    game.clickToggle(0);
    EXPECT_FALSE(game.showSurfaces);
    EXPECT_EQ(game.gui->getButton("show_surfaces")->text, "Show surfaces: OFF");
    game.clickToggle(2);
    EXPECT_TRUE(game.showArea);
    EXPECT_EQ(game.gui->getButton("show_area")->text, "Show area: ON");
    game.clickToggle(3);
    EXPECT_FALSE(game.showFallEdge);
    game.frame();

    game.clickChangeRow();
    game.clickTab(LightsTab);
    game.clickToggle(1);
    EXPECT_FALSE(game.showLights);
    EXPECT_EQ(game.gui->getButton("show_lights")->text, "Show lights: OFF");
    EXPECT_TRUE(game.services.lights->lightsOn) << "on until another tab is chosen";
    game.clickTab(BoxesTab);
    EXPECT_FALSE(game.services.lights->lightsOn);
    game.clickTab(LightsTab);
    EXPECT_TRUE(game.services.lights->lightsOn);
    game.clickToggle(1);
    EXPECT_TRUE(game.showLights);
    game.clickTab(BoxesTab);
    EXPECT_TRUE(game.services.lights->lightsOn);
}

} // namespace
