// The shipped level packs played as a player plays them: from the level select, level after
// level, each run's inputs in a small table beside the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

#include "QMALengine/GUISystem.h"
#include "FileText.h"
#include "LevelScript.h"
#include "game/LevelPacks.h"
#include "level/LevelFormat.h"

namespace {

using namespace testing_support; // the harness, the script and the steps of the tables
using testing_support::Step;

// The unlocked flags of a pack file, in level order.
std::vector<int> packFlags(const std::string& path)
{
    std::vector<int> flags;
    std::istringstream in(readFile(path));
    std::string level, name;
    int flag = 0;
    while (in >> level >> name >> flag)
        flags.push_back(flag);
    return flags;
}

struct ScriptedLevel {
    const char* name;
    std::vector<Step> steps;
};

struct ScriptedPack {
    const char* name;
    const char* file;
    std::vector<ScriptedLevel> levels;
};

// The way through every shipped level. x is in world px; a Leap presses W where the step begins.
const std::vector<ScriptedPack>& shippedPacks()
{
    static const std::vector<ScriptedPack> packs = {
        {"Facility Intake",
         "Resources/LevelPacks/intake.txt",
         {
             {"Arrival",
              {closeCard(), run(1650), leap(2400), leap(3700), run(4050), leap(4500), run(4880), leap(5500),
               run(7000)}},
             {"Switchback",
              {run(1250), leap(1900), closeCard(), run(2850), leap(3550), stop(20), use(), leap(4600), leap(5500),
               stop(20), use(), run(5150), leap(4300), run(2300)}},
             {"Watchtower",
              {run(850), closeCard(), run(1380), leap(2700), stop(10), shoot(0), run(3550), leap(4200), run(4850),
               stop(10), shoot(1), run(5750), leap(6400), run(6800)}},
             {"Crates", {closeCard(), pushRight(240), leap(1900), stop(30), hop(2600, 15), stop(20), use(), run(3900)}},
             {"Checkpoint",
              {run(1050), leap(1700), pushRight(150), leap(2450), stop(30), leap(2800), run(3450), leap(4100),
               run(4500), stop(10), shoot(0), stop(10), use(), run(5800)}},
         }},
        {"Maintenance Wing",
         "Resources/LevelPacks/maintenance.txt",
         {
             {"Brittle", {run(700), closeCard(), run(3250), leap(3700), run(5800)}},
             {"Spools",
              {run(2750), leap(2900), stop(30), hop(3300, 12), run(4450), leap(5100), run(5800), stop(10), shoot(0),
               run(6750)}},
             {"Countdown",
              {run(650), closeCard(), stop(15), use(), run(1250), leap(1900), run(2650), leap(2950), run(3500),
               leap(4000), run(4400)}},
             {"Pumps",
              {pushRight(280), leap(2100), stop(30), hop(2450, 15), run(4500), stop(10), shoot(0), run(5550)}},
             {"Nightshift",
              {run(1200), leap(1700), run(2700), stop(10), shoot(0), run(4850), stop(10), shoot(1), run(5550),
               leap(5900), run(6500), stop(20), use(), run(4600)}},
         }},
        {"Security Core",
         "Resources/LevelPacks/core.txt",
         {
             {"Crossfire",
              {run(850), closeCard(), run(1000), leap(1700), run(2450), stop(10), shoot(0), run(3470), stop(10),
               shoot(1), run(4150), leap(4800), run(5600)}},
             {"Shaft", {pushRight(240), leap(1700), stop(30), hop(2000, 15), run(2500), leap(3300), run(4250),
                        stop(10), shoot(0), run(5050)}},
             {"Relay",
              {run(550), stop(15), use(), run(850), closeCard(), run(1150), leap(1800), run(2550), stop(10), shoot(0),
               run(3350), leap(3600), run(3900), stop(15), use(), run(4200), leap(4800), run(5400)}},
             {"Collapse", {run(4400), stop(10), shoot(0), run(5300)}},
             {"Core",
              {closeCard(), pushRight(260), leap(1600), stop(30), hop(1900, 15), run(3150), stop(10), shoot(0),
               run(5250), stop(10), shoot(1), stop(10), use(), run(6950), stop(10), shoot(2), stop(10), use(),
               run(7900)}},
         }},
    };
    return packs;
}

// From the main menu to pack p of the level select.
void openPack(GameHarness& game, int p)
{
    game.clickDesign(672, 500); // Levels
    game.ticks(2);
    ASSERT_EQ(game.screen, Levels);
    // The level select keeps the pack it showed last.
    for (int i = 0; i < 3 && game.packIndex != p; ++i) {
        game.clickDesign(game.packIndex < p ? 840.0f : 120.0f, 700.0f); // next or previous pack
        game.ticks(2);
    }
    ASSERT_EQ(game.packIndex, p);
}

void playPack(int p)
{
    const ScriptedPack& pack = shippedPacks()[static_cast<std::size_t>(p)];
    GameHarness game("shipped-pack-" + std::to_string(p));
    game.tick();
    ASSERT_GT(game.levelPacks.size(), static_cast<std::size_t>(p));
    EXPECT_EQ(game.levelPacks[static_cast<std::size_t>(p)].name, pack.name);
    EXPECT_EQ(packFlags(pack.file), (std::vector<int>{1, 0, 0, 0, 0}));
    ASSERT_EQ(pack.levels.size(), 5u);

    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        const ScriptedLevel& level = pack.levels[i];
        SCOPED_TRACE(level.name);
        EXPECT_EQ(game.levelPacks[static_cast<std::size_t>(p)].levels[i].name, level.name);
        ASSERT_NO_FATAL_FAILURE(openPack(game, p));
        game.clickDesign(480, 500.0f + 100.0f * static_cast<float>(i));
        game.ticks(2);
        ASSERT_EQ(game.screen, Ingame) << "level button " << i << " does not start the level";
        ASSERT_EQ(game.levelIndex, static_cast<int>(i));

        LevelScript script(game, "pack" + std::to_string(p) + "_level" + std::to_string(i + 1));
        const int ticks = script.play(level.steps);
        ASSERT_TRUE(game.levelWon) << script.failure << "; " << ticks << " ticks, health " << game.player->health;
        EXPECT_FALSE(game.levelLost);
        std::cout << "[ level ] " << pack.name << " / " << level.name << ": won in " << ticks
                  << " ticks with health " << game.player->health << "\n";

        // The win unlocks the next level on disk and in memory; the fifth unlocks nothing.
        std::vector<int> expected(5, 0);
        for (std::size_t k = 0; k <= std::min<std::size_t>(i + 1, 4); ++k)
            expected[k] = 1;
        EXPECT_EQ(packFlags(pack.file), expected);
        // "Menu" leaves for the main menu.
        game.clickDesign(960, 690);
        game.ticks(2);
        ASSERT_EQ(game.screen, MainMenu);
    }
}

TEST(ShippedPacks, FacilityIntakeIsWonLevelByLevel) { playPack(0); }
TEST(ShippedPacks, MaintenanceWingIsWonLevelByLevel) { playPack(1); }
TEST(ShippedPacks, SecurityCoreIsWonLevelByLevel) { playPack(2); }

// A way to lose in each pack: into a pit, onto plates that give way, into a camera's fire.
struct ScriptedLoss {
    int pack;
    int level;
    const char* how;
    std::vector<Step> steps;
};

TEST(ShippedPacks, EachPackShowsTheLosePathAndUnlocksNothing)
{
    const std::vector<ScriptedLoss> losses = {
        {0, 1, "running into the first pit", {run(1800)}},
        {1, 0, "standing on the cracked plates", {run(1550), stop(240)}},
        {2, 0, "standing under a camera", {run(850), closeCard(), run(1000), leap(1700), run(2450), stop(60 * 20)}},
    };
    for (const ScriptedLoss& loss : losses) {
        SCOPED_TRACE(loss.how);
        const ScriptedPack& pack = shippedPacks()[static_cast<std::size_t>(loss.pack)];
        GameHarness game("shipped-loss-" + std::to_string(loss.pack));
        game.tick();
        // The level as the level select starts it (a locked level is started directly here).
        game.packIndex = loss.pack;
        game.levelIndex = loss.level;
        const LevelPack& shipped = game.levelPacks[static_cast<std::size_t>(loss.pack)];
        game.levelPath = shipped.levels[static_cast<std::size_t>(loss.level)].path;
        game.startLevel(game.levelPath);
        game.screen = Ingame;
        game.tick();
        const std::string before = readFile(pack.file);

        LevelScript script(game, "loss" + std::to_string(loss.pack));
        script.play(loss.steps);
        ASSERT_TRUE(game.levelLost) << script.failure;
        EXPECT_FALSE(game.levelWon);
        EXPECT_EQ(game.player->health, 0);
        EXPECT_TRUE(game.gui->sprites.get("restart")->visible);
        EXPECT_TRUE(game.gui->sprites.get("tomenu")->visible);
        game.frame();
        EXPECT_EQ(readFile(pack.file), before);

        // "Restart level" starts the same level afresh.
        game.clickDesign(960, 540);
        game.ticks(2);
        game.releaseMouse();
        EXPECT_EQ(game.screen, Ingame);
        EXPECT_FALSE(game.levelLost);
        EXPECT_EQ(game.player->health, 5);
        EXPECT_FALSE(game.gui->sprites.get("restart")->visible);
    }
}

// Every level file named by the shipped packs, as the pack files list them.
std::vector<std::string> shippedLevelFiles()
{
    std::vector<std::string> files;
    std::istringstream packs(readFile(testing_support::sourceDir() + "/Resources/LevelPacks/packs_info.txt"));
    std::string packPath, packName;
    while (packs >> packPath >> packName) {
        std::istringstream levels(readFile(testing_support::sourceDir() + "/" + packPath));
        std::string levelPath, levelName;
        int flag = 0;
        while (levels >> levelPath >> levelName >> flag)
            files.push_back(levelPath);
    }
    return files;
}

TEST(ShippedPacks, EveryTagOfTheLevelFileIsUsedAcrossThePacks)
{
    const std::vector<std::string> files = shippedLevelFiles();
    ASSERT_EQ(files.size(), 15u);
    std::set<std::string> used;
    for (const std::string& file : files) {
        const std::string text = readFile(testing_support::sourceDir() + "/" + file);
        ASSERT_FALSE(text.empty()) << file;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::vector<std::string> all;
            for (std::string w; words >> w;)
                all.push_back(w);
            if (all.empty())
                continue;
            used.insert(all[0]);
            // Every line is one the reader takes whole: a known tag with words enough, each a number
            // where a number belongs.
            const LevelFormat::Parsed parsed = LevelFormat::parseLine(all);
            EXPECT_EQ(parsed.kind, LevelFormat::Parsed::Kind::Item) << file << ": " << line;
        }
    }
    const std::set<std::string> tags = {"PLY", "CAM", "FE", "G", "E", "LE", "D", "N", "BG", "SF", "B", "C", "L"};
    EXPECT_EQ(used, tags);
}

} // namespace
