/*
 * A gtest fixture that builds, in a fresh copy of the data folders, the engine services and the
 * level modules that ImportExport reads level text into and writes back from, plus two level texts
 * in the writer's exact form. SetUp copies the data, makes that copy the working directory, starts
 * the services, draws placeholder pictures where the copy lacks them, builds the modules and then
 * ImportExport over raw pointers to them, and loads the player and gate assets. TearDown undoes
 * this in the reverse order.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>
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
#include "FileText.h"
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

namespace testing_support {

// A plain image file, made only where the data copy has none.
inline void ensureImage(const std::string& path, int w, int h)
{
    // A picture the copy already has is kept, so the data's own assets are never overwritten.
    if (std::filesystem::exists(path))
        return;
    // Saving into a folder that does not exist would fail, so the parent folders are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    // Allegro draws into the target bitmap, so the new image is made the target just for the
    // clear, and the previous target is restored so later drawing goes where it went before.
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(200, 100, 50));
    al_set_target_bitmap(target);
    // The file format follows the path's extension; a failed save fails the test with the path in
    // its message.
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image)) << path;
    al_destroy_bitmap(image);
}

// The game's services and its twelve level modules, as the application makes them, in a copy of
// the data folders that is the working directory.
class LevelFileRig : public ::testing::Test, protected testing_support::EngineServices {
protected:
    void SetUp() override
    {
        // Every relative path used after the chdir, in this fixture and in the tests, resolves
        // inside this copy and not in the real data.
        dir = testing_support::copyDataFolders("level-file");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        // The services build the lights shader from the data folders.
        startServices(testing_support::testDisplay());
        // Each of the six player parts gets the same 120 x 120 placeholder.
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
        // Made here so that a level can be saved under Editor/Levels even when the copy has no
        // such folder.
        std::filesystem::create_directories("Editor/Levels");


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
        // ImportExport keeps only the raw pointers from get(), so the unique_ptrs above must
        // outlive it.
        level = std::make_unique<ImportExport>(
            services, std::vector<LevelModule*>{player.get(), gate.get(), enemies.get(), levers.get(), dialogs.get(),
                                                npcs.get(), backgrounds.get(), surfaces.get(), boxes.get(),
                                                circles.get(), lights.get()});
        // What the editor's build does before any level is read.
        player->loadAssets();
        // The player is cleared once here, so the map starts from the positions a clear gives
        // before any file is read.
        player->clear();
        gate->loadAssets();
        // No test may ever wait on a box.
        level->askYesNo = [this](const std::string& title, const std::string& heading) {
            // Each question is counted and kept as "title / heading", and the preset answer is
            // returned, so a test sets answer before the call that asks.
            ++questions;
            lastQuestion = title + " / " + heading;
            return answer;
        };
    }

    void TearDown() override
    {
        // ImportExport goes first because it points into the modules destroyed after it; the
        // modules follow in the reverse order of their creation.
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
        // Any shader left bound by the run is unbound before the services that built it are
        // stopped.
        al_use_shader(nullptr);
        stopServices();
    }

    // Loads text as a level file into a cleared map.
    void loadText(const std::string& text)
    {
        // Each call overwrites in.txt in the working copy, and the map is cleared first so nothing
        // from an earlier load stays.
        writeFile("in.txt", text);
        level->clearMap();
        level->load("in.txt");
    }

    // The key must name an existing surface, since the result of getSurface is dereferenced
    // without a check.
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
    // How many times askYesNo was called during this test.
    int questions = 0;
    // The value every askYesNo returns; 0 unless a test sets it.
    int answer = 0;
    std::string lastQuestion;
};

// An empty map in the writer's own form.
inline const char* const emptyMap = "PLY 400.000000 840.000000\r\n"
                             "CAM 0.000000 0.000000 1920.000000 1080.000000\r\n"
                             "FE 2000.000000\r\n"
                             "G 1000.000000 800.000000\r\n"
                             "\r\n";

// Every tag in the writer's own form, with blank lines where the writer puts them.
inline const char* const everyTag =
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

} // namespace testing_support
