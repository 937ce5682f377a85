/*
 * These tests exercise the level file reader and writer, ImportExport, over the game's modules.
 * For each test, the fixture copies the data folders into a fresh working directory, starts the
 * engine services and makes any missing images. It then builds the player, gate and other modules
 * and hands them to ImportExport, replacing its yes/no box with a recorder. Tests write level text
 * to disk, read it through clearMap then load, and check module records, status fields and the
 * exact bytes save writes back. A second group of helpers reads window pixels to check how the
 * player figure draws its parts and tint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include <allegro5/allegro.h>
#include <unistd.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/TextFileManager.h"
#include "EngineServices.h"
#include "TestSupport.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "level/Surfaces.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace {

namespace fs = std::filesystem;

// A plain image file, made only where the data copy has none.
void ensureImage(const std::string& path, int w, int h)
{
    // Returns early when the copied data already holds the file, so real assets are kept and only
    // missing paths get a generated image.
    if (fs::exists(path))
        return;
    // Creates the parent folder first; without it al_save_bitmap has nowhere to write.
    fs::create_directories(fs::path(path).parent_path());
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    // The current target is saved and restored around the clear, so later drawing still goes where
    // it went before rather than into this bitmap, which is destroyed below.
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(200, 100, 50));
    al_set_target_bitmap(target);
    // An ASSERT in a void helper ends only this helper on failure; gtest still records the failure
    // against the running test.
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image)) << path;
    al_destroy_bitmap(image);
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps "\r\n" exactly as written, so comparisons with the expected text are byte
    // for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    // Binary mode writes "\n" and "\r\n" untranslated, so tests can feed the reader either line
    // ending.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The game's services and its twelve level modules, as the application makes them, in a copy of
// the data folders that is the working directory.
class LevelFileTest : public ::testing::Test, protected testing_support::EngineServices {
protected:
    void SetUp() override
    {
        // Every relative path used later, such as the Resources and Editor folders and the level
        // files, resolves inside this copy once the directory is changed.
        dir = testing_support::copyDataFolders("level-file");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        // The services build the lights shader from the data folders.
        startServices(testing_support::testDisplay());
        for (const char* part : {"head", "armf", "armb", "gun", "shot", "health"})
            ensureImage(std::string("Resources/Images/Ingame/Player/") + part + ".png", 120, 120);
        ensureImage("Resources/Images/Ingame/Player/body.png", 8 * 20, 3 * 30);
        ensureImage("Resources/Images/Ingame/gate.png", 60, 35);
        ensureImage("Resources/Images/Ingame/Enemy/camera.png", 24, 12);
        ensureImage("Resources/Images/Ingame/Enemy/camera_holder.png", 20, 28);
        ensureImage("Resources/Images/Ingame/lever.png", 50, 30);
        ensureImage("Editor/Backgrounds/test_sky.png", 32, 16);
        ensureImage("Editor/Boxes/test_crate.png", 16, 16);
        ensureImage("Editor/Circles/test_ball.png", 16, 16);
        fs::create_directories("Editor/Levels");


        // The fixture keeps ownership of each module; ImportExport only receives raw pointers to
        // them.
        player = std::make_unique<Player>(services);
        gate = std::make_unique<Gate>(services);
        enemies = std::make_unique<Enemies>(services);
        levers = std::make_unique<Levers>(services);
        dialogs = std::make_unique<Dialogs>(services);
        npcs = std::make_unique<NPCs>(services);
        backgrounds = std::make_unique<Backgrounds>(services);
        surfaces = std::make_unique<Surfaces>(services);
        boxes = std::make_unique<Boxes>(services);
        circles = std::make_unique<Circles>(services);
        lights = std::make_unique<Lights>(services);
        level = std::make_unique<ImportExport>(
            services, std::vector<LevelModule*>{player.get(), gate.get(), enemies.get(), levers.get(), dialogs.get(),
                                                npcs.get(), backgrounds.get(), surfaces.get(), boxes.get(),
                                                circles.get(), lights.get()});
        // What the editor's build does before any level is read.
        player->loadAssets();
        // clear() puts the player at its defaults, as the empty-map expectations below rely on.
        player->clear();
        gate->loadAssets();
        // No test may ever wait on a box.
        level->askYesNo = [this](const std::string& title, const std::string& heading) {
            // Each question is counted and recorded as "title / heading", and the reply is
            // whatever the test put in answer; the prompt test uses 1 for Yes and 2 for No.
            ++questions;
            lastQuestion = title + " / " + heading;
            return answer;
        };
    }

    void TearDown() override
    {
        // Reset in reverse order of creation, with ImportExport first, because it holds pointers
        // to the modules destroyed after it.
        level.reset();
        lights.reset();
        circles.reset();
        boxes.reset();
        surfaces.reset();
        backgrounds.reset();
        npcs.reset();
        dialogs.reset();
        levers.reset();
        enemies.reset();
        gate.reset();
        player.reset();
        // The lights shader is detached before the services that built it are stopped.
        al_use_shader(nullptr);
        stopServices();
    }

    // Loads text as a level file into a cleared map.
    void loadText(const std::string& text)
    {
        // load reads from a file, so the text goes through disk; clearing first means each load
        // starts from the defaults rather than the previous map.
        writeFile("in.txt", text);
        level->clearMap();
        level->load("in.txt");
    }

    // Expects the key to name an existing surface; tests call it only for keys the loaded text
    // creates.
    int surfaceSegments(const std::string& key) { return static_cast<int>(physics->getSurface(key)->segments.size()); }

    std::string dir;
    std::unique_ptr<Player> player;
    std::unique_ptr<Gate> gate;
    std::unique_ptr<Enemies> enemies;
    std::unique_ptr<Levers> levers;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<NPCs> npcs;
    std::unique_ptr<Backgrounds> backgrounds;
    std::unique_ptr<Surfaces> surfaces;
    std::unique_ptr<Boxes> boxes;
    std::unique_ptr<Circles> circles;
    std::unique_ptr<Lights> lights;
    std::unique_ptr<ImportExport> level;
    // questions counts yes/no prompts, answer is their reply, and lastQuestion holds the most
    // recent title and heading.
    int questions = 0;
    int answer = 0;
    std::string lastQuestion;
};

// The bytes a cleared map saves as: start position, camera area, fall edge and gate centre, each
// number printed with six decimals, then a blank line. A start of 400, 840 with the 200 by 300
// figure gives the rect 300, 690 checked elsewhere (400 − 100, 840 − 150), and the gate centre
// 1000, 800 gives 850, 625 for its 300 by 350 rect.
const char* const emptyMap = "PLY 400.000000 840.000000\r\n"
                             "CAM 0.000000 0.000000 1920.000000 1080.000000\r\n"
                             "FE 2000.000000\r\n"
                             "G 1000.000000 800.000000\r\n"
                             "\r\n";

TEST_F(LevelFileTest, AnEmptyMapSavesAsFourLinesAndABlankLine)
{
    level->clearMap();
    EXPECT_TRUE(level->isMapEmpty());
    ASSERT_TRUE(level->save("empty.txt"));
    EXPECT_EQ(readFile("empty.txt"), emptyMap);
    EXPECT_EQ(level->saveInfo, "Saved");
    EXPECT_TRUE(level->saveMessageShown);
    // A successful save leaves no "map" entry behind in the text file manager.
    EXPECT_FALSE(level->textFiles->has("map"));
}

// Every tag in the writer's own form, with blank lines where the writer puts them.
const char* const everyTag =
    "PLY 123.456001 -50.250000\r\n"
    "CAM -100.000000 -200.000000 3840.000000 2160.000000\r\n"
    "FE 2500.000000\r\n"
    "G 1500.500000 700.000000\r\n"
    "\r\n"
    "E 300.000000 200.000000 0.785398 -3.141593 500.000000\r\n"
    "E 900.000000 250.000000 2.000000 0.000000 350.000000\r\n"
    "\r\n"
    "LE 10.000000 20.000000 0.500000 -1.000000\r\n"
    "\r\n"
    "D 0.000000 0.000000 100.000000 50.000000 20 15 Hello&world & 2.500000\r\n"
    "D 5.000000 6.000000 7.000000 8.000000 5 100 & Go&right! -1.000000\r\n"
    "\r\n"
    "N 12.000000 13.000000 3 1\r\n"
    "N 14.000000 15.000000 0 0\r\n"
    "\r\n"
    "BG Editor/Backgrounds/test_sky.png 0.000000 0.000000 1920.000000 1080.000000 0.100000\r\n"
    "\r\n"
    "SF 0.000000 0.000000 100.000000 0.000000 200.000000 50.000000\r\n"
    "SF -10.000000 -20.000000 30.000000 40.000000\r\n"
    "\r\n"
    "B Editor/Boxes/test_crate.png 1 10.000000 20.000000 100.000000 100.000000 0.100000 1.000000 0.500000 0 "
    "-1.000000\r\n"
    "\r\n"
    "C Editor/Circles/test_ball.png 0 10.000000 20.000000 80.000000 80.000000 0.000000 2.000000 0.300000 1 "
    "0.500000\r\n"
    "\r\n"
    "L 100.000000 200.000000 1.000000 0.500000 0.250000 300.000000 0.800000 1.000000 2.000000 0.500000 0\r\n"
    "\r\n";

// Each value in everyTag survives a float round trip unchanged; for example 123.456001 reads to
// the nearest float and prints back as the same six decimals, so the rewritten file can equal the
// input.
TEST_F(LevelFileTest, AFileInTheWritersFormReadsAndWritesBackByteForByte)
{
    loadText(everyTag);
    EXPECT_EQ(level->loadInfo, "Loaded");
    // White marks a successful load; the wrong-data test expects red.
    EXPECT_EQ(level->loadInfoColour, QM::Color(1, 1, 1, 1));
    EXPECT_TRUE(level->loadMessageShown);
    EXPECT_FALSE(level->textFiles->has("map"));

    EXPECT_EQ(enemies->records.size(), 2u);
    // Camera enemies get two sprite keys each, the record number followed by c for the head and h
    // for the holder.
    EXPECT_EQ(enemies->records[1].headKey, "1c");
    EXPECT_EQ(enemies->records[1].holderKey, "1h");
    EXPECT_TRUE(enemies->sprites->get("1c")->flipY) << "a head looking left shows upside down";
    EXPECT_FALSE(enemies->sprites->get("0c")->flipY);
    EXPECT_EQ(levers->records.size(), 1u);
    ASSERT_EQ(dialogs->records.size(), 2u);
    // In dialog words "&" stands for a space and a lone "&" for empty text, so "Hello&world" reads
    // as "Hello world" and "&" as "".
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
    EXPECT_EQ(player->cameraArea, QM::Rect(-100, -200, 3840, 2160));
    EXPECT_FALSE(player->modified);
    EXPECT_FALSE(gate->modified);
    EXPECT_FALSE(level->isMapEmpty());
    // Loaded backgrounds, boxes and circles leave none of these keys in the shared bitmap manager.
    EXPECT_FALSE(bitmaps->bitmaps.contains("bg"));
    EXPECT_FALSE(bitmaps->bitmaps.contains("b"));
    EXPECT_FALSE(bitmaps->bitmaps.contains("c"));

    ASSERT_TRUE(level->save("out.txt"));
    EXPECT_EQ(readFile("out.txt"), everyTag);
}

TEST_F(LevelFileTest, OnlyExactTagsAreReadAndSurplusWordsAreIgnored)
{
    // Tags match whole and by case, so PLYX, ply and PL are skipped, and words past a tag's count
    // are ignored. PLY 1 2 puts the figure's rect at 1 − 100 = −99 and 2 − 150 = −148, and FE
    // reads 10 despite the junk after it.
    loadText("PLYX 1 2\nply 1 2\nPL 1 2\nPLY 1 2 3\n\n   \nFE 10 junk\n");
    EXPECT_EQ(level->loadInfo, "Loaded");
    EXPECT_EQ(player->getRect(), QM::Rect(-99, -148, 200, 300));
    EXPECT_EQ(player->fallEdgeY, 10.0f);

    // An empty file keeps what the clear gave.
    loadText("");
    EXPECT_EQ(level->loadInfo, "Loaded");
    EXPECT_EQ(player->getRect(), QM::Rect(300, 690, 200, 300));
    EXPECT_EQ(gate->getRect(), QM::Rect(850, 625, 300, 350));
}

TEST_F(LevelFileTest, WrongDataStopsTheReadAndClearsTheMap)
{
    // Each file fails on its fourth line: a PLY with one number, an SF with only three, an NPC
    // word of 4, a non-numeric LE word and a fall edge beyond float range. The camera and ground
    // line before it must be undone and the G line after it never read.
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
        EXPECT_TRUE(enemies->records.empty()) << file;
        EXPECT_TRUE(npcs->records.empty()) << file;
        EXPECT_FALSE(physics->hasSurface("0")) << file;
        EXPECT_EQ(surfaces->count, 0) << file;
        // The gate keeping 1000, 800 rather than 7, 8 shows reading stops at the first wrong line.
        EXPECT_EQ(gate->getCentre(), QM::Vec2(1000, 800)) << "the line after the wrong one is not read: " << file;
        EXPECT_TRUE(level->isMapEmpty()) << file;
        EXPECT_FALSE(level->textFiles->has("map"));
    }
}

TEST_F(LevelFileTest, GroundLinesTakeTheirNumbersFromTheOrderOfTheirLines)
{
    // Ground lines are keyed "0", "1", "2" in file order. Four numbers make one segment, six make
    // two, and five make one because the odd last number is dropped.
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
    // With no ground line left, the group still contributes its blank line, so the file is the
    // empty map plus "\r\n".
    EXPECT_EQ(readFile("none.txt"), std::string(emptyMap) + "\r\n");

    // A line that lost its first segment is written from its current first one.
    loadText("SF 0 0 100 0 200 50 300 0\n");
    // Eight numbers made three segments; dropping the first leaves the line starting at 100, 0.
    physics->removeFirstSegment("0");
    ASSERT_TRUE(level->save("shortened.txt"));
    EXPECT_EQ(readFile("shortened.txt"), std::string(emptyMap) +
                                             "SF 100.000000 0.000000 200.000000 50.000000 300.000000 0.000000\r\n\r\n");
}

TEST_F(LevelFileTest, BooleanWordsOtherThanZeroAreTrue)
{
    // Any non-zero boolean word, such as 2 or −1, reads as true for NPC invert, box dynamic and
    // rotation flags and the light's first-on delay.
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
    // True booleans are written back as 1, whatever word they were read from.
    EXPECT_NE(text.find("N 0.000000 0.000000 1 1\r\nN 0.000000 0.000000 1 1\r\nN 0.000000 0.000000 1 0\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("B Editor/Boxes/test_crate.png 1 "), std::string::npos) << text;
}

TEST_F(LevelFileTest, DialogTextsTravelWithAmpersandsForSpaces)
{
    level->clearMap();
    // The writer turns spaces into "&" and leaves an existing "&" as it is, so "A&B" reads back as
    // "A B".
    dialogs->add(20, 15, "Hello world", "A&B", 0.5f, QM::Rect(1, 2, 3, 4));
    dialogs->add(20, 15, "", "", -1.0f, QM::Rect(1, 2, 3, 4));
    ASSERT_TRUE(level->save("dialogs.txt"));
    const std::string text = readFile("dialogs.txt");
    EXPECT_NE(text.find(" 20 15 Hello&world A&B 0.500000\r\n"), std::string::npos) << text;
    // Empty title and text are each written as a lone "&", keeping the line's word count fixed so
    // the reader accepts it.
    EXPECT_NE(text.find(" 20 15 & & -1.000000\r\n"), std::string::npos) << text;

    level->clearMap();
    level->load("dialogs.txt");
    EXPECT_EQ(level->loadInfo, "Loaded") << "an empty title or text must not cost the line a word";
    ASSERT_EQ(dialogs->records.size(), 2u);
    EXPECT_EQ(dialogs->records[0].title, "Hello world");
    EXPECT_EQ(dialogs->records[0].text, "A B");
    // Dialog keys start again from "0" after clearMap.
    EXPECT_EQ(dialogs->records[0].key, "0");
    EXPECT_EQ(dialogs->records[1].title, "");
    EXPECT_EQ(dialogs->records[1].text, "");
    EXPECT_EQ(dialogs->records[1].key, "1");
}

TEST_F(LevelFileTest, NPCKeysGoOnCountingAfterAClear)
{
    // Three NPCs take keys 0 to 2. The same file read again after a clear gives 3 to 5, because
    // the NPC counter survives clearMap, while levers restart at "0".
    const std::string three = "N 0 0 0 0\nN 1 1 1 0\nN 2 2 2 1\nLE 0 0 0 0\n";
    loadText(three);
    ASSERT_EQ(npcs->records.size(), 3u);
    EXPECT_EQ(npcs->records[2].key, "2");
    loadText(three);
    ASSERT_EQ(npcs->records.size(), 3u);
    EXPECT_EQ(npcs->records[0].key, "3");
    EXPECT_EQ(npcs->records[2].key, "5");
    EXPECT_EQ(levers->records[0].key, "0") << "the other modules start again from 0";
}

TEST_F(LevelFileTest, AFullLightSystemDropsTheLightAndTheReadGoesOn)
{
    std::string file;
    // 101 lights against a system that holds 100: the extra one is dropped with no error, keys
    // stop at "99", and the G line after them is still read.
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

TEST_F(LevelFileTest, AFailedSaveLeavesTheOldFileWholeAndSaysNothingOfSaving)
{
    level->clearMap();
    // A directory at the writer's temporary path makes that write fail before the target is
    // touched.
    writeFile("keep.txt", "old level\r\n");
    // The new text goes to a file beside the target first; block that file.
    fs::create_directories("keep.txt.saving");
    level->saveInfo.clear();
    // CaptureStdout is gtest's internal hook; it collects the "ERROR: " line the failed save
    // prints.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(level->save("keep.txt"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFile("keep.txt"), "old level\r\n");
    // saveInfo is cleared beforehand, so an empty value afterwards proves the failure set no
    // status text.
    EXPECT_EQ(level->saveInfo, "");
    EXPECT_FALSE(level->saveMessageShown);
    EXPECT_NE(out.find("ERROR: "), std::string::npos) << out;
    EXPECT_FALSE(level->textFiles->has("map"));

    // A missing folder is a failure too, not the end of the program.
    EXPECT_FALSE(level->save("No/Such/Folder/level.txt"));
    EXPECT_FALSE(level->saveMessageShown);
}

TEST_F(LevelFileTest, AnImagePathWithABlankIsNotSavedSinceItWouldNotReadBack)
{
    level->clearMap();
    // A space in the image path would split it into two words on reading, so save refuses, prints
    // the path and keeps the old file.
    ensureImage("Editor/Backgrounds/my sky.png", 32, 16);
    bitmaps->load("Editor/Backgrounds/my sky.png", "sky");
    backgrounds->add(bitmaps->cloneByKey("sky"), QM::Rect(0, 0, 32, 16), 0.0f);
    writeFile("keep.txt", "old level\r\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(level->save("keep.txt"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: Image path \"Editor/Backgrounds/my sky.png\" is not one word"), std::string::npos)
        << out;
    EXPECT_EQ(readFile("keep.txt"), "old level\r\n");
    EXPECT_FALSE(level->saveMessageShown);
}

TEST_F(LevelFileTest, MapEmptinessFollowsEveryModule)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each case touches a single module, showing that isMapEmpty looks at every one. The player
    // and gate count only through their modified flags, since they always exist.
    const Case cases[] = {
        {"player moved in the editor", [this] { player->modified = true; }},
        {"gate moved in the editor", [this] { gate->modified = true; }},
        {"a camera", [this] { enemies->add(QM::Vec2(0, 0), 0, 0, 500); }},
        {"a lever", [this] { levers->add(QM::Vec2(0, 0), 0, -1); }},
        {"a dialog", [this] { dialogs->add(20, 15, "t", "x", -1, QM::Rect(0, 0, 10, 10)); }},
        {"an NPC", [this] { npcs->add(0, false, 0, 0); }},
        {"a background", [this] { backgrounds->add(bitmaps->load("Editor/Backgrounds/test_sky.png", "t")->clone(),
                                                   QM::Rect(0, 0, 10, 10), 0); }},
        {"a ground line", [this] {
             physics->createSurface(QM::Vec2(0, 0), QM::Vec2(50, 0), "0");
         }},
        {"a box", [this] { boxes->add(bitmaps->load("Editor/Boxes/test_crate.png", "t")->clone(), true,
                                      QM::Rect(0, 0, 10, 10), 0, 1, 0.5f, false, -1); }},
        {"a circle", [this] { circles->add(bitmaps->load("Editor/Circles/test_ball.png", "t")->clone(), true,
                                           QM::Rect(0, 0, 10, 10), 0, 1, 0.5f, false, -1); }},
        {"a light", [this] { lights->add(QM::Vec2(0, 0), QM::Color(1, 1, 1, 1), 100, 1, -1, 0, 0, true); }},
    };
    for (const Case& c : cases) {
        level->clearMap();
        ASSERT_TRUE(level->isMapEmpty()) << c.what;
        c.change();
        EXPECT_FALSE(level->isMapEmpty()) << c.what;
        level->clearMap();
        EXPECT_TRUE(level->isMapEmpty()) << "cleared again after " << c.what;
    }
}

TEST_F(LevelFileTest, ClearingTheMapResetsEveryModule)
{
    loadText(everyTag);
    // Editor-side state is dirtied before clearing so each reset can be seen; the NPC counter
    // stays at 2 after everyTag's two N lines.
    surfaces->current = 1;
    surfaces->editFirst = true;
    surfaces->hoverFirst = true;
    surfaces->hoverLast = true;
    lights->showInfo = false;
    player->health = 2;
    gate->open = true;
    gate->applyOpenState();
    level->clearMap();

    EXPECT_EQ(player->getRect(), QM::Rect(300, 690, 200, 300));
    EXPECT_EQ(player->startPosition, QM::Vec2(400, 840));
    EXPECT_EQ(player->cameraArea, QM::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(player->fallEdgeY, 2000.0f);
    EXPECT_EQ(player->health, 5);
    EXPECT_FALSE(gate->open);
    EXPECT_EQ(gate->sprites->get("gate")->frame, 0);
    for (const char* key : {"0c", "0h", "1c", "1h"})
        EXPECT_FALSE(enemies->sprites->sprites.contains(key)) << key;
    EXPECT_EQ(enemies->nextKey, 0);
    EXPECT_FALSE(levers->sprites->sprites.contains("0"));
    EXPECT_EQ(levers->nextKey, 0);
    EXPECT_EQ(dialogs->nextKey, 0);
    EXPECT_EQ(npcs->nextKey, 2) << "NPC keys are never reset";
    EXPECT_FALSE(backgrounds->sprites->sprites.contains("0"));
    EXPECT_EQ(backgrounds->nextKey, 0);
    EXPECT_FALSE(physics->hasSurface("0"));
    EXPECT_EQ(surfaces->count, 0);
    EXPECT_EQ(surfaces->current, 0);
    EXPECT_FALSE(surfaces->editFirst || surfaces->hoverFirst || surfaces->hoverLast);
    EXPECT_FALSE(boxes->sprites->sprites.contains("0"));
    EXPECT_FALSE(circles->sprites->sprites.contains("0"));
    EXPECT_EQ(boxes->nextKey + circles->nextKey, 0);
    EXPECT_TRUE(lights->lightSystem->lights.empty());
    EXPECT_EQ(lights->nextKey, 0);
    EXPECT_TRUE(lights->showInfo);
    EXPECT_TRUE(level->isMapEmpty());
}

// The names of the automatic saves in the levels folder.
std::vector<std::string> savedMaps()
{
    std::vector<std::string> names;
    // rfind with position 0 tests for the "Map_" prefix, picking out only the automatic saves.
    for (const auto& entry : fs::directory_iterator("Editor/Levels"))
        if (entry.path().filename().string().rfind("Map_", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(LevelFileTest, TheSavePromptAsksOnlyForAMapWithSomethingInIt)
{
    level->clearMap();
    // An empty map needs no saving, so the prompt returns true without asking.
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(questions, 0) << "an empty map shows no box";

    npcs->add(0, false, 0, 0);
    answer = 2; // No
    // A No answer still returns true, so the caller may go on, and writes nothing.
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(lastQuestion, "Unsaved Map / Do you want to save current map?");
    EXPECT_TRUE(savedMaps().empty());
    EXPECT_FALSE(level->saveMessageShown);

    answer = 1; // Yes
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(questions, 2);
    const std::vector<std::string> names = savedMaps();
    ASSERT_EQ(names.size(), 1u);
    // The automatic save is named "Map_" followed by two digits, two digits, four digits, an
    // underscore and three two-digit groups, joined by dashes as the pattern spells out.
    EXPECT_TRUE(std::regex_match(names[0], std::regex("Map_[0-3][0-9]-[01][0-9]-[0-9]{4}_[01][0-9]-[0-5][0-9]-[0-6][0-9]"
                                                      "\\.txt")))
        << names[0];
    EXPECT_EQ(level->saveInfo, "Saved");
    EXPECT_EQ(npcs->records.size(), 1u) << "the prompt clears nothing";

    // Yes, but the folder is gone: the caller must keep the map.
    fs::remove_all("Editor/Levels");
    // When the save behind a Yes fails, the prompt returns false.
    EXPECT_FALSE(level->askToSaveMap());
}

TEST_F(LevelFileTest, PlayerFigureAndGateDefaults)
{
    level->clearMap();
    EXPECT_EQ(player->getRect(), QM::Rect(300, 690, 200, 300));
    EXPECT_EQ(player->getCameraArea(), QM::Rect(0, 0, 1920, 1080));

    player->armAngle = 1.0f;
    // setPosition places the parts around the centre 1000, 500 (head at 1020, 417.5) and sets
    // armAngle back to 0 even though it was 1 beforehand.
    player->setPosition(QM::Vec2(1000, 500));
    EXPECT_EQ(QM::Vec2(player->headRect.x, player->headRect.y), QM::Vec2(1020.0f, 417.5f));
    EXPECT_EQ(QM::Vec2(player->armRect.x, player->armRect.y), QM::Vec2(1000.0f + 10.7f, 500.0f + -59.1f));
    EXPECT_NEAR(player->armRect.x, 1010.7f, 1e-3);
    EXPECT_NEAR(player->armRect.y, 440.9f, 1e-3);
    EXPECT_NEAR(player->gunRect.x, 1104.3f, 1e-3);
    EXPECT_NEAR(player->gunRect.y, 449.9f, 1e-3);
    EXPECT_EQ(player->gunRect.w, 120.0f);
    EXPECT_EQ(player->armAngle, 0.0f);
    EXPECT_EQ(player->sprites->get("player")->frame, 0);

    EXPECT_EQ(gate->getRect(), QM::Rect(850, 625, 300, 350));
    gate->open = true;
    gate->applyOpenState();
    // applyOpenState shows frame 1 for an open gate and frame 0 for a closed one.
    EXPECT_EQ(gate->sprites->get("gate")->frame, 1);
    gate->open = false;
    gate->applyOpenState();
    EXPECT_EQ(gate->sprites->get("gate")->frame, 0);
}

} // namespace

namespace {

// A solid image in a folder of its own.
void solidImage(const std::string& path, int w, int h, ALLEGRO_COLOR colour)
{
    // Unlike ensureImage, this always writes, replacing any file at the path.
    fs::create_directories(fs::path(path).parent_path());
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(colour);
    al_set_target_bitmap(target);
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image)) << path;
    al_destroy_bitmap(image);
}

struct Rgb {
    int r, g, b;
    // Equality and the stream operator below let EXPECT_EQ compare colours and print them on
    // failure.
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// The window pixel that shows the world point (x, y) with the view at (0, 0, 1920, 1080).
Rgb pixelAtWorld(QM::Display* display, float x, float y)
{
    // World x maps to pixels by windowWidth / 1920, and y uses the same factor. In a 1280-wide
    // window, for example, the point 900, 650 reads pixel 600, 433 after truncation.
    const float scale = static_cast<float>(display->windowWidth) / 1920.0f;
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(display->display), static_cast<int>(x * scale),
                              static_cast<int>(y * scale)),
                 &r, &g, &b);
    return Rgb{r, g, b};
}

} // namespace

// Each part in its own colour: the back arm lies behind the body, gun and head in front of it,
// the front arm on top of everything, and the body's tint shows on every part.
TEST_F(LevelFileTest, ThePlayerFigureDrawsItsPartsInLayersWithTheBodysTint)
{
    // A scratch folder of solid-colour images replaces the copied data, so each part the figure
    // draws shows one known colour.
    const std::string scratch = testing_support::makeScratchDir("player-layers");
    ASSERT_EQ(::chdir(scratch.c_str()), 0);
    const std::string folder = "Resources/Images/Ingame/Player/";
    solidImage(folder + "armb.png", 120, 120, al_map_rgb(0, 0, 255));
    solidImage(folder + "body.png", 8 * 20, 3 * 30, al_map_rgb(0, 255, 0));
    solidImage(folder + "gun.png", 120, 120, al_map_rgb(255, 0, 0));
    solidImage(folder + "head.png", 120, 120, al_map_rgb(255, 255, 0));
    solidImage(folder + "armf.png", 120, 120, al_map_rgb(255, 255, 255));
    solidImage(folder + "shot.png", 8, 8, al_map_rgb(9, 9, 9));
    solidImage(folder + "health.png", 8, 8, al_map_rgb(9, 9, 9));
    Player figure(services);
    figure.loadAssets();
    figure.clear();
    figure.setPosition(QM::Vec2(960, 540));

    // With no shader, lighting leaves the drawn colours unchanged.
    al_use_shader(nullptr);
    al_set_target_backbuffer(display->display);
    // The camera matches the view pixelAtWorld assumes, with world 0, 0 at the window's corner and
    // 1920 by 1080 across it.
    camera->x = 0.0f;
    camera->y = 0.0f;
    camera->viewWidth = 1920.0f;
    camera->viewHeight = 1080.0f;
    camera->apply();

    struct Probe {
        const char* where;
        float x, y;
        Rgb plain;
        Rgb cyan;
    };
    // Each probe names the part expected on top at a point, first untinted and then under cyan.
    const Probe probes[] = {
        {"body alone", 900, 650, {0, 255, 0}, {0, 255, 0}},
        {"front arm over the body", 1000, 530, {255, 255, 255}, {0, 255, 255}},
        {"front arm over the gun", 1040, 520, {255, 255, 255}, {0, 255, 255}},
        {"head over the body", 930, 420, {255, 255, 0}, {0, 255, 0}},
        {"head over the gun", 1030, 420, {255, 255, 0}, {0, 255, 0}},
        {"gun over the body", 1052, 420, {255, 0, 0}, {0, 0, 0}},
        {"gun beyond the body", 1100, 420, {255, 0, 0}, {0, 0, 0}},
        {"nothing", 700, 540, {0, 0, 0}, {0, 0, 0}},
    };
    al_clear_to_color(al_map_rgb(0, 0, 0));
    figure.drawObjects();
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAtWorld(display, p.x, p.y), p.plain) << p.where;

    QM::ExtBitmap* body = figure.sprites->get("player");
    // The cyan tint multiplies every part's colour: green stays green, white becomes cyan, yellow
    // becomes green and red becomes black, which is why the tinted column differs from the plain
    // one.
    body->tint = QM::Color(0.0f, 1.0f, 1.0f);
    body->tintStart = body->tint;
    al_clear_to_color(al_map_rgb(0, 0, 0));
    figure.drawObjects();
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAtWorld(display, p.x, p.y), p.cyan) << "tinted: " << p.where;
}
