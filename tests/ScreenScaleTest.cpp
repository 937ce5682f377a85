#include <gtest/gtest.h>

#include "QMALengine/ScreenScale.h"

// Where a design rectangle lands on windows of the six programs' sizes, in whole px.
TEST(ScreenScale, DesignRectanglesLandOnWholeWindowPx)
{
    struct Case {
        int windowW, windowH;
        QM::Rect design;
        int x, y, w, h;
    };
    const Case cases[] = {
        {1920, 1080, QM::Rect(272.0f, 450.0f, 800.0f, 100.0f), 272, 450, 800, 100},
        {1280, 720, QM::Rect(272.0f, 450.0f, 800.0f, 100.0f), 181, 300, 533, 67},
        {1366, 768, QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f), 0, 0, 1366, 768},
        {1804, 1015, QM::Rect(76.0f, 75.0f, 270.0f, 40.0f), 71, 70, 254, 38},
        // Below one unit: no px, as a size cut toward zero; a sliver of one unit keeps one px.
        {1280, 720, QM::Rect(10.0f, 10.0f, 0.6f, 1.0f), 7, 7, 0, 1},
        {1280, 720, QM::Rect(10.0f, 10.0f, 1.2f, 1.0f), 7, 7, 1, 1},
    };
    for (const Case& c : cases) {
        const QM::ScreenScale::Pixels p = QM::ScreenScale(c.windowW, c.windowH).pixels(c.design);
        EXPECT_EQ(p.x, c.x) << c.windowW;
        EXPECT_EQ(p.y, c.y) << c.windowW;
        EXPECT_EQ(p.w, c.w) << c.windowW;
        EXPECT_EQ(p.h, c.h) << c.windowW;
    }
    // Text scales by the smaller of the two.
    EXPECT_FLOAT_EQ(QM::ScreenScale(1366, 768).text(), 768.0f / 1080.0f);
    EXPECT_TRUE(QM::ScreenScale(1920, 1080).isOneToOne());
    EXPECT_TRUE(QM::ScreenScale(0, 0).isOneToOne());
}
