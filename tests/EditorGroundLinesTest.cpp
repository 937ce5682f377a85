#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Button.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/TextLabel.h"
#include "EditorHarness.h"
#include "FileText.h"
#include "level/Player.h"
#include "level/Surfaces.h"

namespace {

using testing_support::EditorHarness;
using testing_support::readFile;
using Points = std::vector<std::array<float, 2>>;

// The points of ground line n, first to last; empty when it does not exist.
Points line(EditorHarness& game, int n)
{
    Points points;
    const std::string key = Surfaces::keyOf(n);
    if (!game.physics->hasSurface(key))
        return points;
    const QM::Surface* s = game.physics->getSurface(key);
    points.push_back({s->segments.front()->x1, s->segments.front()->y1});
    for (const auto& segment : s->segments)
        points.push_back({segment->x2, segment->y2});
    return points;
}

// A click on a button of the ground-line panel, at its centre.
void clickPanel(EditorHarness& game, const std::string& key)
{
    const QM::Rect& r = *game.surfaces->gui->sprites.getRect(key);
    game.click(r.x + r.w / 2.0f, r.y + r.h / 2.0f);
}

// A click on a text input, then the name typed into it.
void typeName(EditorHarness& game, float x, float y, const std::string& name)
{
    game.click(x, y);
    for (char c : name)
        game.input->typed.push_back({0, static_cast<unsigned char>(c)});
    game.tick();
}

float playerX(EditorHarness& game) { return game.player->sprites->getRect("player")->x; }
float playerY(EditorHarness& game) { return game.player->sprites->getRect("player")->y; }

// At zoom 100 on the entry focus the editor shows the world 1:1 in design units; the clicks below
// are at multiples of 3, which the 1280 x 720 test window keeps exact.
TEST(EditorGroundLines, LinesDrawnOnTheTabAreSavedReadBackAndCarryThePlayer)
{
    EditorHarness game("editor-ground-lines");
    game.enterEditor();
    game.clickChangeRow();
    game.clickTab(GroundLinesTab);
    ASSERT_EQ(game.editorTab, GroundLinesTab);
    ASSERT_TRUE(game.surfaces->panelVisible);

    // Line 0: started at (600, 960), grown at its back, a bump trimmed off the back again.
    game.click(600, 960);
    game.click(1200, 960);
    game.click(1500, 960);
    game.click(1515, 900);
    EXPECT_EQ(line(game, 0), (Points{{550, 960}, {600, 960}, {1200, 960}, {1500, 960}, {1515, 900}}));
    clickPanel(game, "last");
    EXPECT_EQ(line(game, 0), (Points{{550, 960}, {600, 960}, {1200, 960}, {1500, 960}}));
    // Then at its front (R), a bump trimmed off the front, and the floor carried on to x 0.
    game.pressAndTick(ALLEGRO_KEY_R);
    game.click(51, 900);
    EXPECT_EQ(line(game, 0).front(), (std::array<float, 2>{51, 900}));
    clickPanel(game, "first");
    game.click(0, 960);
    const Points floor{{0, 960}, {550, 960}, {600, 960}, {1200, 960}, {1500, 960}};
    EXPECT_EQ(line(game, 0), floor);

    // Line 1 at the back again; line 2 drawn, removed with REMOVE, drawn afresh, removed with Delete.
    clickPanel(game, "next");
    clickPanel(game, "add");
    game.click(300, 600);
    game.click(450, 600);
    const Points ledge{{250, 600}, {300, 600}, {450, 600}};
    EXPECT_EQ(line(game, 1), ledge);
    clickPanel(game, "add");
    game.click(900, 300);
    clickPanel(game, "remove");
    EXPECT_EQ(line(game, 2), Points{});
    game.click(900, 300);
    EXPECT_EQ(line(game, 2), (Points{{850, 300}, {900, 300}}));
    game.pressAndTick(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(line(game, 2), Points{});
    EXPECT_EQ(game.surfaces->count, 2);
    game.frame();

    // Stepping through the lines brings the growing end of each one that exists into view.
    game.pressAndTick(ALLEGRO_KEY_Q);
    EXPECT_EQ(game.surfaces->current, 1);
    EXPECT_EQ(game.cameraFocus, (std::array<float, 2>{450, 600}));
    clickPanel(game, "left");
    EXPECT_EQ(game.surfaces->current, 0);
    EXPECT_EQ(game.cameraFocus, (std::array<float, 2>{1500, 960}));
    clickPanel(game, "right");
    game.pressAndTick(ALLEGRO_KEY_E);
    game.pressAndTick(ALLEGRO_KEY_E);
    EXPECT_EQ(game.surfaces->current, 2) << "E stops at the highest number";
    EXPECT_EQ(game.surfaces->gui->getButton("select")->text, "2");
    EXPECT_EQ(game.cameraFocus, (std::array<float, 2>{450, 600})) << "line 2 has no points to show";
    game.frame();

    // Saved under a typed name on the Import/Export tab.
    game.clickImportExport();
    typeName(game, 1770, 807.5f, "ground.txt");
    game.click(1720, 867.5f); // SAVE
    EXPECT_EQ(game.importExport->gui->getTextLabel("save_info")->text, "Saved");
    const std::string saved = readFile("Editor/Levels/ground.txt");
    EXPECT_NE(saved.find("SF 0.000000 960.000000 550.000000 960.000000 600.000000 960.000000 1200.000000 "
                         "960.000000 1500.000000 960.000000\r\nSF 250.000000 600.000000 300.000000 600.000000 "
                         "450.000000 600.000000\r\n"),
              std::string::npos)
        << saved;

    // NEW drops the lines (after asking), LOAD reads them back in file order.
    game.click(1720, 207.5f);
    EXPECT_EQ(game.questions, 1);
    EXPECT_TRUE(game.surfaces->noSurfaceExists());
    typeName(game, 1770, 447.5f, "ground.txt");
    game.click(1720, 567.5f); // LOAD
    EXPECT_EQ(game.importExport->gui->getTextLabel("load_info")->text, "Loaded");
    EXPECT_EQ(line(game, 0), floor);
    EXPECT_EQ(line(game, 1), ledge);
    EXPECT_EQ(game.surfaces->count, 2);

    // Played from the level select's LOAD: the player stands on the floor and walks along it.
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    ASSERT_EQ(game.screen, MainMenu);
    game.tick();
    game.click(672, 500); // Levels
    game.tick();
    ASSERT_EQ(game.screen, Levels);
    typeName(game, 1202, 675, "ground.txt");
    game.click(1152, 825); // LOAD
    ASSERT_EQ(game.screen, Ingame);
    EXPECT_EQ(line(game, 0), floor);
    game.ticks(60);
    const float standY = playerY(game);
    EXPECT_LT(standY, 960.0f);
    game.ticks(60);
    EXPECT_EQ(playerY(game), standY) << "settled on the floor";
    const float startX = playerX(game);
    game.hold(ALLEGRO_KEY_D, true);
    game.ticks(90);
    game.hold(ALLEGRO_KEY_D, false);
    EXPECT_GT(playerX(game), startX + 300.0f);
    EXPECT_NEAR(playerY(game), standY, 2.0f);
    EXPECT_FALSE(game.levelLost);
    EXPECT_EQ(game.player->health, 5);
}

} // namespace
