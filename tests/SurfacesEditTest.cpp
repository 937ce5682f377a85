#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "SurfacesEditRig.h"
#include "level/ImportExport.h"
#include "level/Surfaces.h"

namespace {

using testing_support::Points;
using SurfacesEditTest = testing_support::SurfacesEditRig;

TEST_F(SurfacesEditTest, TheBuiltPanelRestsWithNextPointChosenAndLineZeroCurrent)
{
    EXPECT_EQ(caption("select"), "0");
    EXPECT_EQ(caption("add"), "ADD");
    EXPECT_EQ(caption("prev"), "Previous point");
    EXPECT_FLOAT_EQ(alpha("next"), 1.0f);
    for (const char* key : {"add", "remove", "left", "right", "prev", "first", "last"})
        EXPECT_FLOAT_EQ(alpha(key), 0.7f) << key;
    // The standard panel's rows (centres in design units).
    const QM::Rect& last = *surfaces->gui->sprites.getRect("last");
    EXPECT_NEAR(last.x + last.w / 2.0f, 1720.0f, 0.01f);
    EXPECT_NEAR(last.y + last.h / 2.0f, 764.6428f, 0.01f);
    ASSERT_EQ(surfaces->separators.size(), 3u);
    EXPECT_NEAR(surfaces->separators[2], 514.2857f, 0.01f);
    EXPECT_TRUE(surfaces->panelVisible);
    surfaces->hidePanel();
    EXPECT_FALSE(surfaces->gui->sprites.get("first")->visible);
    EXPECT_FALSE(surfaces->panelVisible);
}

TEST_F(SurfacesEditTest, ClicksDrawALineAndExtendItAtTheChosenEnd)
{
    click(300, 400);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}}));
    click(500, 450);
    click(700, 300);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}, {500, 450}, {700, 300}}));

    // R: the front grows now, and the panel marks "Previous point".
    key(ALLEGRO_KEY_R);
    EXPECT_TRUE(surfaces->editFirst);
    click(100, 500);
    EXPECT_EQ(line(0), (Points{{100, 500}, {250, 400}, {300, 400}, {500, 450}, {700, 300}}));
    updates(20);
    EXPECT_FLOAT_EQ(alpha("prev"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("next"), 0.7f);

    // Back to the last point with R.
    key(ALLEGRO_KEY_R);
    click(800, 320);
    EXPECT_EQ(line(0).back(), (std::array<float, 2>{800, 320}));
    EXPECT_EQ(line(0).size(), 6u);
    EXPECT_EQ(line(1), Points{});
}

TEST_F(SurfacesEditTest, AFreshLineChosenAtItsFrontStartsRightOfTheMouse)
{
    clickButton("prev");
    EXPECT_TRUE(surfaces->editFirst);
    click(300, 400);
    EXPECT_EQ(line(0), (Points{{300, 400}, {350, 400}}));
}

TEST_F(SurfacesEditTest, AClickTwiceInOnePlaceAddsNoSegmentWithoutLength)
{
    click(300, 400);
    click(300, 400);
    click(300, 400);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}}));
    // The front as well: the first point is (250, 400).
    key(ALLEGRO_KEY_R);
    click(250, 400);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}}));
    // Every segment in the world has length.
    for (const auto& entry : physics->surfaces)
        for (const auto& segment : entry.second->segments)
            EXPECT_EQ(QM::PhysicsLimits::segmentProblem({segment->x1, segment->y1}, {segment->x2, segment->y2}), "");
}

// What a click's segment alone is refused for, on the edges of the world range (px) and of the
// least segment; a point not finite counts as out of range.
TEST(SurfacesSegmentRefusal, TheWorldRangeAndTheLeastSegmentLengthDecide)
{
    using R = Surfaces::Refusal;
    struct Case {
        QM::Vec2 a, b;
        R refusal;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float range = QM::PhysicsLimits::worldRange, least = QM::PhysicsLimits::minSegmentLength;
    const Case cases[] = {
        {{10, 10}, {10, 10}, R::tooClose},
        {{10, 10}, {10.3f, 10.3f}, R::tooClose},
        {{10, 10}, {10 + least * 0.99f, 10}, R::tooClose},
        {{10, 10}, {10 + least, 10}, R::none},
        {{10, 10}, {11, 10}, R::none},
        {{-range, 0}, {range, 0}, R::none},
        {{0, -range}, {0, range}, R::none},
        {{0, 0}, {range * 1.0001f, 0}, R::beyondRange},
        {{0, -range * 1.0001f}, {0, 0}, R::beyondRange},
        // Beyond the range even when the two ends lie on one spot.
        {{2 * range, 0}, {2 * range, 0}, R::beyondRange},
        {{0, 0}, {std::nanf(""), 0}, R::beyondRange},
        {{inf, 0}, {0, 0}, R::beyondRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Surfaces::segmentRefusal(c.a, c.b), c.refusal) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST_F(SurfacesEditTest, ClicksOverThePanelOrTheTopBarMakeNoPoint)
{
    click(1100, 400); // side panel (design x 1650)
    click(300, 40);   // top bar (design y 60)
    EXPECT_TRUE(surfaces->noSurfaceExists());
    click(300, 400);
    click(1100, 300);
    EXPECT_EQ(line(0).size(), 2u);
}

TEST_F(SurfacesEditTest, RemoveFirstAndLastTrimOneSegmentButNeverTheLast)
{
    click(300, 400);
    click(500, 400);
    click(700, 400);
    clickButton("last");
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}, {500, 400}}));
    clickButton("first");
    EXPECT_EQ(line(0), (Points{{300, 400}, {500, 400}}));
    clickButton("first");
    clickButton("last");
    EXPECT_EQ(line(0), (Points{{300, 400}, {500, 400}}));
}

TEST_F(SurfacesEditTest, HoveringRemoveLastMarksItUntilTheMouseIsBackInTheView)
{
    click(300, 400);
    const QM::Rect& r = *surfaces->gui->sprites.getRect("last");
    mouseAt(static_cast<int>((r.x + r.w / 2.0f) * static_cast<float>(display->windowWidth) / 1920.0f),
            static_cast<int>((r.y + r.h / 2.0f) * static_cast<float>(display->windowHeight) / 1080.0f));
    update();
    EXPECT_TRUE(surfaces->hoverLast);
    mouseAt(300, 300);
    update();
    EXPECT_FALSE(surfaces->hoverLast);
    updates(20);
    EXPECT_FLOAT_EQ(alpha("last"), 0.7f);
}

TEST_F(SurfacesEditTest, DeleteAndRemoveTakeTheWholeLineAndTheNumberStays)
{
    click(300, 400);
    click(500, 400);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(line(0), Points{});
    EXPECT_EQ(surfaces->current, 0);
    // The next click starts the line afresh under the same number.
    click(600, 300);
    EXPECT_EQ(line(0), (Points{{550, 300}, {600, 300}}));
    clickButton("remove");
    EXPECT_TRUE(surfaces->noSurfaceExists());
    clickButton("remove"); // nothing left to remove
    EXPECT_TRUE(surfaces->noSurfaceExists());

    // Delete and a click in one update leave a fresh one-segment line.
    click(300, 400);
    click(500, 400);
    input->keyPressed[ALLEGRO_KEY_DELETE] = true;
    click(200, 200);
    EXPECT_EQ(line(0), (Points{{150, 200}, {200, 200}}));
}

TEST_F(SurfacesEditTest, QAndEStepThroughTheLinesAndCentreOnTheGrowingEnd)
{
    click(300, 400); // line 0
    click(400, 410);
    clickButton("add");
    EXPECT_EQ(caption("select"), "1");
    EXPECT_EQ(surfaces->current, 1);
    click(600, 200); // line 1
    clickButton("add");
    clickButton("add");
    EXPECT_EQ(surfaces->count, 3);
    EXPECT_EQ(caption("select"), "3");
    EXPECT_EQ(line(2), Points{});

    // E at the top changes nothing.
    key(ALLEGRO_KEY_E);
    EXPECT_EQ(surfaces->current, 3);
    focus = {960.0f, 540.0f};
    key(ALLEGRO_KEY_Q); // onto line 2, which has no points: the view stays
    EXPECT_EQ(surfaces->current, 2);
    EXPECT_EQ(focus, (std::array<float, 2>{960.0f, 540.0f}));
    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(caption("select"), "1");
    EXPECT_EQ(focus, (std::array<float, 2>{600.0f, 200.0f}));
    clickButton("left");
    EXPECT_EQ(surfaces->current, 0);
    EXPECT_EQ(focus, (std::array<float, 2>{400.0f, 410.0f}));
    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(surfaces->current, 0);
    EXPECT_EQ(caption("select"), "0");

    // C centres on the growing end, the front once R chose it.
    focus = {0.0f, 0.0f};
    key(ALLEGRO_KEY_R);
    key(ALLEGRO_KEY_C);
    EXPECT_EQ(focus, (std::array<float, 2>{250.0f, 400.0f}));

    // E and a click in one update: the click acts on the newly chosen line.
    clickButton("right");
    EXPECT_EQ(surfaces->current, 1);
    input->keyPressed[ALLEGRO_KEY_E] = true;
    click(100, 100);
    EXPECT_EQ(line(2), (Points{{100, 100}, {150, 100}}));
    EXPECT_EQ(line(1), (Points{{550, 200}, {600, 200}}));
}

TEST_F(SurfacesEditTest, ClearingTheMapShowsLineZeroAndTheLastPointChosenAgain)
{
    click(300, 400);
    clickButton("add");
    clickButton("prev");
    surfaces->clear();
    EXPECT_TRUE(surfaces->noSurfaceExists());
    EXPECT_EQ(surfaces->count, 0);
    EXPECT_EQ(caption("select"), "0");
    EXPECT_FLOAT_EQ(alpha("next"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("prev"), 0.7f);
}

} // namespace
