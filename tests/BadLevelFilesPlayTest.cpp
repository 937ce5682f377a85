#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "QMALengine/DialogSystem.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "FileText.h"
#include "GameHarness.h"
#include "actors/Dialogs.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

// Level files are shared between players: each line below, added to a plain level of one floor,
// once ended the game (a Box2D abort, undefined behaviour, a fatal box, gigabytes of memory or a
// player lost in NaN). Now each is refused with an ERROR line and the game goes on: the rest of
// the level is played and won, or, where the file is wrong data, the empty map is lost.

namespace {

using testing_support::GameHarness;
using testing_support::readFile;

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// What the action writes on standard output; a fatal error inside still ends the capture.
template <typename Action>
std::string logOf(Action action)
{
    ::testing::internal::CaptureStdout();
    try {
        action();
    } catch (...) {
        std::cout << ::testing::internal::GetCapturedStdout();
        throw;
    }
    return ::testing::internal::GetCapturedStdout();
}

bool playerPlaceIsFinite(GameHarness& game)
{
    const QM::Capsule* body = game.physics->findCapsule("player");
    if (!body)
        return true; // lost, not at NaN
    const b2Vec2& p = body->body->GetPosition();
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// D held until the level ends or 40 s have passed; the player's place is a number all the way.
void runRight(GameHarness& game)
{
    game.mouseAtDesign(1900, 300);
    game.hold(ALLEGRO_KEY_D, true);
    for (int t = 0; t < 60 * 40 && !game.levelWon && !game.levelLost; ++t) {
        game.tick();
        ASSERT_TRUE(playerPlaceIsFinite(game)) << "tick " << t;
        if (t % 60 == 0)
            game.frame();
    }
    game.hold(ALLEGRO_KEY_D, false);
}

struct BadLine {
    const char* what;
    std::string line;
    std::string error;  // a part of the ERROR line the game writes
    bool wrongData;     // the whole file is refused: the empty map is played (and lost)
};

TEST(BadLevelFiles, EachIsRefusedWithAnErrorLineAndTheGameGoesOn)
{
    GameHarness game("bad-levels");
    // One ground line (key "0") and the open gate ahead: running right wins it. The bad line
    // comes sixth.
    const std::string level = "PLY 300 800\r\nCAM -700 -700 3700 1900\r\nFE 2000\r\nG 1500 775\r\n"
                              "SF -700 950 3000 950\r\n";
    const std::string circle = "Editor/Circles/Vokra/level1circle.png";
    const std::string box = "Editor/Boxes/Vokra/block1.png";
    const std::vector<BadLine> cases = {
        {"a diagonal ground line to 1e22 px", "SF 0 0 1e22 1e22",
         "Ground line \"1\": 1 of 2 points skipped (the first: segment from (0, 0) to (1e+22, 1e+22) reaches beyond",
         false},
        {"a disc of 1e22 px", "C " + circle + " 1 0 0 1e22 1e22 0 1 0.5 0 -1",
         "Circle with key \"c_0\" reaches beyond the world range", false},
        {"a 400 px disc of density 1e38", "C " + circle + " 1 -600 300 400 400 0 1e38 0.5 0 -1",
         "Circle with key \"c_0\" has density 1e+38 outside 0 to 1e+06; not built", false},
        {"30,000 ground points in one place", "SF" + repeated(" 400 900", 30000),
         "Ground line \"1\": 29999 of 30000 points skipped", false},
        {"touch delays of 1e9 s", "B " + box + " 1 -100 800 100 100 0 1 0.5 0 1e9\nC " + circle +
         " 0 -300 800 100 100 0 1 0.5 0 1e9", "", false},
        {"a dynamic box with friction -1", "B " + box + " 1 250 500 100 100 0 1 -1 0 -1",
         "Square with key \"b_0\" has friction -1 outside 0 to 100; not built", false},
        {"a dynamic box of 1e22 px", "B " + box + " 1 250 500 1e22 1e22 0 1 0.5 0 -1",
         "Square with key \"b_0\" reaches beyond the world range", false},
        {"a dynamic box of density 1e38", "B " + box + " 1 250 500 100 100 0 1e38 0.5 0 -1",
         "Square with key \"b_0\" has density 1e+38 outside", false},
        {"one line of 50 MB", "SF" + repeated(" 1 2", 12500000), "Line 6 of", false},
        {"a missing box picture", "B Editor/Boxes/Vokra/none.png 0 500 600 100 100 0 1 0.5 0 -1",
         "Bitmap path \"Editor/Boxes/Vokra/none.png\" is no image that can be read", true},
        {"a folder as a background", "BG Editor/Boxes 0 0 100 100 0",
         "Bitmap path \"Editor/Boxes\" is no image that can be read", true},
        {"/dev/zero as a circle", "C /dev/zero 0 500 600 100 100 0 1 0.5 0 -1",
         "Bitmap path \"/dev/zero\" is no image that can be read", true},
    };
    const std::string path = game.dataDir + "/Editor/Levels/bad.txt";
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << level << c.line << "\r\n";
        game.levelIndex = -1;
        game.levelPath = path;
        const std::string log = logOf([&] { game.startLevel(path); });
        game.screen = Ingame;
        if (c.error.empty())
            EXPECT_EQ(log.find("ERROR: "), std::string::npos) << log.substr(0, 2000);
        else
            EXPECT_NE(log.find("ERROR: " + c.error), std::string::npos) << log.substr(0, 2000);
        EXPECT_LE(game.physics->groundPointCount(), QM::PhysicsLimits::maxGroundPoints);
        EXPECT_EQ(game.importExport->loadInfo, c.wrongData ? "Wrong data" : "Loaded");
        runRight(game);
        if (c.wrongData) {
            EXPECT_TRUE(game.levelLost);
        } else {
            EXPECT_TRUE(game.levelWon);
            EXPECT_FALSE(game.levelLost);
        }
        if (c.line.find(" 1e9") != std::string::npos) {
            // Armed with the largest count there is instead of undefined behaviour.
            ASSERT_EQ(game.boxes->records.size(), 1u);
            EXPECT_EQ(game.boxes->records[0].delayFrames, INT_MAX);
            ASSERT_EQ(game.circles->records.size(), 1u);
            EXPECT_EQ(game.circles->records[0].delayFrames, INT_MAX);
        }
        game.frame();
        game.press(ALLEGRO_KEY_ESCAPE);
        game.tick();
        ASSERT_EQ(game.screen, MainMenu);
        game.tick();
    }
    // The editor's LOAD reads the same way: a level naming a missing picture is wrong data there
    // too, and nothing of it stays in the map.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << level << "B Editor/Boxes/Vokra/none.png 0 500 600 100 100 0 1 0.5 0 -1\n";
    logOf([&] { game.importExport->load(path); });
    EXPECT_EQ(game.importExport->loadInfo, "Wrong data");
    EXPECT_TRUE(game.importExport->isMapEmpty());
}

// Lever, dialog and light delays of 1e9 s (about 32 years) count the largest number of ticks
// there is instead of converting out of range: the lever stays on, the card stays open, the light
// holds its phase, and the game goes on.
TEST(BadLevelFiles, LeverDialogAndLightDelaysBeyondAnIntAreTheLargestCount)
{
    GameHarness game("long-delays");
    const std::string path = game.dataDir + "/Editor/Levels/delays.txt";
    std::ofstream(path, std::ios::binary) << "PLY 300 800\nCAM -100 -700 3000 1900\nFE 1500\nG 2300 775\n"
                                          << "SF -100 900 3000 900\n"
                                          << "LE 260 700 0 1e9\n"
                                          << "D 0 0 1000 1000 3 3 Title Text 1e9\n"
                                          << "L 500 500 1 0.5 0.2 300 0.5 1e9 1e9 0.1 1\n";
    game.levelIndex = -1;
    game.levelPath = path;
    game.startLevel(path);
    game.screen = Ingame;
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    ASSERT_EQ(game.lights->records.size(), 1u);
    EXPECT_EQ(game.lights->records[0].countdown, INT_MAX);
    game.ticks(30);
    game.press(ALLEGRO_KEY_E);
    game.tick();
    ASSERT_EQ(game.levers->records.size(), 1u);
    EXPECT_TRUE(game.levers->records[0].on);
    EXPECT_EQ(game.levers->records[0].countdown, INT_MAX - 1);
    ASSERT_EQ(game.dialogs->records.size(), 1u);
    const QM::Card* card = game.dialogs->dialogSystem->getCard(game.dialogs->records[0].key);
    EXPECT_TRUE(card->open);
    EXPECT_GT(card->countdown, INT_MAX - 60);
    game.ticks(120);
    game.frame();
    EXPECT_TRUE(game.levers->records[0].on);
    EXPECT_EQ(game.lights->records[0].countdown, INT_MAX - 151);
    EXPECT_EQ(game.screen, Ingame);
    EXPECT_FALSE(game.levelLost);
}

// Objects of a level that show the same picture share one reading of its file: a second LOAD of
// the level while the first one's objects still show the picture does not open the file again, so
// the file gone from the disk by then is no refusal.
TEST(BadLevelFiles, APictureShownByManyObjectsIsReadOnce)
{
    namespace fs = std::filesystem;
    GameHarness game("picture-once");
    const std::string picture = "Editor/Boxes/Vokra/once.png";
    fs::copy_file("Editor/Boxes/Vokra/block1.png", picture);
    const std::string path = game.dataDir + "/Editor/Levels/once.txt";
    std::ofstream(path, std::ios::binary) << "B " << picture << " 1 0 0 100 100 0 1 0.5 0 -1\n"
                                          << "B " << picture << " 0 200 0 100 100 0 1 0.5 0 -1\n"
                                          << "C " << picture << " 0 400 0 100 100 0 1 0.5 0 -1\n"
                                          << "BG " << picture << " 0 0 100 100 0\n";
    game.importExport->load(path);
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    fs::remove(picture);
    const std::string log = logOf([&] { game.importExport->load(path); });
    EXPECT_EQ(log.find("ERROR: "), std::string::npos) << log;
    EXPECT_EQ(game.importExport->loadInfo, "Loaded");
    EXPECT_EQ(game.boxes->records.size(), 4u);
    EXPECT_EQ(game.circles->records.size(), 2u);
    EXPECT_EQ(game.backgrounds->keys.size(), 2u);
}

// A pack list naming a pack file that is not there: the game starts with the packs it can read.
TEST(BadLevelFiles, APackListNamingAMissingPackFileStillStartsTheGame)
{
    std::unique_ptr<GameHarness> started;
    const std::string log = logOf([&] {
        started = std::make_unique<GameHarness>("bad-pack-list", [] {
            const std::string list = "Resources/LevelPacks/packs_info.txt";
            const std::string shipped = readFile(list);
            std::ofstream(list, std::ios::binary | std::ios::trunc) << "Resources/LevelPacks/gone.txt Gone\r\n" << shipped;
        });
    });
    GameHarness& game = *started;
    EXPECT_NE(log.find("ERROR: Pack line \"Resources/LevelPacks/gone.txt Gone\" names no pack file that can be read"),
              std::string::npos)
        << log;
    // Every shipped pack is still there, in its place in the list.
    ASSERT_EQ(game.levelPacks.size(), 3u);
    EXPECT_EQ(game.levelPacks[0].name, "Facility Intake");
    EXPECT_EQ(game.levelPacks[2].name, "Security Core");
    game.ticks(2);
    EXPECT_EQ(game.screen, MainMenu);
}

} // namespace
