/*
 * Each test drives the editor through an EditorHarness: enterEditor opens it on the Import/Export
 * tab, then Space or the "run" button starts test play, which sets editorTab to RunTab and creates
 * the player's physics capsule. Stopping, losing, winning or Escape removes the capsule, puts the
 * player back at its edited centre and reopens the tab chosen before. Each test makes its own
 * harness under its own name, so no state carries from one to the next.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "QMALengine/Button.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Capsule.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Square.h"
#include "EditorFrameRig.h"
#include "EditorHarness.h"
#include "level/Gate.h"
#include "level/Player.h"

// Test play in the editor: started and stopped, lost, won and restarted.
namespace {

using testing_support::EditorHarness;
using testing_support::addFallingBox;
using testing_support::importExportPanel;
using testing_support::onlyPanel;
using testing_support::panelsShown;

// The middle of the player's rect, compared exactly, so a run must put the player back to the same
// float values.
QM::Vec2 playerCentre(EditorHarness& game)
{
    const QM::Rect r = game.player->getRect();
    return QM::Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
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
    // The bounds grow 180 up and 600 wider; e.g. area (150, 240, 1050, 660) gives (150, 60, 1650,
    // 840).
    EXPECT_EQ(game.camera->bounds, QM::Rect(area.x, area.y - 180, area.w + 600, area.h + 180));
    game.ticks(20);
    EXPECT_GT(playerCentre(game).y, edited.y + 10) << "nothing holds the player on an empty map";
    game.frame();

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.editorTab, PlayerTab);
    EXPECT_FALSE(game.wasRunning);
    EXPECT_EQ(game.physics->findCapsule("player"), nullptr);
    EXPECT_FALSE(game.camera->boundsOn);
    // Stopping returns the player to its edited place, not to where its body had fallen.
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
    // The focus's x must grow while D is held, which shows the free view pans.
    const float before = game.cameraFocus[0];
    game.ticks(5);
    EXPECT_GT(game.cameraFocus[0], before) << "the editor camera pans in test play on CAMERA";
    game.hold(ALLEGRO_KEY_D, false);
    game.clickRun();
    EXPECT_EQ(game.editorTab, PlayerTab);
    // The new run keeps CAMERA control from the last one, so its bounds stay off until the control
    // is clicked back.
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
    // The 600-tick cap makes a player that is never lost fail the test instead of looping forever.
    while (game.editorTab == RunTab && updates < 600) {
        game.tick();
        ++updates;
    }
    EXPECT_LT(updates, 600);
    // No tab was clicked, so the loss returns to the Import/Export tab the editor opened on.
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
    // Physics positions are in units of 100 design px, so a y above 0.6 means the box fell past
    // its 0.5 start.
    EXPECT_GT(game.physics->findSquare("b_0")->body->GetPosition().y, 0.6f);
    game.frame();

    game.pressAndTick(ALLEGRO_KEY_R);
    EXPECT_EQ(game.editorTab, RunTab);
    const b2Vec2 box = game.physics->findSquare("b_0")->body->GetPosition();
    EXPECT_FLOAT_EQ(box.x, 10.5f);
    EXPECT_FLOAT_EQ(box.y, 0.5f);
    const b2Vec2 body = game.physics->findCapsule("player")->body->GetPosition();
    // (4.0, 8.4) is the edited player centre (400, 840) in design px.
    EXPECT_FLOAT_EQ(body.x, 4.0f);
    EXPECT_FLOAT_EQ(body.y, 8.4f);
    EXPECT_TRUE(game.camera->boundsOn);

    // Escape leaves the run without a save question and drops the box's body with it.
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, Editor) << "Escape in test play ends test play only";
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(game.physics->findSquare("b_0"), nullptr);
    EXPECT_EQ(game.questions, 0);
}

} // namespace
