#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/TextLabel.h"
#include "EditorHarness.h"
#include "GuiTestRig.h"
#include "actors/Enemies.h"
#include "level/ImportExport.h"
#include "level/LeftOutNotice.h"

// What a level file holds that play cannot build (a value past what the physics takes, moving
// bodies past their width together) is named with its reason in the editor's Import/Export panel
// after LOAD, in test play and in play, the same words in all three.

namespace {

using testing_support::drawnPixels;
using testing_support::EditorHarness;
using testing_support::visibleText;

const std::string boxPicture = "Editor/Boxes/Vokra/block1.png";
const std::string discPicture = "Editor/Circles/Vokra/level1circle.png";

// One floor, the player on it and the gate far to the right.
const std::string cleanLevel = "PLY 300 800\nCAM -700 -700 3700 1900\nFE 2000\nG 3000 775\nSF -700 950 4000 950\n";

std::string width() { return std::to_string(static_cast<long long>(QM::PhysicsLimits::maxMovingWidth)); }

// Moving boxes whose diagonals are each 0.6 of the moving width allowed in all: the first is
// built, the others are not, whatever the bound is.
std::string wideBoxes(int n)
{
    const float side = 0.6f * QM::PhysicsLimits::maxMovingWidth / std::sqrt(2.0f);
    std::string lines;
    for (int i = 0; i < n; ++i)
        lines += "B " + boxPicture + " 1 " + std::to_string(100000 + 60000 * i) + " -200000 " +
                 std::to_string(side) + " " + std::to_string(side) + " 0 1 0.5 0 -1\n";
    return lines;
}

// Every reason at once, as a file from anyone may hold it.
std::string faultyLevel()
{
    return cleanLevel +
           // A ground point 0.2 px from the one before it.
           "SF 0 700 100 700 100.2 700 200 700\n"
           // A moving box at X = 1,500,000 px, another of density 5,000,000.
           "B " + boxPicture + " 1 1500000 500 100 100 0 1 0.5 0 -1\n"
           "B " + boxPicture + " 1 600 500 100 100 0 5000000 0.5 0 -1\n" +
           wideBoxes(3) +
           // A moving disc of friction -1.
           "C " + discPicture + " 1 800 500 100 100 0 1 -1 0 -1\n";
}

std::string faultyList()
{
    return "1 ground point: too close together or beyond the world range; 2 moving boxes: wider than " + width() +
           " px in all; 1 box: beyond the world range; 1 box, 1 disc: density or friction out of range";
}

void writeMap(EditorHarness& game, const std::string& name, const std::string& text)
{
    std::ofstream(game.dataDir + "/Editor/Levels/" + name, std::ios::binary | std::ios::trunc) << text;
}

// The notice as the panel shows it: its heading and its list, one after the other.
std::string panelText(EditorHarness& game)
{
    const std::string heading = visibleText(*game.importExport->gui, "left_out_info");
    const std::string list = visibleText(*game.importExport->gui, "left_out");
    return heading.empty() && list.empty() ? std::string() : heading + " " + list;
}

} // namespace

// The heading fits what is named: count bounds alone keep their heading, other reasons get "Left
// out:" with the count bounds named as such.
TEST(LeftOutNotice, TheHeadingFitsTheReasons)
{
    struct Case {
        std::vector<std::string> counts, reasons;
        const char* line;
    };
    const std::vector<Case> cases = {
        {{}, {}, ""},
        {{"44 boxes", "6 ground points"}, {}, "Left out, past the level limits: 44 boxes, 6 ground points"},
        {{}, {"1 box: beyond the world range"}, "Left out: 1 box: beyond the world range"},
        {{"44 boxes"},
         {"1 box: beyond the world range", "2 discs: density or friction out of range"},
         "Left out: 44 boxes past the level limits; 1 box: beyond the world range; 2 discs: density or friction "
         "out of range"},
        // Kinds with the same reason share it.
        {{},
         {"1 box: density or friction out of range", "3 moving boxes: wider than 9 px in all",
          "2 discs: density or friction out of range"},
         "Left out: 1 box, 2 discs: density or friction out of range; 3 moving boxes: wider than 9 px in all"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeftOutNotice::make(c.counts, c.reasons).line(), c.line);
}

// The check without a run agrees with what the physics world refuses when it builds the bodies, for
// every reason: the moving width summed over the boxes first, then the discs; fixed bodies add no
// width and take no material.
TEST(LeftOutNotice, TheCheckWithoutARunRefusesWhatThePhysicsWorldRefuses)
{
    const float most = QM::PhysicsLimits::maxMovingWidth;
    const auto item = [](QM::Rect rect, bool moving, float density, float friction) {
        PropItem p;
        p.path = "x.png";
        p.isDynamic = moving;
        p.rect = rect;
        p.density = density;
        p.friction = friction;
        return p;
    };
    LevelContents level;
    const float side = 0.4f * most / std::sqrt(2.0f); // a diagonal of 0.4 of the bound
    level.boxes = {BoxItem{item(QM::Rect(0, 0, side, side), true, 1, 0.5f)},
                   BoxItem{item(QM::Rect(1500000, 0, 10, 10), false, 0, 0)},
                   BoxItem{item(QM::Rect(0, 0, 0, 10), true, 1, 0.5f)},
                   BoxItem{item(QM::Rect(50000, 0, side, side), true, 1, 0.5f)},
                   BoxItem{item(QM::Rect(0, 0, 10, 10), false, 5e6f, -1)},
                   BoxItem{item(QM::Rect(0, 0, 10, 10), true, 5e6f, 0.5f)}};
    // 0.8 of the bound is taken: a disc of 0.3 is refused, one of 0.1 fits, a fixed one of any
    // width too.
    level.circles = {CircleItem{item(QM::Rect(0, 0, 0.3f * most, 0.3f * most), true, 1, 0.5f)},
                     CircleItem{item(QM::Rect(0, 0, 0.1f * most, 0.1f * most), true, 1, 0.5f)},
                     CircleItem{item(QM::Rect(0, 0, most, most), false, 1, 0.5f)},
                     CircleItem{item(QM::Rect(0, 0, 10, 10), true, 1, -1)}};
    const LeftOutNotice::BodyCheck check = LeftOutNotice::checkBodies(level);

    QM::RenderContext renderContext(nullptr, nullptr);
    QM::PhysicsWorld physics(QM::Vec2(0, 10), &renderContext);
    int key = 0;
    testing::internal::CaptureStdout();
    for (const BoxItem& b : level.boxes) {
        const QM::Rect& r = b.prop.rect;
        const QM::Vec2 half(r.w * 0.5f, r.h * 0.5f), centre(r.x + half.x, r.y + half.y);
        if (b.prop.isDynamic)
            physics.createDynamicSquare(centre, half, 0, false, std::to_string(key++), b.prop.density, b.prop.friction);
        else
            physics.createStaticSquare(centre, half, 0, std::to_string(key++));
    }
    for (const CircleItem& c : level.circles) {
        const QM::Rect& r = c.prop.rect;
        const QM::Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
        if (c.prop.isDynamic)
            physics.createDynamicCircle(centre, r.w * 0.5f, 0, false, std::to_string(key++), c.prop.density,
                                        c.prop.friction);
        else
            physics.createStaticCircle(centre, r.w * 0.5f, 0, std::to_string(key++));
    }
    testing::internal::GetCapturedStdout();

    const auto expectSame = [](const QM::PhysicsWorld::BodiesLeftOut& a, const QM::PhysicsWorld::BodiesLeftOut& b,
                               std::vector<int> expected) {
        EXPECT_EQ((std::vector<int>{a.noArea, a.beyondRange, a.material, a.pastCount, a.pastWidth}), expected);
        EXPECT_EQ((std::vector<int>{b.noArea, b.beyondRange, b.material, b.pastCount, b.pastWidth}), expected);
    };
    expectSame(check.boxes, physics.squaresLeftOut, {1, 1, 1, 0, 0});
    expectSame(check.discs, physics.circlesLeftOut, {0, 0, 1, 0, 1});
    EXPECT_EQ(physics.bodyCount(), 5);
    physics.clearSquares();
    EXPECT_EQ(physics.squaresLeftOut.total(), 0);
    EXPECT_EQ(physics.circlesLeftOut.total(), 2);
}

// The file with every reason: the panel after LOAD, test play and play name each with its reason,
// in the same words; a clean level shows none of it.
TEST(LeftOutNamed, EachReasonIsNamedInThePanelInTestPlayAndInPlay)
{
    EditorHarness game("left-out-named");
    writeMap(game, "faulty.txt", faultyLevel());
    writeMap(game, "clean.txt", cleanLevel + wideBoxes(1));
    const std::string line = "Left out: " + faultyList();

    game.enterEditor();
    game.loadMap("faulty.txt");
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out_info"), "Left out:");
    EXPECT_EQ(visibleText(*game.importExport->gui, "left_out"), faultyList());
    // The file is read as it was: every box and disc stays in the map, to be mended.
    EXPECT_EQ(game.importExport->collect().boxes.size(), 5u);
    EXPECT_EQ(game.importExport->collect().circles.size(), 1u);

    // Test play names the same while it runs, again after R, and never after it ends.
    EXPECT_EQ(visibleText(*game.gui, "test_left_out"), "");
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(visibleText(*game.gui, "test_left_out"), line);
    game.frame();
    game.pressAndTick(ALLEGRO_KEY_R);
    EXPECT_EQ(visibleText(*game.gui, "test_left_out"), line);
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_NE(game.editorTab, RunTab);
    EXPECT_EQ(visibleText(*game.gui, "test_left_out"), "");
    // Back on the panel the notice stands as LOAD left it.
    EXPECT_EQ(panelText(game), line);

    game.loadMap("clean.txt");
    ASSERT_EQ(game.importExport->loadInfo, "Loaded");
    EXPECT_EQ(panelText(game), "");
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(visibleText(*game.gui, "test_left_out"), "");
    game.pressAndTick(ALLEGRO_KEY_SPACE);

    game.playMap("faulty.txt");
    EXPECT_EQ(visibleText(*game.gui, "left_out"), line);
    game.ticks(2);
    game.frame();
    game.stopLevel();
    EXPECT_EQ(visibleText(*game.gui, "left_out"), "");
    game.playMap("clean.txt");
    EXPECT_EQ(visibleText(*game.gui, "left_out"), "");
    game.stopLevel();
}

namespace {

// Within the label's text layer (design space): how many pixels of the bare frame show the notice's
// colour (255, 153, 51), how many of those the covered frame keeps, and how many others it changed.
struct Cover {
    int text = 0, textKept = 0, changed = 0;
};

Cover compare(EditorHarness& game, const QM::Rect& label, const std::vector<unsigned char>& bare,
              const std::vector<unsigned char>& covered)
{
    const int ww = game.display->windowWidth, wh = game.display->windowHeight;
    const int x0 = static_cast<int>(label.x * static_cast<float>(ww) / 1920.0f);
    const int x1 = static_cast<int>((label.x + label.w) * static_cast<float>(ww) / 1920.0f);
    const int y0 = static_cast<int>(label.y * static_cast<float>(wh) / 1080.0f);
    const int y1 = static_cast<int>((label.y + label.h) * static_cast<float>(wh) / 1080.0f);
    const auto orange = [](const std::vector<unsigned char>& p, std::size_t at) {
        return std::abs(p[at] - 255) <= 2 && std::abs(p[at + 1] - 153) <= 2 && std::abs(p[at + 2] - 51) <= 2;
    };
    Cover c;
    for (int y = std::max(0, y0); y < std::min(wh, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(ww, x1); ++x) {
            const std::size_t i = static_cast<std::size_t>((y * ww + x) * 4);
            if (orange(bare, i)) {
                ++c.text;
                if (orange(covered, i))
                    ++c.textKept;
            } else if (covered[i] != bare[i] || covered[i + 1] != bare[i + 1] || covered[i + 2] != bare[i + 2]) {
                ++c.changed;
            }
        }
    }
    return c;
}

// The label's middle in the world as the view stands, and its text layer in the design space.
QM::Vec2 labelInWorld(EditorHarness& game, const std::string& key, QM::Rect& label)
{
    label = *game.gui->bitmaps.get(key + "_tl_t")->destination;
    return QM::Vec2(game.camera->x + (label.x + label.w * 0.5f) * game.camera->viewWidth / 1920.0f,
                    game.camera->y + (label.y + label.h * 0.5f) * game.camera->viewHeight / 1080.0f);
}

std::string cameraAt(QM::Vec2 at) { return "E " + std::to_string(at.x) + " " + std::to_string(at.y) + " 0 0 10\n"; }

const std::string heavyBox = "B " + boxPicture + " 1 600 500 100 100 0 5000000 0.5 0 -1\n";

} // namespace

// A camera placed right under the notice, and the effect of its shot there, lie under it: every
// pixel of the notice's text stays as it is over an empty view. run starts the map in play or in
// test play, stop ends it; key is the notice's label.
static void expectNoticeOverCamera(EditorHarness& game, const std::string& key,
                            const std::function<void(const std::string&)>& run, const std::function<void()>& stop)
{
    writeMap(game, "plain.txt", cleanLevel + heavyBox);
    run("plain.txt");
    game.ticks(2);
    ASSERT_FALSE(visibleText(*game.gui, key).empty());
    QM::Rect label;
    const QM::Vec2 at = labelInWorld(game, key, label);
    const QM::Vec2 view(game.camera->x, game.camera->y);
    const std::vector<unsigned char> bare = drawnPixels(game);
    stop();

    writeMap(game, "covered.txt", cleanLevel + heavyBox + cameraAt(at));
    run("covered.txt");
    game.ticks(2);
    ASSERT_EQ(game.enemies->records.size(), 1u);
    ASSERT_NEAR(game.camera->x, view.x, 0.5f);
    ASSERT_NEAR(game.camera->y, view.y, 0.5f);
    game.animations->play("shot", QM::Rect(at.x, at.y, 300.0f, 300.0f), true, QM::Vec2(0.5f, 0.5f), 3.0, 0.0f);
    const Cover c = compare(game, label, bare, drawnPixels(game));
    // The notice's 18 px letters are 12 px on the tests' 1280 x 720 window: some 60 of their px
    // are the whole colour.
    EXPECT_GT(c.text, 40);
    EXPECT_GT(c.changed, 100) << "the camera and its effect lie under the notice";
    EXPECT_EQ(c.textKept, c.text);
    stop();
}

TEST(LeftOutNamed, PlaysNoticeDrawsOverTheLevelsObjects)
{
    EditorHarness game("left-out-above");
    expectNoticeOverCamera(
        game, "left_out", [&](const std::string& name) { game.playMap(name); }, [&] { game.stopLevel(); });
}

// Test play's notice alike, at the top of the editor's view.
TEST(LeftOutNamed, TestPlaysNoticeDrawsOverTheLevelsObjects)
{
    EditorHarness game("left-out-above-test-play");
    game.enterEditor();
    expectNoticeOverCamera(
        game, "test_left_out",
        [&](const std::string& name) {
            game.loadMap(name);
            game.pressAndTick(ALLEGRO_KEY_SPACE);
        },
        [&] { game.pressAndTick(ALLEGRO_KEY_SPACE); });
}
