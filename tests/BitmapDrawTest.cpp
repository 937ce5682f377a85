#include <gtest/gtest.h>

#include <string>

#include "BitmapStoreRig.h"
#include "MediaTestImages.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/RenderContext.h"

using media_test::blue;
using media_test::drawsAt;
using media_test::probe;
using media_test::red;
using media_test::Rgba;

namespace {

// Bitmaps drawn into the world and onto the screen: culling, mirroring, tint and turning.
using BitmapStore = testing_support::BitmapStoreRig;

TEST_F(BitmapStore, WorldDrawsAreCulledAgainstTheView)
{
    store.load(redPath, "img");
    struct Case {
        QM::Rect rect;
        bool drawn;
    };
    const Case cases[] = {
        {QM::Rect(1920, 0, 10, 10), true},     // touching the right edge
        {QM::Rect(1920.5f, 0, 10, 10), false}, // just beyond it
        {QM::Rect(-10, 500, 10, 10), true},    // touching the left edge
        {QM::Rect(-10.5f, 500, 10, 10), false},
        {QM::Rect(100, 1080, 10, 10), true},
        {QM::Rect(100, 1080.5f, 10, 10), false},
        {QM::Rect(1930, 0, -10, 10), true}, // mirrored: covers 1920 .. 1930
        {QM::Rect(1930.5f, 0, -10, 10), false},
    };
    for (const Case& c : cases) {
        const float px = c.rect.x + c.rect.w * 0.5f, py = c.rect.y + c.rect.h * 0.5f;
        context.noCulling = false;
        EXPECT_EQ(drawsAt(px, py, [&] { store.draw("img", c.rect); }), c.drawn) << c.rect.x << " " << c.rect.w;
        context.noCulling = true;
        EXPECT_TRUE(drawsAt(px, py, [&] { store.draw("img", c.rect); })) << "no culling " << c.rect.x;
    }
    // The camera moved: the same rectangle is culled by the view where it now is.
    context.noCulling = false;
    camera.x = 2000;
    EXPECT_FALSE(drawsAt(105, 105, [&] { store.draw("img", QM::Rect(100, 100, 10, 10)); }));
    EXPECT_TRUE(drawsAt(2005, 105, [&] { store.draw("img", QM::Rect(2000, 100, 10, 10)); }));
}

TEST_F(BitmapStore, NegativeWidthMirrorsWithinTheRectangle)
{
    store.load(lrPath, "lr");
    // Upright: red on the left, blue on the right; mirrored the other way round.
    EXPECT_EQ(probe(102, 105, [&] { store.draw("lr", QM::Rect(100, 100, 20, 10)); }), red);
    EXPECT_EQ(probe(117, 105, [&] { store.draw("lr", QM::Rect(100, 100, 20, 10)); }), blue);
    EXPECT_EQ(probe(102, 105, [&] { store.draw("lr", QM::Rect(120, 100, -20, 10)); }), blue);
    EXPECT_EQ(probe(117, 105, [&] { store.draw("lr", QM::Rect(120, 100, -20, 10)); }), red);
}

TEST_F(BitmapStore, TintedDrawsCentreAndTint)
{
    store.load(redPath, "img");
    const QM::Rect rect(50, 50, 20, 20);
    // Centred: covers 40 .. 60; top-left: 50 .. 70.
    EXPECT_TRUE(drawsAt(41, 41, [&] { store.drawTinted("img", rect, true, QM::Color::white()); }));
    EXPECT_FALSE(drawsAt(61, 61, [&] { store.drawTinted("img", rect, true, QM::Color::white()); }));
    EXPECT_FALSE(drawsAt(45, 45, [&] { store.drawTinted("img", rect, false, QM::Color::white()); }));
    EXPECT_TRUE(drawsAt(69, 69, [&] { store.drawTinted("img", rect, false, QM::Color::white()); }));
    // A black tint darkens the red to black.
    EXPECT_EQ(probe(50, 50, [&] { store.drawTinted("img", rect, true, QM::Color(0, 0, 0, 1)); }), (Rgba{0, 0, 0, 255}));
    // Culling is tested on the centred rectangle: centre at 1930 with width 20 touches the edge.
    EXPECT_TRUE(drawsAt(1925, 5, [&] { store.drawTinted("img", QM::Rect(1930, 5, 20, 20), true, QM::Color::white()); }));
    EXPECT_FALSE(drawsAt(1925, 5, [&] { store.drawTinted("img", QM::Rect(1930.5f, 5, 20, 20), true, QM::Color::white()); }));
}

TEST(RotatedBound, GrowsWithThePivotOffTheMiddleOfTheLongerSide)
{
    struct Case {
        float w, h;
        QM::Vec2 pivot;
        float s;
    };
    const Case cases[] = {
        {100, 50, QM::Vec2(0.5f, 0.5f), 87.5f}, {100, 50, QM::Vec2(0.0f, 0.5f), 137.5f},
        {100, 50, QM::Vec2(0.5f, 0.0f), 87.5f}, // the shorter side's pivot does not count
        {60, 60, QM::Vec2(0.0f, 0.5f), 67.5f},  // a square takes pivot.y
        {60, 60, QM::Vec2(0.5f, 0.0f), 97.5f},  {50, 100, QM::Vec2(0.5f, 1.0f), 137.5f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QM::BitmapManager::rotatedBound(c.w, c.h, c.pivot), c.s) << c.w << "x" << c.h;
}

TEST_F(BitmapStore, RotatedDrawsUseTheSquareBound)
{
    store.load(redPath, "img");
    auto at = [&](float cx, QM::Vec2 pivot, float w, float h) {
        return drawsAt(cx, 540, [&] { store.drawRotated("img", QM::Rect(cx, 540, w, h), pivot, QM::Color::white(), 0.0f); });
    };
    // The probe sits where the pivot lands: the picture is drawn there whenever it is drawn at all.
    EXPECT_TRUE(at(2007.5f, QM::Vec2(0.5f, 0.5f), 100, 50));
    EXPECT_FALSE(at(2008.0f, QM::Vec2(0.5f, 0.5f), 100, 50));
    EXPECT_TRUE(at(2057.5f, QM::Vec2(0.0f, 0.5f), 100, 50));
    EXPECT_FALSE(at(2058.0f, QM::Vec2(0.0f, 0.5f), 100, 50));
    context.noCulling = true;
    EXPECT_TRUE(at(2500.0f, QM::Vec2(0.5f, 0.5f), 100, 50));
}

TEST_F(BitmapStore, RotatedDrawPutsThePivotOnTheCentreAndTurnsAboutIt)
{
    store.load(lrPath, "lr"); // 20 x 10: red left, blue right
    // Pivot at the left edge's middle: the picture extends to the right of the point...
    EXPECT_EQ(probe(505, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), 0); }), red);
    EXPECT_EQ(probe(515, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), 0); }), blue);
    EXPECT_FALSE(drawsAt(495, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), 0); }));
    // ...and a quarter turn (clockwise on screen, y down) swings it below the point.
    const float quarter = 1.5707964f;
    EXPECT_EQ(probe(500, 515, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), quarter); }), blue);
    EXPECT_FALSE(drawsAt(515, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), quarter); }));
}

TEST_F(BitmapStore, ScreenDrawsMapDesignUnitsThroughTheCamera)
{
    store.load(redPath, "img");
    camera.x = 300;
    camera.y = 200;
    camera.viewWidth = 3840;
    camera.viewHeight = 2160;
    const QM::Rect world = QM::BitmapManager::designToWorld(context, QM::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(world, QM::Rect(300, 200, 3840, 2160));
    // Never culled, and lands over the whole view.
    EXPECT_TRUE(drawsAt(301, 201, [&] { store.drawScreen("img", QM::Rect(0, 0, 1920, 1080)); }));
    EXPECT_TRUE(drawsAt(4138, 2358, [&] { store.drawScreen("img", QM::Rect(0, 0, 1920, 1080)); }));
    EXPECT_FALSE(drawsAt(299, 199, [&] { store.drawScreen("img", QM::Rect(0, 0, 1920, 1080)); }));
    // A design rectangle {960, 540, 10, 10} at zoom 2 is the world square {2220, 1280, 20, 20}.
    EXPECT_TRUE(drawsAt(2239, 1299, [&] { store.drawScreenTinted("img", QM::Rect(960, 540, 10, 10), QM::Color::white()); }));
    EXPECT_FALSE(drawsAt(2241, 1301, [&] { store.drawScreenTinted("img", QM::Rect(960, 540, 10, 10), QM::Color::white()); }));
    // drawScreenAtDest uses the record's own place.
    *store.get("img")->destination = QM::Rect(0, 0, 10, 10);
    EXPECT_EQ(probe(310, 210, [&] { store.drawScreenAtDest("img", QM::Color(0, 0, 0, 1)); }), (Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(drawsAt(321, 221, [&] { store.drawScreenAtDest("img", QM::Color::white()); }));
}

} // namespace
