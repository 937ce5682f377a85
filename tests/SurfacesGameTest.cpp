#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "GameHarness.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "level/Surfaces.h"

namespace {

using testing_support::GameHarness;

float playerX(GameHarness& game) { return game.player->sprites->getRect("player")->x; }
float playerY(GameHarness& game) { return game.player->sprites->getRect("player")->y; }

// A click at a design point of the editing area, as one editor update of the ground-line tab sees
// it; the camera shows design units 1:1.
void drawAt(GameHarness& game, float x, float y)
{
    game.clickDesign(x, y);
    EditorView view;
    game.surfaces->handleInput(view);
    game.tick();
    game.releaseMouse();
}

TEST(GroundLinesInPlay, APlayerStandsAndWalksOnGroundDrawnInTheEditorAndSaved)
{
    GameHarness game("ground-walk");
    game.camera->x = 0.0f;
    game.camera->y = 0.0f;
    game.camera->viewWidth = 1920.0f;
    game.camera->viewHeight = 1080.0f;
    game.surfaces->buildPanel(game.cameraFocus.data(), QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f));

    // Under the player's start (400, 840): a floor at y 960 from x 0 to 1500, drawn from its
    // middle, then grown at the back and at the front.
    drawAt(game, 600, 960);  // (550, 960) to (600, 960)
    drawAt(game, 1200, 960);
    drawAt(game, 1500, 960);
    game.press(ALLEGRO_KEY_R);
    drawAt(game, 0, 960);
    ASSERT_TRUE(game.physics->hasSurface("0"));
    const QM::Surface* floor = game.physics->getSurface("0");
    ASSERT_EQ(floor->segments.size(), 4u);
    EXPECT_EQ(floor->segments.front()->x1, 0.0f);
    EXPECT_EQ(floor->segments.back()->x2, 1500.0f);

    ASSERT_TRUE(game.importExport->save("Editor/Levels/floor.txt"));
    game.importExport->clearMap();
    EXPECT_FALSE(game.physics->hasSurface("0"));

    game.levelIndex = -1;
    game.levelPath = "Editor/Levels/floor.txt";
    game.startLevel(game.levelPath);
    game.screen = Ingame;
    ASSERT_TRUE(game.physics->hasSurface("0"));
    game.ticks(60);
    const float standY = playerY(game);
    EXPECT_LT(standY, 960.0f);
    // Settled on the floor: a second later it has not moved.
    game.ticks(60);
    EXPECT_EQ(playerY(game), standY);

    const float startX = playerX(game);
    game.hold(ALLEGRO_KEY_D, true);
    game.ticks(90);
    game.hold(ALLEGRO_KEY_D, false);
    EXPECT_GT(playerX(game), startX + 300.0f);
    EXPECT_NEAR(playerY(game), standY, 2.0f);
    EXPECT_FALSE(game.levelLost);
    EXPECT_EQ(game.player->health, 5);
}

} // namespace
