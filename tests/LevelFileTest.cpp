/*
 * Tests reading level text into the modules and saving it back through LevelFileRig. They pin down
 * the writer's exact form: six decimals, CRLF line ends, and a blank line after each group. They
 * check which tags are read, that wrong data stops the read and clears the map, and how surfaces
 * are renumbered. They also cover boolean words, the escaping of dialog text, NPC keys that go on
 * counting across clears, and lights past the system's capacity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <unistd.h>

#include "LevelFileRig.h"

namespace {

using testing_support::emptyMap;
using testing_support::everyTag;
using testing_support::readFile;
using testing_support::writeFile;

// Level files read into the modules and written back from them.
using LevelFileTest = testing_support::LevelFileRig;

TEST_F(LevelFileTest, AnEmptyMapSavesAsFourLinesAndABlankLine)
{
    level->clearMap();
    // After a clear the map counts as empty, and it saves as the four fixed lines and a blank
    // line.
    EXPECT_TRUE(level->isMapEmpty());
    ASSERT_TRUE(level->save("empty.txt"));
    EXPECT_EQ(readFile("empty.txt"), emptyMap);
    EXPECT_EQ(level->saveInfo, "Saved");
    EXPECT_TRUE(level->saveMessageShown);
    // The saved text is not left behind in the text file manager under "map".
    EXPECT_FALSE(level->textFiles->has("map"));
}

TEST_F(LevelFileTest, AFileInTheWritersFormReadsAndWritesBackByteForByte)
{
    loadText(everyTag);
    EXPECT_EQ(level->loadInfo, "Loaded");
    EXPECT_EQ(level->loadInfoColour, QM::Color(1, 1, 1, 1));
    EXPECT_TRUE(level->loadMessageShown);
    EXPECT_FALSE(level->textFiles->has("map"));

    EXPECT_EQ(enemies->records.size(), 2u);
    // The second camera's keys come from its index 1.
    EXPECT_EQ(enemies->records[1].headKey, "1c");
    EXPECT_EQ(enemies->records[1].holderKey, "1h");
    EXPECT_TRUE(enemies->sprites->get("1c")->flipY) << "a head looking left shows upside down";
    EXPECT_FALSE(enemies->sprites->get("0c")->flipY);
    EXPECT_EQ(levers->records.size(), 1u);
    ASSERT_EQ(dialogs->records.size(), 2u);
    // In the file, "&" stands for a space, so "Hello&world" reads as "Hello world" and a lone "&"
    // reads as an empty string.
    EXPECT_EQ(dialogs->records[0].title, "Hello world");
    EXPECT_EQ(dialogs->records[0].text, "");
    EXPECT_EQ(dialogs->records[1].title, "");
    EXPECT_EQ(dialogs->records[1].text, "Go right!");
    EXPECT_EQ(npcs->records.size(), 2u);
    EXPECT_EQ(backgrounds->keys, std::vector<std::string>{"0"});
    EXPECT_EQ(surfaces->count, 2);
    EXPECT_EQ(surfaceSegments("0"), 2);
    EXPECT_EQ(surfaceSegments("1"), 1);
    EXPECT_EQ(boxes->records.size(), 1u);
    EXPECT_EQ(circles->records.size(), 1u);
    EXPECT_EQ(lights->records.size(), 1u);
    // The CAM line fills the player's camera area as x, y, width, height.
    EXPECT_EQ(player->cameraArea, QM::Rect(-100, -200, 3840, 2160));
    EXPECT_FALSE(player->modified);
    EXPECT_FALSE(gate->modified);
    EXPECT_FALSE(level->isMapEmpty());
    EXPECT_FALSE(bitmaps->bitmaps.contains("bg"));
    EXPECT_FALSE(bitmaps->bitmaps.contains("b"));
    EXPECT_FALSE(bitmaps->bitmaps.contains("c"));

    ASSERT_TRUE(level->save("out.txt"));
    // Writing back gives the input byte for byte, so every value round-trips through the
    // six-decimal form.
    EXPECT_EQ(readFile("out.txt"), everyTag);
}

TEST_F(LevelFileTest, OnlyExactTagsAreReadAndSurplusWordsAreIgnored)
{
    // Only the exact upper-case PLY tag is read; the surplus third word and the "junk" after FE
    // are ignored, and the blank and whitespace-only lines are skipped.
    loadText("PLYX 1 2\nply 1 2\nPL 1 2\nPLY 1 2 3\n\n   \nFE 10 junk\n");
    EXPECT_EQ(level->loadInfo, "Loaded");
    // PLY gives the centre of the 200 x 300 player: 1 - 100 = -99 and 2 - 150 = -148.
    EXPECT_EQ(player->getRect(), QM::Rect(-99, -148, 200, 300));
    EXPECT_EQ(player->fallEdgeY, 10.0f);

    // An empty file keeps what the clear gave.
    loadText("");
    EXPECT_EQ(level->loadInfo, "Loaded");
    // Centre (400, 840) and the gate's centre (1000, 800) match the PLY and G lines of emptyMap.
    EXPECT_EQ(player->getRect(), QM::Rect(300, 690, 200, 300));
    EXPECT_EQ(gate->getRect(), QM::Rect(850, 625, 300, 350));
}

TEST_F(LevelFileTest, WrongDataStopsTheReadAndClearsTheMap)
{
    // Each file has a good E, SF and sometimes N line, then one line the reader refuses: a PLY
    // with a single number, an SF with a single point, an N with a field of 4, an LE with a
    // non-number, and an FE beyond float range.
    const char* files[] = {
        "E 1 2 0 0 500\nSF 0 0 100 0\nN 0 0 1 0\nPLY 5\nG 7 8\n",
        "E 1 2 0 0 500\nSF 0 0 100 0\nSF 0 0 100\nG 7 8\n",
        "E 1 2 0 0 500\nSF 0 0 100 0\nN 0 0 4 0\nG 7 8\n",
        "E 1 2 0 0 500\nSF 0 0 100 0\nLE 1 2 abc 0\nG 7 8\n",
        "E 1 2 0 0 500\nSF 0 0 100 0\nFE 1e39\nG 7 8\n",
    };
    for (const char* file : files) {
        loadText(file);
        EXPECT_EQ(level->loadInfo, "Wrong data") << file;
        EXPECT_EQ(level->loadInfoColour, QM::Color(1, 0, 0, 1)) << file;
        // What was read before the bad line is gone again, not just what came after it.
        EXPECT_TRUE(enemies->records.empty()) << file;
        EXPECT_TRUE(npcs->records.empty()) << file;
        EXPECT_FALSE(physics->hasSurface("0")) << file;
        EXPECT_EQ(surfaces->count, 0) << file;
        EXPECT_EQ(gate->getCentre(), QM::Vec2(1000, 800)) << "the line after the wrong one is not read: " << file;
        EXPECT_TRUE(level->isMapEmpty()) << file;
        EXPECT_FALSE(level->textFiles->has("map"));
    }
}

TEST_F(LevelFileTest, GroundLinesTakeTheirNumbersFromTheOrderOfTheirLines)
{
    // The lines get keys "0", "1" and "2" in file order; the third has five numbers, so two points
    // make one segment and the lone word is dropped.
    loadText("SF 0 0 100 0\nSF 0 0 100 0 200 50\nSF 0 0 100 0 200\n");
    EXPECT_EQ(level->loadInfo, "Loaded");
    EXPECT_EQ(surfaces->count, 3);
    EXPECT_EQ(surfaces->current, 0);
    EXPECT_EQ(surfaceSegments("0"), 1);
    EXPECT_EQ(surfaceSegments("1"), 2);
    EXPECT_EQ(surfaceSegments("2"), 1) << "the lone last word is ignored";

    // Removed lines leave gaps; the writer renumbers from 0 and keeps the blank line.
    physics->destroySurface("0");
    physics->destroySurface("2");
    ASSERT_TRUE(level->save("gaps.txt"));
    EXPECT_EQ(readFile("gaps.txt"), std::string(emptyMap) +
                                        "SF 0.000000 0.000000 100.000000 0.000000 200.000000 50.000000\r\n\r\n");
    physics->destroySurface("1");
    EXPECT_TRUE(level->isMapEmpty()) << "numbers in use but no line left";
    ASSERT_TRUE(level->save("none.txt"));
    // With no surface left, the save still ends with an extra blank line after the fixed lines.
    EXPECT_EQ(readFile("none.txt"), std::string(emptyMap) + "\r\n");

    // A line that lost its first segment is written from its current first one.
    loadText("SF 0 0 100 0 200 50 300 0\n");
    // Removing the first segment of (0,0)-(100,0)-(200,50)-(300,0) leaves a line that starts at
    // (100,0).
    physics->removeFirstSegment("0");
    ASSERT_TRUE(level->save("shortened.txt"));
    EXPECT_EQ(readFile("shortened.txt"), std::string(emptyMap) +
                                             "SF 100.000000 0.000000 200.000000 50.000000 300.000000 0.000000\r\n\r\n");
}

TEST_F(LevelFileTest, BooleanWordsOtherThanZeroAreTrue)
{
    // Any nonzero boolean word, such as 2 or -1, reads as true and only 0 reads as false; this
    // holds for NPCs, boxes and lights alike.
    loadText("N 0 0 1 2\nN 0 0 1 -1\nN 0 0 1 0\n"
             "B Editor/Boxes/test_crate.png 2 0 0 10 10 0 1 0.5 -1 -1\n"
             "B Editor/Boxes/test_crate.png 0 0 0 10 10 0 1 0.5 0 -1\n"
             "L 0 0 1 1 1 100 1 -1 0 0 -1\n");
    ASSERT_EQ(npcs->records.size(), 3u);
    EXPECT_TRUE(npcs->records[0].invert);
    EXPECT_TRUE(npcs->records[1].invert);
    EXPECT_FALSE(npcs->records[2].invert);
    ASSERT_EQ(boxes->records.size(), 2u);
    EXPECT_TRUE(boxes->records[0].isDynamic);
    EXPECT_TRUE(boxes->records[0].rotationFix);
    EXPECT_FALSE(boxes->records[1].isDynamic);
    EXPECT_FALSE(boxes->records[1].rotationFix);
    ASSERT_EQ(lights->records.size(), 1u);
    EXPECT_TRUE(lights->records[0].delayFirstOn);

    ASSERT_TRUE(level->save("bools.txt"));
    const std::string text = readFile("bools.txt");
    // On saving, true is always written as 1, whatever word it was read from.
    EXPECT_NE(text.find("N 0.000000 0.000000 1 1\r\nN 0.000000 0.000000 1 1\r\nN 0.000000 0.000000 1 0\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("B Editor/Boxes/test_crate.png 1 "), std::string::npos) << text;
}

TEST_F(LevelFileTest, DialogTextsTravelWithAmpersandsForSpaces)
{
    level->clearMap();
    dialogs->add(20, 15, "Hello world", "A&B", 0.5f, QM::Rect(1, 2, 3, 4));
    dialogs->add(20, 15, "", "", -1.0f, QM::Rect(1, 2, 3, 4));
    ASSERT_TRUE(level->save("dialogs.txt"));
    const std::string text = readFile("dialogs.txt");
    // Spaces in a dialog's text are written as "&", a literal "&" as "%26", and an empty title or
    // text as a lone "&".
    EXPECT_NE(text.find(" 20 15 Hello&world A%26B 0.500000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 20 15 & & -1.000000\r\n"), std::string::npos) << text;

    level->clearMap();
    level->load("dialogs.txt");
    EXPECT_EQ(level->loadInfo, "Loaded") << "an empty title or text must not cost the line a word";
    ASSERT_EQ(dialogs->records.size(), 2u);
    EXPECT_EQ(dialogs->records[0].title, "Hello world");
    EXPECT_EQ(dialogs->records[0].text, "A&B") << "an ampersand of the text stays one";
    // After the clear, dialog keys start again at "0".
    EXPECT_EQ(dialogs->records[0].key, "0");
    EXPECT_EQ(dialogs->records[1].title, "");
    EXPECT_EQ(dialogs->records[1].text, "");
    EXPECT_EQ(dialogs->records[1].key, "1");
}

TEST_F(LevelFileTest, NPCKeysGoOnCountingAfterAClear)
{
    const std::string three = "N 0 0 0 0\nN 1 1 1 0\nN 2 2 2 1\nLE 0 0 0 0\n";
    loadText(three);
    ASSERT_EQ(npcs->records.size(), 3u);
    EXPECT_EQ(npcs->records[2].key, "2");
    loadText(three);
    ASSERT_EQ(npcs->records.size(), 3u);
    // A clear does not reset NPC keys, so the second load of the same three NPCs numbers them 3 to
    // 5.
    EXPECT_EQ(npcs->records[0].key, "3");
    EXPECT_EQ(npcs->records[2].key, "5");
    EXPECT_EQ(levers->records[0].key, "0") << "the other modules start again from 0";
}

TEST_F(LevelFileTest, AFullLightSystemDropsTheLightAndTheReadGoesOn)
{
    std::string file;
    // 101 lights are one more than the light system takes: the last one is dropped without an
    // error, and the G line after it is still read.
    for (int i = 0; i < 101; ++i)
        file += "L " + std::to_string(i) + " 0 1 1 1 100 1 -1 0 0 1\n";
    file += "G 7 8\n";
    loadText(file);
    EXPECT_EQ(level->loadInfo, "Loaded");
    EXPECT_EQ(lights->records.size(), 100u);
    EXPECT_EQ(lights->nextKey, 100);
    EXPECT_EQ(lights->records.back().key, "99");
    EXPECT_EQ(gate->getCentre(), QM::Vec2(7, 8));
}

} // namespace
