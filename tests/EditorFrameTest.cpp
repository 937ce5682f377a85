#include <gtest/gtest.h>

#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Button.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Input.h"
#include "QMALengine/LightSystem.h"
#include "EditorFrameRig.h"
#include "EditorHarness.h"
#include "game/EditorToolbar.h"

// The editor's frame: its toolbar, tabs and toggles, and the view's zoom and pan.
namespace {

using testing_support::EditorHarness;
using testing_support::importExportPanel;
using testing_support::onlyPanel;
using testing_support::panelsShown;

const char* const rowA[] = {"player", "gate", "enemies", "levers", "dialogs", "npcs"};
const char* const rowB[] = {"backgrounds", "surfaces", "boxes", "circles", "lights"};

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
