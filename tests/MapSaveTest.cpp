/*
 * Tests the level's save and its failure paths, the unsaved-map prompt, and the empty-map check
 * and map clearing across each editor module. Failures are provoked through the filesystem: a
 * directory where the save writes first, a missing folder, and a file where the levels folder
 * should be. Standard output is captured so that the ERROR lines can be matched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <unistd.h>

#include "LevelFileRig.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ensureImage;
using testing_support::everyTag;
using testing_support::readFile;
using testing_support::writeFile;

// Saving the map and its failures, the save prompt, and what counts as an empty or cleared map.
using LevelFileTest = testing_support::LevelFileRig;

TEST_F(LevelFileTest, AFailedSaveLeavesTheOldFileWholeAndSaysItWasNotSaved)
{
    level->clearMap();
    writeFile("keep.txt", "old level\r\n");
    // The new text goes to a file beside the target first; block that file.
    fs::create_directories("keep.txt.saving");
    // A directory named keep.txt.saving takes the temporary file's place. Because keep.txt
    // survives unchanged, the target is only replaced after the new text is written.
    level->saveInfo.clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(level->save("keep.txt"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFile("keep.txt"), "old level\r\n");
    EXPECT_EQ(level->saveInfo, "Not saved");
    EXPECT_NE(out.find("ERROR: "), std::string::npos) << out;
    EXPECT_FALSE(level->textFiles->has("map"));

    // A missing folder is a failure too, not the end of the program.
    level->saveInfo.clear();
    // The save returns false and reports "Not saved" instead of ending the program.
    EXPECT_FALSE(level->save("No/Such/Folder/level.txt"));
    EXPECT_EQ(level->saveInfo, "Not saved");
}

TEST_F(LevelFileTest, AnImagePathWithABlankIsNotSavedSinceItWouldNotReadBack)
{
    level->clearMap();
    ensureImage("Editor/Backgrounds/my sky.png", 32, 16);
    bitmaps->load("Editor/Backgrounds/my sky.png", "sky");
    backgrounds->add(bitmaps->cloneByKey("sky"), QM::Rect(0, 0, 32, 16), 0.0f);
    writeFile("keep.txt", "old level\r\n");
    testing::internal::CaptureStdout();
    // One image path containing a space refuses the whole save, and the old file is kept.
    EXPECT_FALSE(level->save("keep.txt"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: Image path \"Editor/Backgrounds/my sky.png\" is not one word"), std::string::npos)
        << out;
    EXPECT_EQ(readFile("keep.txt"), "old level\r\n");
    EXPECT_EQ(level->saveInfo, "Not saved");
}

TEST_F(LevelFileTest, MapEmptinessFollowsEveryModule)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each case adds one kind of item, or marks the player or gate as moved, and so makes a
    // cleared map non-empty.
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
    // The map is cleared before and after each change, so each case starts empty and shows that
    // clearMap undoes that module.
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
    // The test loads every tag, then sets surface editing flags, hides the light info, lowers
    // health and opens the gate, so each reset below starts from a changed value.
    loadText(everyTag);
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
    // The start position is the centre of the default rect: 300 + 200/2 = 400 and 690 + 300/2 =
    // 840.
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
    // The NPC key counter keeps counting across clears.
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
    // rfind with position 0 checks only for the prefix "Map_".
    for (const auto& entry : fs::directory_iterator("Editor/Levels"))
        if (entry.path().filename().string().rfind("Map_", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(LevelFileTest, TheSavePromptAsksOnlyForAMapWithSomethingInIt)
{
    level->clearMap();
    // An empty map asks nothing and reports that the caller may go on.
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(questions, 0) << "an empty map shows no box";

    npcs->add(0, false, 0, 0);
    // Answering No saves nothing, shows no save message, and still returns true.
    answer = 2; // No
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(lastQuestion, "Unsaved Map / Do you want to save current map?");
    EXPECT_TRUE(savedMaps().empty());
    EXPECT_FALSE(level->saveMessageShown);

    // Answering Yes writes one file, named Map_ plus a date and time, and keeps the map as it was.
    answer = 1; // Yes
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(questions, 2);
    const std::vector<std::string> names = savedMaps();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex("Map_[0-3][0-9]-[01][0-9]-[0-9]{4}_[01][0-9]-[0-5][0-9]-[0-6][0-9]"
                                                      "\\.txt")))
        << names[0];
    EXPECT_EQ(level->saveInfo, "Saved");
    EXPECT_EQ(npcs->records.size(), 1u) << "the prompt clears nothing";

    // A missing maps folder is made.
    fs::remove_all("Editor/Levels");
    // The folder was removed, and the save creates it again.
    EXPECT_TRUE(level->askToSaveMap());
    EXPECT_EQ(savedMaps().size(), 1u);
    // Yes, but the folder cannot be made: the caller must keep the map.
    fs::remove_all("Editor/Levels");
    // A file at the folder's path keeps the folder from being made, so askToSaveMap returns false.
    writeFile("Editor/Levels", "not a folder");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(level->askToSaveMap());
    // The captured ERROR output is discarded.
    testing::internal::GetCapturedStdout();
}

} // namespace
