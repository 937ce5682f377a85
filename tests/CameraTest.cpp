/*
 * Checks the camera's clamping into bounds, its scaling from design units and window pixels to
 * world positions, and the render context's culling against the view. Each test builds a Camera
 * without a window, whose default view spans 1920 x 1080, as the clamp and cull numbers show.
 */
#include <gtest/gtest.h>

#include "QMALengine/Camera.h"
#include "QMALengine/RenderContext.h"

namespace {

TEST(Camera, ClampsTheViewIntoItsBounds)
{
    struct Case {
        QM::Rect bounds;
        float x, y;
        float expectedX, expectedY;
    };
    // In the first case y 1500 clamps to 2000 - 1080 = 920 and x -50 to 0. A 1000 wide area gives
    // x = (1000 - 1920) / 2 = -460; a 500 high one gives y = (500 - 1080) / 2 = -290.
    const Case cases[] = {
        {{0, 0, 3000, 2000}, -50, 1500, 0, 920},
        // A narrow area is centred in the wider view.
        {{0, 0, 1000, 2000}, 300, 0, -460, 0},
        {{0, 0, 3000, 500}, 0, 300, 0, -290},
        {{100, 100, 4000, 4000}, 500, 600, 500, 600},
    };
    for (const Case& c : cases) {
        QM::Camera camera(nullptr);
        camera.x = c.x;
        camera.y = c.y;
        // Going through setBounds, not assigning bounds directly, is what makes apply clamp; the
        // next test shows the other way.
        camera.setBounds(c.bounds);
        camera.apply();
        EXPECT_FLOAT_EQ(camera.x, c.expectedX);
        EXPECT_FLOAT_EQ(camera.y, c.expectedY);
    }
}

TEST(Camera, BoundsOffLeaveTheViewAlone)
{
    QM::Camera camera(nullptr);
    // Bounds assigned directly leave clamping off, so apply keeps x at -5000.
    camera.bounds = QM::Rect(0, 0, 100, 100);
    camera.x = -5000;
    camera.apply();
    EXPECT_FLOAT_EQ(camera.x, -5000);
}

TEST(Camera, DesignUnitsScaleWithTheView)
{
    QM::Camera camera(nullptr);
    camera.viewWidth = 3840;
    camera.viewHeight = 2160;
    camera.x = 100;
    camera.y = 50;
    // Design 1920 x 1080 maps onto a 3840 x 2160 view, a factor of 2; designToWorld also adds the
    // camera position, so y 540 becomes 50 + 1080.
    EXPECT_FLOAT_EQ(camera.designToView(QM::Vec2(1920, 1080)).x, 3840);
    EXPECT_FLOAT_EQ(camera.designToView(QM::Vec2(1920, 1080)).y, 2160);
    EXPECT_FLOAT_EQ(camera.designToView(QM::Vec2(960, 540)).x, 1920);
    EXPECT_FLOAT_EQ(camera.designToWorld(QM::Vec2(960, 540)).y, 50 + 1080);
}

// The view is stretched over the whole window, whatever the window's size.
TEST(Camera, WindowPointsAsWorldPositions)
{
    struct Case {
        int windowWidth, windowHeight;
        QM::Vec2 point, world;
    };
    // A 1280 wide window over a 2880 wide view scales by 2.25: 640 gives 1440, 180 gives 405 and
    // -64 gives -144. A 1920 wide window scales by 1.5.
    const Case cases[] = {
        {1280, 720, {0, 0}, {100, -50}},
        {1280, 720, {1280, 720}, {100 + 2880, -50 + 1620}},
        {1280, 720, {640, 180}, {100 + 1440, -50 + 405}},
        {1920, 1080, {960, 1080}, {100 + 1440, -50 + 1620}},
        {1280, 720, {-64, 800}, {100 - 144, -50 + 1800}}, // outside the window: beyond the view
    };
    QM::Camera camera(nullptr);
    camera.x = 100;
    camera.y = -50;
    camera.viewWidth = 2880;
    camera.viewHeight = 1620;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << " in " << c.windowWidth);
        const QM::Vec2 world = camera.windowToWorld(c.point, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(world.x, c.world.x);
        EXPECT_FLOAT_EQ(world.y, c.world.y);
    }
}

TEST(RenderContext, CullsAgainstTheViewTouchingCounts)
{
    QM::Camera camera(nullptr);
    QM::RenderContext context(nullptr, &camera);
    // A line from (100, 100) to (200, 100): box centre (150, 100), half sizes (50, 0).
    struct Case {
        float viewX;
        bool visible;
    };
    const Case cases[] = {{0.0f, true}, {200.0f, true}, {200.5f, false}, {-1920.0f, false}, {-1820.0f, true}};
    for (const Case& c : cases) {
        camera.x = c.viewX;
        EXPECT_EQ(context.isVisible(150, 100, 50, 0), c.visible) << c.viewX;
    }
    camera.x = 100000;
    // noCulling makes any box visible, even with the view far away.
    context.noCulling = true;
    EXPECT_TRUE(context.isVisible(0, 0, 1, 1));
}

} // namespace
