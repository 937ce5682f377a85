#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Capsule.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/TextLabel.h"
#include "EditorHarness.h"
#include "LongLevel.h"
#include "level/ImportExport.h"
#include "level/LevelFormat.h"
#include "level/Player.h"

namespace {

using testing_support::EditorHarness;
using testing_support::visibleText;

// The level's lines as the game writes them, in a file under the maps folder.
void writeLevel(const std::string& path, const LevelContents& contents)
{
    std::ofstream out(path, std::ios::binary);
    for (const QM::Line& line : LevelFormat::writeLines(contents))
        out << line.getText() << "\r\n";
}

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// What the level holds now, counted by kind.
struct Counts {
    std::size_t ground, backgrounds, boxes, circles, cameras, levers, npcs, dialogs, lights;
    bool operator==(const Counts& o) const
    {
        return ground == o.ground && backgrounds == o.backgrounds && boxes == o.boxes && circles == o.circles &&
               cameras == o.cameras && levers == o.levers && npcs == o.npcs && dialogs == o.dialogs &&
               lights == o.lights;
    }
};

Counts countsOf(const LevelContents& c)
{
    std::size_t ground = 0;
    for (const SurfaceItem& s : c.surfaces)
        ground += s.points.size();
    return {ground, c.backgrounds.size(), c.boxes.size(), c.circles.size(), c.enemies.size(), c.levers.size(),
            c.npcs.size(), c.dialogs.size(), c.lights.size()};
}

// The level written into the game's maps folder and started as the level select starts a typed map.
void play(EditorHarness& game, const std::string& name, const LevelContents& level)
{
    writeLevel(game.dataDir + "/Editor/Levels/" + name, level);
    game.playMap(name);
}

void save(EditorHarness& game, const std::string& name)
{
    game.importExport->gui->setTextInputText("save_path", name);
    game.click(1720, 867.5f);
}

} // namespace

// A level twenty times the largest shipped one loads whole in play, carries the player on its
// ground at the far end, and comes back line for line from the editor's LOAD and SAVE.
TEST(LongLevel, PlaysWholeAndComesBackFromTheEditorLineForLine)
{
    const LevelContents level = long_level::contents();
    const Counts expected = countsOf(level);
    ASSERT_EQ(expected.ground, 3000u);
    {
        EditorHarness game("long-level-play");
        play(game, "long.txt", level);
        EXPECT_EQ(game.importExport->loadInfo, "Loaded");
        EXPECT_EQ(game.importExport->leftOutNotice, "");
        EXPECT_EQ(visibleText(*game.gui, "left_out"), "");
        EXPECT_TRUE(countsOf(game.importExport->collect()) == expected);
        EXPECT_EQ(game.physics->groundPointCount(), 3000);

        // Near the far end, over a hill: the player lands on the ground and walks right along it.
        const float x = long_level::length - 2500.0f;
        QM::Capsule* body = game.physics->getCapsule("player");
        body->body->SetTransform(QM::PhysicsWorld::positionToMetres(QM::Vec2(x, long_level::groundY(x) - 150.0f)), 0.0f);
        game.mouseAtDesign(1900, 500);
        game.ticks(90);
        const QM::Rect landed = game.player->getRect();
        EXPECT_NEAR(landed.y + landed.h, long_level::groundY(landed.x + landed.w / 2.0f), 15.0f);
        game.hold(ALLEGRO_KEY_D, true);
        game.ticks(120);
        game.hold(ALLEGRO_KEY_D, false);
        const QM::Rect walked = game.player->getRect();
        EXPECT_GT(walked.x, landed.x + 300.0f);
        EXPECT_NEAR(walked.y + walked.h, long_level::groundY(walked.x + walked.w / 2.0f), 15.0f);
        EXPECT_FALSE(game.levelLost);
        game.frame();
        game.stopLevel();
    }
    EditorHarness game("long-level-edit");
    writeLevel("Editor/Levels/long.txt", level);
    game.enterEditor();
    ASSERT_TRUE(game.importExport->panelVisible);
    game.loadMap("long.txt");
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out_info"), "");
    EXPECT_TRUE(countsOf(game.importExport->collect()) == expected);
    save(game, "long-copy.txt");
    EXPECT_EQ(game.importExport->saveInfo, "Saved");
    const std::vector<std::string> original = linesOf("Editor/Levels/long.txt");
    const std::vector<std::string> saved = linesOf("Editor/Levels/long-copy.txt");
    EXPECT_EQ(saved.size(), original.size());
    EXPECT_TRUE(saved == original);
    game.frame();
}

// A file that piles ground in one spot: what the limits leave out is named on the editor's panel
// (before anything can be saved) and in play, and goes when the map is cleared.
TEST(LongLevel, WhatAFileHeldPastTheLimitsIsNamedInTheEditorAndInPlay)
{
    LevelContents level = long_level::contents();
    SurfaceItem pile;
    for (int i = 0; i < 100; ++i)
        pile.points.emplace_back(i % 2 ? 5100.0f : 5400.0f, 300.0f + static_cast<float>(i % 3) * 20.0f);
    level.surfaces.push_back(pile);
    level.surfaceCount = static_cast<int>(level.surfaces.size());
    // Three moving discs each 0.6 of the limit of moving bodies' width over the long level's own
    // 100 bodies (some 7,200 px side by side): one fits, two are not built, in play and in the
    // editor's check alike.
    const float side = 0.6f * QM::PhysicsLimits::maxMovingWidth;
    for (int i = 0; i < 3; ++i)
        level.circles.push_back(CircleItem{long_level::prop(
            "Editor/Circles/Vokra/level1circle.png", QM::Vec2(40000.0f + 2.0f * side * static_cast<float>(i), -5000.0f),
            side)});
    const std::string cut = "35 ground points past the level limits; 2 moving discs: wider than " +
                            std::to_string(static_cast<int>(QM::PhysicsLimits::maxMovingWidth)) + " px in all";
    {
        EditorHarness game("long-level-cut-play");
        play(game, "cut.txt", level);
        EXPECT_EQ(visibleText(*game.gui, "left_out"), "Left out: " + cut);
        game.ticks(2);
        game.frame();
        game.stopLevel();
        EXPECT_EQ(visibleText(*game.gui, "left_out"), "");
    }
    EditorHarness game("long-level-cut-edit");
    writeLevel("Editor/Levels/cut.txt", level);
    game.enterEditor();
    game.loadMap("cut.txt");
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out_info"), "Left out:");
    // The editor builds no bodies and keeps every disc, but names the two that play leaves out.
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out"), cut);
    // It stays past the load message's 4 s, on the panel and back on it after another tab.
    game.ticks(300);
    game.clickTab(7);
    game.clickImportExport();
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out"), cut);
    game.frame();
    // NEW empties the map and the notice with it.
    game.click(1720, 207.5f);
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out"), "");
}

// What a person plausibly makes move along a level: 30 platforms of 1,500 x 60 px, 100 crates of
// 100 px and 30 drums of 120 px (some 62,800 px of bounding diameters), in place of the long
// level's own boxes and discs. Nothing is left out: play and test play build every body.
TEST(LongLevel, APlausibleLevelOfMovingBodiesBuildsWholeInPlayAndTestPlay)
{
    LevelContents level = long_level::contents();
    level.boxes.clear();
    level.circles.clear();
    float x = 2000.0f;
    const auto place = [&](float w, float h, bool round) {
        PropItem p = long_level::prop(round ? "Editor/Circles/Vokra/level1circle.png" : "Editor/Boxes/Vokra/block1.png",
                                      QM::Vec2(x, long_level::groundY(x + w / 2.0f) - h - 40.0f), w);
        p.rect.h = h;
        x += w + 500.0f;
        if (round)
            level.circles.push_back(CircleItem{p});
        else
            level.boxes.push_back(BoxItem{p});
    };
    for (int i = 0; i < 30; ++i)
        place(1500.0f, 60.0f, false);
    for (int i = 0; i < 100; ++i)
        place(100.0f, 100.0f, false);
    for (int i = 0; i < 30; ++i)
        place(120.0f, 120.0f, true);
    ASSERT_LT(x, long_level::length);
    const int bodies = 160;

    {
        EditorHarness game("moving-level-play");
        play(game, "moving.txt", level);
        EXPECT_EQ(game.importExport->leftOutNotice, "");
        EXPECT_EQ(visibleText(*game.gui, "left_out"), "");
        EXPECT_EQ(game.physics->bodyCount(), bodies);
        EXPECT_GT(game.physics->movingWidth(), 62000.0f);
        game.ticks(60);
        EXPECT_EQ(game.physics->bodyCount(), bodies);
        game.stopLevel();
    }
    EditorHarness game("moving-level-test-play");
    writeLevel("Editor/Levels/moving.txt", level);
    game.enterEditor();
    game.loadMap("moving.txt");
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out"), "");
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.physics->bodyCount(), bodies);
    EXPECT_EQ(visibleText(*game.gui, "test_left_out"), "");
    game.pressAndTick(ALLEGRO_KEY_SPACE);
}
