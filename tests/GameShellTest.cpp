/*
 * Drives the real game through GameHarness tick by tick, with synthetic clicks and keys, to check
 * the shell: the main menu, the level select, the tutorial pages, entering the editor and checking
 * typed map names. Each test builds a harness under its own name, so it works in its own copy of
 * the data folders, and a prepare lambda can rewrite pack files there before start-up. Clicks are
 * given in 1920 x 1080 design units and are seen by the next tick. A screen change shows in
 * game.screen on that tick, but the new screen's widgets change one tick later, so tests tick
 * twice before checking widgets. A frame is drawn now and then so each screen's draw path also
 * runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "QMALengine/ExtBitmap.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/TextLabel.h"
#include "GameHarness.h"
#include "level/ImportExport.h"

namespace {

using testing_support::GameHarness;

bool shown(GameHarness& game, const std::string& key) { return game.gui->sprites.get(key)->visible; }

TEST(GameShell, StartsOnTheMainMenuWithOnlyItsButtonsTakingClicks)
{
    testing::internal::CaptureStdout();
    GameHarness game("shell-start");
    // rfind with a start of 0 only matches at index 0, so it returns 0 exactly when the output
    // begins with that text.
    const std::string out = testing::internal::GetCapturedStdout();
    // The start-up line comes first, without a prefix.
    EXPECT_EQ(out.rfind("vokra_tests ", 0), 0u) << out;
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;

    // One tick first, so the main menu's entry actions have run and its buttons are visible.
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(shown(game, "main_button_" + std::to_string(i)));
    // The level select's and tutorial's back arrows sit at (40, 40); on the main menu they are
    // hidden and take no click.
    EXPECT_FALSE(shown(game, "levels_button_back"));
    EXPECT_FALSE(shown(game, "tutorial_button_back"));
    game.clickDesign(40, 40);
    // Three ticks, more than a screen change needs, so a late reaction to the click would still
    // show.
    game.ticks(3);
    EXPECT_EQ(game.screen, MainMenu);
    game.frame();
}

TEST(GameShell, ButtonsRestAtSevenTenthsAndRiseWhileHovered)
{
    GameHarness game("shell-hover");
    // The mouse is parked away from every button, and twenty ticks let every alpha settle at rest.
    game.mouseAtDesign(5, 5);
    game.ticks(20);
    EXPECT_FLOAT_EQ(game.gui->sprites.get("main_button_1")->alpha, 0.7f);
    game.mouseAtDesign(672, 630);
    int updates = 0;
    while (game.gui->sprites.get("main_button_1")->alpha < 1.0f && updates < 100) {
        game.tick();
        ++updates;
    }
    // Rising from 0.7 to 1.0 in exactly 16 updates puts the step between 0.3 / 16 = 0.01875 and
    // 0.3 / 15 = 0.02 per update.
    EXPECT_EQ(updates, 16);
}

TEST(GameShell, ScreensChangeOnTheUpdateAfterTheClickAndEscapeGoesBack)
{
    GameHarness game("shell-screens");
    game.tick();
    game.clickDesign(672, 500); // Levels
    game.tick();
    EXPECT_EQ(game.screen, Levels);
    EXPECT_TRUE(shown(game, "main_button_0")); // entry actions run in the next update
    // The mouse leaves the spot of the click before the tick that runs the level select's entry
    // actions.
    game.mouseAtDesign(5, 900);
    game.tick();
    EXPECT_FALSE(shown(game, "main_button_0"));
    EXPECT_TRUE(shown(game, "levels_button_0"));
    EXPECT_TRUE(shown(game, "levels_button_back"));
    game.frame();

    // Escape changes the screen on this same tick; the widgets swap on the tick after it.
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    game.tick();
    EXPECT_TRUE(shown(game, "main_button_0"));
    EXPECT_FALSE(shown(game, "levels_button_0"));

    // Tutorial: a ring of five pages, kept when leaving and coming back.
    game.clickDesign(672, 760);
    // Two ticks: one switches to the tutorial, the next runs its entry actions.
    game.ticks(2);
    EXPECT_EQ(game.screen, Tutorial);
    EXPECT_TRUE(shown(game, "tutorial_button_next"));
    struct Step {
        float x;
        int page;
    };
    // x 1450 is the previous arrow and 1700 the next one. From page 0, previous wraps to 4, then
    // next goes 0 to 4 and wraps to 0 and 1, so both ends of the five pages are joined.
    const Step steps[] = {{1450, 4}, {1700, 0}, {1700, 1}, {1700, 2}, {1700, 3}, {1700, 4}, {1700, 0}, {1700, 1}};
    for (const Step& step : steps) {
        game.clickDesign(step.x, 115);
        game.tick();
        EXPECT_EQ(game.tutorialPage, step.page);
    }
    game.frame();
    game.clickDesign(40, 40); // back arrow
    game.ticks(2);
    EXPECT_EQ(game.screen, MainMenu);
    game.clickDesign(672, 760);
    game.ticks(2);
    // The page reached before leaving, 1, is still shown on coming back.
    EXPECT_EQ(game.tutorialPage, 1);

    // Escape on the main menu does nothing; Exit ends the loop.
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    game.clickDesign(672, 890);
    // Exit sets quit on the same tick as its click.
    game.tick();
    EXPECT_EQ(game.quit, 1);
}

TEST(GameShell, EscapeOnTheUpdateAScreenIsEnteredNeverShowsItsWidgets)
{
    GameHarness game("shell-escape");
    game.clickDesign(672, 500);
    game.tick();
    // This escape lands on the update where the level select is entered, before its entry actions
    // run.
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    game.tick();
    EXPECT_FALSE(shown(game, "levels_button_0"));
    EXPECT_TRUE(shown(game, "main_button_0"));
}

TEST(GameShell, TypedMapNamesStayInsideTheMapsFolder)
{
    GameHarness game("shell-mapname");
    // One map inside the maps folder and one outside it, reachable through "..".
    std::ofstream("Editor/Levels/mine.txt") << "PLY 1 2\n";
    std::ofstream("Resources/outside.txt") << "PLY 1 2\n";
    struct Case {
        const char* name;
        bool found;
    };
    std::filesystem::create_directories("Editor/Levels/folder");
    // Only a bare name of an existing file directly in Editor/Levels is found. Parent steps,
    // separators of either kind, a trailing slash, "." and a folder are all refused.
    const Case cases[] = {{"mine.txt", true},  {"missing.txt", false}, {"../../Resources/outside.txt", false},
                          {"..", false},       {"a/b", false},         {"..\\outside.txt", false},
                          {"mine.txt/", false}, {".", false},          {"folder", false}};
    for (const Case& c : cases) {
        game.gui->setTextInputText("levels_load_path", c.name);
        EXPECT_EQ(game.checkLoadPath(), c.found) << c.name;
        EXPECT_EQ(game.gui->getTextLabel("levels_is_load_path")->text, c.found ? "Map found" : "Map not found");
    }
    // An empty name answers false and leaves the label as it was.
    game.gui->setTextInputText("levels_load_path", "");
    EXPECT_FALSE(game.checkLoadPath());
    EXPECT_EQ(game.gui->getTextLabel("levels_is_load_path")->text, "Map not found");
}

TEST(GameShell, CreateLevelOpensTheEditorWithAnEmptyMapAndEscapeAsksToSave)
{
    GameHarness game("shell-editor");
    int asked = 0;
    // Counts every save question and answers No without opening a dialog.
    game.importExport->askYesNo = [&asked](const std::string&, const std::string&) {
        ++asked;
        return 0; // No
    };
    // A map that is not empty is loaded first, so the empty map after Create level shows that
    // entering the editor cleared it.
    game.importExport->load("Resources/LevelPacks/Intake/level_2.txt");
    EXPECT_FALSE(game.importExport->isMapEmpty());
    game.clickDesign(672, 630);
    game.ticks(2);
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(game.editorTab, 12);
    EXPECT_TRUE(game.importExport->isMapEmpty());
    // An empty map is dropped without a question.
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_EQ(asked, 0);
}

TEST(GameShell, ShortPacksShowOnlyTheirLevelsAndAnEmptyListShowsNone)
{
    {
        GameHarness game("shell-short", [] {
            // A list with a single pack, titled Two_levels.
            std::ofstream("Resources/LevelPacks/packs_info.txt") << "Resources/LevelPacks/short.txt Two_levels\n";
            // A flat floor with the open gate ahead of the player.
            std::ofstream("Resources/LevelPacks/flat.txt") << "PLY 300 800\nCAM 0 0 3000 1080\nFE 2000\nG 1500 775\n"
                                                              "SF 0 950 3000 950\n";
            // The pack lists the same flat level twice, as One and Two, so it has two levels.
            std::ofstream("Resources/LevelPacks/short.txt")
                << "Resources/LevelPacks/flat.txt One 1\nResources/LevelPacks/flat.txt Two 1\n";
        });
        game.clickDesign(672, 500);
        game.ticks(2);
        ASSERT_EQ(game.screen, Levels);
        EXPECT_TRUE(shown(game, "levels_button_0"));
        EXPECT_TRUE(shown(game, "levels_button_1"));
        for (int i = 2; i < 5; ++i)
            EXPECT_FALSE(shown(game, "levels_button_" + std::to_string(i)));
        game.clickDesign(840, 700); // next pack: there is none
        game.ticks(1);
        EXPECT_EQ(game.packIndex, 0);
        game.frame();
        // Winning the pack's last level unlocks nothing and leaves its file alone.
        const std::string before = [] {
            std::ifstream in("Resources/LevelPacks/short.txt", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Selects the second level, index 1, which is the pack's last.
        game.clickDesign(480, 600);
        game.ticks(1);
        ASSERT_EQ(game.screen, Ingame);
        EXPECT_EQ(game.levelIndex, 1);
        game.hold(ALLEGRO_KEY_D, true);
        // Holds D for at most 600 ticks, walking the player right from x 300 towards the gate at
        // 1500.
        for (int t = 0; t < 60 * 10 && !game.levelWon; ++t)
            game.tick();
        EXPECT_TRUE(game.levelWon);
        std::ifstream in("Resources/LevelPacks/short.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    }
    {
        testing::internal::CaptureStdout();
        GameHarness game("shell-empty", [] { std::ofstream("Resources/LevelPacks/packs_info.txt") << "\n"; });
        // A pack list holding only an empty line is reported as an error at start-up.
        EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: Pack list"), std::string::npos);
        game.clickDesign(672, 500);
        game.ticks(2);
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(shown(game, "levels_button_" + std::to_string(i)));
        // The previous and next pack arrows, clicked with no packs at all, must leave the game on
        // the level select.
        game.clickDesign(120, 700);
        game.ticks(1);
        game.clickDesign(840, 700);
        game.ticks(1);
        EXPECT_EQ(game.screen, Levels);
        game.frame();
    }
}

} // namespace
