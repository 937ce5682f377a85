#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "FileText.h"
#include "GameHarness.h"
#include "actors/Levers.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "level/RunRules.h"

namespace {

using testing_support::GameHarness;
using testing_support::readFile;

const char* const packPath = "Resources/LevelPacks/intake.txt";

float playerX(GameHarness& game) { return game.player->sprites->getRect("player")->x; }

// A run as a player makes it: D held all the way, W pressed while the body's centre is inside
// one of the jump zones (world px). Returns the number of ticks played.
int runRight(GameHarness& game, const std::vector<std::pair<float, float>>& jumpZones, int maxTicks)
{
    game.mouseAtDesign(1900, 300); // aim ahead
    game.hold(ALLEGRO_KEY_D, true);
    int t = 0;
    for (; t < maxTicks && !game.levelWon && !game.levelLost; ++t) {
        const float x = playerX(game);
        for (const auto& zone : jumpZones)
            if (x >= zone.first && x <= zone.second)
                game.press(ALLEGRO_KEY_W);
        game.tick();
        if (t % 30 == 0)
            game.frame();
    }
    game.hold(ALLEGRO_KEY_D, false);
    return t;
}

TEST(Play, FallingLosesUnlocksNothingAndRRestarts)
{
    GameHarness game("play-fall");
    const std::string before = readFile(packPath);
    game.levelIndex = 0;
    game.levelPath = "Resources/LevelPacks/Intake/level_2.txt";
    game.startLevel(game.levelPath);
    game.screen = Ingame;
    game.tick();
    // Straight on into the gap without jumping.
    runRight(game, {}, 60 * 20);
    EXPECT_TRUE(game.levelLost);
    EXPECT_FALSE(game.levelWon);
    EXPECT_EQ(game.player->health, 0);
    EXPECT_TRUE(game.gui->sprites.get("tomenu")->visible);
    game.frame();
    EXPECT_EQ(readFile(packPath), before);

    game.press(ALLEGRO_KEY_R);
    game.tick();
    EXPECT_EQ(game.screen, Ingame);
    EXPECT_FALSE(game.levelLost);
    EXPECT_EQ(game.player->health, 5);
    EXPECT_NEAR(playerX(game), 300.0f, 1.0f);
    EXPECT_FALSE(game.gui->sprites.get("restart")->visible);
    EXPECT_EQ(readFile(packPath), before);

    // Escape leaves for the main menu with an empty map.
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_TRUE(game.importExport->isMapEmpty());
}

TEST(Play, FallingOutOfTheWorldLosesInsteadOfEndingTheGame)
{
    GameHarness game("play-out");
    std::ofstream("Editor/Levels/void.txt") << "PLY 0 0\nCAM -5000 -5000 10000 10000\nFE 100000000\nG 900000 0\n";
    game.levelIndex = -1;
    game.levelPath = "Editor/Levels/void.txt";
    game.startLevel(game.levelPath);
    game.screen = Ingame;
    // Nothing to stand on and a fall edge far below the world area: the body is culled.
    for (int t = 0; t < 60 * 130 && !game.levelLost; ++t)
        game.tick();
    EXPECT_TRUE(game.levelLost);
}

TEST(Play, TheGateOpensOnlyWhenEveryLeverIsOnAndEveryCameraDown)
{
    GameHarness game("play-gate");
    std::ofstream("Editor/Levels/lever.txt") << "PLY 300 800\nCAM 0 0 3000 1080\nFE 2000\nG 1000 775\n"
                                                "LE 2000 800 0 -1\n"
                                                "SF 0 950 3000 950\n";
    game.levelIndex = -1;
    game.levelPath = "Editor/Levels/lever.txt";
    game.startLevel(game.levelPath);
    game.screen = Ingame;
    game.tick();
    EXPECT_FALSE(game.gate->open);
    // Walking through the closed gate wins nothing.
    runRight(game, {}, 120);
    EXPECT_FALSE(game.levelWon);
    game.levers->records[0].on = true;
    game.tick();
    EXPECT_TRUE(game.gate->open);
    game.levers->records[0].on = false;
    game.tick();
    EXPECT_FALSE(game.gate->open);
}

TEST(Play, RectanglesThatTouchEdgeToEdgeMeet)
{
    struct Case {
        QM::Rect p;
        bool meet;
    };
    const QM::Rect gate(1000, 600, 300, 350);
    const Case cases[] = {
        {{700, 650, 300, 300}, true},      // touching the left edge
        {{699.9f, 650, 300, 300}, false},
        {{1300, 650, 100, 300}, true},     // touching the right edge
        {{1100, 950, 100, 100}, true},     // touching the bottom
        {{1100, 951, 100, 100}, false},
        {{1050, 650, 100, 100}, true},     // inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(run::rectsTouch(c.p, gate), c.meet) << c.p.x << "," << c.p.y;
}

} // namespace
