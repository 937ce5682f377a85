/*
 * Tests leaving the editor by Escape or the toolbar's back button. An unchanged map leaves without
 * a question, while a changed one is asked about and answered by the harness. No clears the map,
 * and Yes saves the map as edited into Editor/Levels under an automatic name. A failed save keeps
 * both the map and the editor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/PhysicsWorld.h"
#include "EditorFrameRig.h"
#include "EditorHarness.h"
#include "FileText.h"
#include "actors/NPCs.h"
#include "game/EditorToolbar.h"

// Leaving the editor with a map that was changed: the save prompt and its answers.
namespace {

namespace fs = std::filesystem;
using testing_support::EditorHarness;
using testing_support::addFallingBox;
using testing_support::readFile;

// The maps in a folder (the checkout keeps its empty folders with a hidden placeholder).
std::vector<std::string> mapsIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string()[0] != '.')
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(EditorFrame, LeavingAsksForAChangedMapAndClearsIt)
{
    EditorHarness game("editor-leave");
    game.enterEditor();
    // Nothing built: no question.
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_EQ(game.questions, 0);
    game.tick();
    // Clicking the main menu's Create level point enters the editor again, as enterEditor does.
    game.click(672, 630);
    game.tick();
    ASSERT_EQ(game.screen, Editor);

    game.npcs->add(0, false, 10, 20);
    game.answer = 2; // No
    game.clickBack();
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_EQ(game.questions, 1);
    EXPECT_EQ(game.lastQuestion, "Unsaved Map / Do you want to save current map?");
    // No saves nothing, yet the map is still cleared on the way out.
    EXPECT_TRUE(game.importExport->isMapEmpty());
    EXPECT_TRUE(mapsIn("Editor/Levels").empty());
    game.tick();
    // One more tick later, none of the toolbar's sprites show and the main menu's first button
    // does.
    for (const char* key : toolbar::allKeys)
        EXPECT_FALSE(game.shown(key)) << key;
    EXPECT_TRUE(game.shown("main_button_0"));
}

TEST(EditorFrame, BackInTestPlaySavesTheMapAsEditedNotWhereTheRunLeftIt)
{
    EditorHarness game("editor-back-save");
    game.enterEditor();
    addFallingBox(game, 1000, 0);
    // The map is saved by hand before play, so its text can be compared with what the prompt saves
    // after 60 ticks of play.
    ASSERT_TRUE(game.importExport->save("edited.txt"));
    const std::string edited = readFile("edited.txt");

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    game.ticks(60);
    game.answer = 1; // Yes
    game.clickBack();
    EXPECT_EQ(game.questions, 1);
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_FALSE(game.wasRunning);
    EXPECT_EQ(game.physics->findSquare("b_0"), nullptr);
    const std::vector<std::string> saved = mapsIn("Editor/Levels");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(readFile("Editor/Levels/" + saved[0]), edited);
    EXPECT_TRUE(game.importExport->isMapEmpty());
}

TEST(EditorFrame, AFailedPromptSaveKeepsTheMapAndTheEditor)
{
    EditorHarness game("editor-failed-save");
    game.enterEditor();
    game.npcs->add(1, true, 10, 20);
    // The maps folder cannot be made: a file stands in its place.
    fs::remove_all("Editor/Levels");
    std::ofstream("Editor/Levels") << "not a folder";
    game.answer = 1;
    testing::internal::CaptureStdout();
    game.clickBack();
    game.tick();
    const std::string out = testing::internal::GetCapturedStdout();
    // The failed save keeps the editor on screen with its back button shown.
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(game.npcs->records.size(), 1u);
    EXPECT_EQ(game.importExport->saveInfo, "Not saved");
    EXPECT_NE(out.find("ERROR: "), std::string::npos);
    EXPECT_TRUE(game.shown("back"));

    // Escape after the failure also stays in the editor and keeps the map.
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, Editor);
    EXPECT_EQ(game.npcs->records.size(), 1u);
}

} // namespace
