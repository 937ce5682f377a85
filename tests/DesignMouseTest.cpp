/*
 * Checks how window mouse positions become 1920 x 1080 design-space positions, and when such a
 * position counts as over a rectangle. fromWindow scales each axis by the design side over the
 * window side. The first tests therefore use the window sizes that placeWindow picks for every
 * display preset, plus hand-picked sizes, while isOver is probed at each edge and with NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QMALengine/DesignMouse.h"
#include "QMALengine/DisplayPreset.h"

namespace {

using QM::DesignMouse;
using QM::Rect;
using QM::Vec2;

TEST(DesignMouse, WindowCornersAndCentreMapOntoTheDesignSpaceInEveryPreset)
{
    struct Desktop {
        int width;
        int height;
    };
    const QM::DisplayPreset presets[] = {
        QM::DisplayPreset::Window1920x1080, QM::DisplayPreset::Window1600x900, QM::DisplayPreset::Window1366x768,
        QM::DisplayPreset::Window1280x720,  QM::DisplayPreset::Fullscreen,     QM::DisplayPreset::FullscreenWindow,
    };
    // Each preset is placed on desktops of differing size and shape, so the mapping is checked on
    // every window size these give.
    const Desktop desktops[] = {{1920, 1080}, {2560, 1440}, {1280, 1024}, {1366, 768}};
    for (QM::DisplayPreset preset : presets) {
        for (const Desktop& d : desktops) {
            const QM::WindowPlacement w = QM::placeWindow(preset, d.width, d.height, d.width, d.height);
            SCOPED_TRACE(testing::Message() << "window " << w.width << " x " << w.height);
            const Vec2 origin = DesignMouse::fromWindow(0.0f, 0.0f, w.width, w.height);
            EXPECT_EQ(origin.x, 0.0f);
            EXPECT_EQ(origin.y, 0.0f);
            const Vec2 far = DesignMouse::fromWindow(static_cast<float>(w.width), static_cast<float>(w.height),
                                                     w.width, w.height);
            EXPECT_FLOAT_EQ(far.x, 1920.0f);
            EXPECT_FLOAT_EQ(far.y, 1080.0f);
            const Vec2 middle = DesignMouse::fromWindow(static_cast<float>(w.width) * 0.5f,
                                                        static_cast<float>(w.height) * 0.5f, w.width, w.height);
            EXPECT_FLOAT_EQ(middle.x, 960.0f);
            EXPECT_FLOAT_EQ(middle.y, 540.0f);
        }
    }
}

TEST(DesignMouse, ScalesEachAxisByItsOwnWindowSide)
{
    // The 1920 x 1080 preset shrunk onto a 1920 x 1080 desktop: 1804 x 1015.
    const Vec2 m = DesignMouse::fromWindow(451.0f, 203.0f, 1804, 1015);
    // 451 / 1804 is 0.25 of the width, so x becomes 0.25 x 1920 = 480; 203 / 1015 is 0.2 of the
    // height, so y becomes 0.2 x 1080 = 216.
    EXPECT_FLOAT_EQ(m.x, 480.0f);
    EXPECT_FLOAT_EQ(m.y, 216.0f);
    // Half the width and a quarter of the height of a 1280 x 720 window give 960 and 270.
    const Vec2 small = DesignMouse::fromWindow(640.0f, 180.0f, 1280, 720);
    EXPECT_FLOAT_EQ(small.x, 960.0f);
    EXPECT_FLOAT_EQ(small.y, 270.0f);
}

TEST(DesignMouse, ButtonAreaIncludesOneUnitLeftAndAboveAndBothFarEdges)
{
    // A button 800 x 100 centred at (672, 500): x 272 to 1072, y 450 to 550.
    const Rect r(272.0f, 450.0f, 800.0f, 100.0f);
    struct Case {
        float x;
        float y;
        bool over;
    };
    // The accepted area is x 271 to 1072 and y 449 to 550, both ends included, so each edge is
    // probed at its last accepted value and just past it.
    const Case cases[] = {
        {271.0f, 500.0f, true},   {270.99f, 500.0f, false}, {1072.0f, 500.0f, true},  {1072.01f, 500.0f, false},
        {672.0f, 449.0f, true},   {672.0f, 448.99f, false}, {672.0f, 550.0f, true},   {672.0f, 550.01f, false},
        {271.0f, 449.0f, true},   {1072.0f, 550.0f, true},  {672.0f, 500.0f, true},   {0.0f, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesignMouse::isOver(r, Vec2(c.x, c.y)), c.over) << c.x << ", " << c.y;
}

TEST(DesignMouse, NaNIsNeverOver)
{
    // Every comparison with NaN is false, so a NaN coordinate in either the mouse or the rectangle
    // must fail the area test.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Rect r(0.0f, 0.0f, 1920.0f, 1080.0f);
    EXPECT_FALSE(DesignMouse::isOver(r, Vec2(nan, 10.0f)));
    EXPECT_FALSE(DesignMouse::isOver(r, Vec2(10.0f, nan)));
    EXPECT_FALSE(DesignMouse::isOver(Rect(nan, 0.0f, 10.0f, 10.0f), Vec2(5.0f, 5.0f)));
    // No window size to divide by: the mapped mouse hits nothing.
    EXPECT_FALSE(DesignMouse::isOver(r, DesignMouse::fromWindow(0.0f, 0.0f, 0, 0)));
}

} // namespace
