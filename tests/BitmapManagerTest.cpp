/*
 * Exercises the bitmap store and the batch store against image files written to a scratch
 * directory. The BitmapStore fixture builds a store on a window-less camera and context.
 * BatchStore needs a real test window, because a batch ends up drawn to its backbuffer. The record
 * tests check rectangles, paths, replacement logging, fatal errors, deep copies and shared pixels.
 * The draw tests use probe, which returns a pixel's colour, and drawsAt, which reports whether
 * anything landed at a point. With them they check culling, mirroring, tint, rotation and the
 * mapping from design units to world units. The batch tests check that begin and end switch the
 * draw target and the culling flag as a pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MediaTestImages.h"
#include "QMALengine/BatchManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using media_test::bytes;
using media_test::drawsAt;
using media_test::probe;
using media_test::rgb;
using media_test::Rgba;

namespace {

// Full-alpha reference colours in the byte form that bytes() and probe() return, matching the
// fills that writeImage puts into the files.
const Rgba red{255, 0, 0, 255};
const Rgba green{0, 255, 0, 255};
const Rgba blue{0, 0, 255, 255};

// A store over a camera at {0, 0, 1920, 1080}, without a window, and a few pictures on disk:
// "red" 40 x 20 solid, "split" 300 x 600 red with a green band at y 500..600 and a blue right half
// in the top part, "lr" 20 x 10 red left half and blue right half.
class BitmapStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allegro is started first, ahead of every image write and load the tests make.
        testing_support::startAllegro();
        dir = testing_support::makeScratchDir("bitmaps");
        redPath = media_test::writeImage(dir + "/red.png", 40, 20, rgb(255, 0, 0));
        greenPath = media_test::writeImage(dir + "/green.png", 30, 10, rgb(0, 255, 0));
        // In split.png the blue rectangle covers x 150..300 of rows 0..500 and the green band
        // covers all of rows 500..600, so a region cut at y 500 shows green only.
        splitPath = media_test::writeImage(dir + "/split.png", 300, 600, rgb(255, 0, 0),
                                           {{QM::Rect(150, 0, 150, 500), rgb(0, 0, 255)},
                                            {QM::Rect(0, 500, 300, 100), rgb(0, 255, 0)}});
        // lr.png gets blue over x 10..20, so an upright draw is red on its left half and blue on
        // its right, which makes mirroring and turning visible to a probe.
        lrPath = media_test::writeImage(dir + "/lr.png", 20, 10, rgb(255, 0, 0), {{QM::Rect(10, 0, 10, 10), rgb(0, 0, 255)}});
    }

    // Declared in dependency order: the context points at the camera and the store points at the
    // context. Members are destroyed in reverse order, so the store goes first and never outlives
    // what it points to.
    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::BitmapManager store{&context};
    std::string dir, redPath, greenPath, splitPath, lrPath;
};

TEST_F(BitmapStore, LoadSetsRectanglesAndPathAndReloadRewritesOnce)
{
    // A fresh load covers the whole image: source and destination are both the 40 x 20 file
    // rectangle at the origin, and no clean copy is made.
    QM::Bitmap* first = store.load(redPath, "img");
    EXPECT_EQ(*first->source, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(*first->destination, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(first->path, redPath);
    EXPECT_EQ(first->cleanCopy, nullptr);

    // Loading onto a taken key logs exactly one "rewrote" line and keeps a single record. The
    // width of 30 and the green pixel prove the new file was decoded rather than the old record
    // kept.
    testing::internal::CaptureStdout();
    QM::Bitmap* second = store.load(greenPath, "img");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"img\" rewrote\n");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    EXPECT_EQ(store.get("img"), second);
    EXPECT_EQ(second->path, greenPath);
    EXPECT_EQ(al_get_bitmap_width(second->image), 30);
    EXPECT_EQ(bytes(al_get_pixel(second->image, 5, 5)), green);
}

TEST_F(BitmapStore, MissingFileAndMissingKeysAreFatal)
{
    const std::string missing = dir + "/nothing.png";
    // Each loader fails fatally on a missing path and leaves nothing behind, so the map stays
    // empty.
    EXPECT_FATAL(store.load(missing, "a"), "Bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_FATAL(store.loadAt(missing, QM::Rect(1, 2, 3, 4), "a"),
                 "Bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_FATAL(store.loadRegion(missing, QM::Rect(1, 2, 3, 4), "a"),
                 "Bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_EQ(store.bitmaps.size(), 0u);

    // Stored under "Img", so the lookup of "img" below fails: keys compare case-sensitively.
    store.load(redPath, "Img");
    EXPECT_FATAL(store.get("img"), "Bitmap key \"img\" not found"); // keys are case-sensitive
    // Every key-based call, from the copies to each draw variant, fails the same fatal way on an
    // absent key rather than drawing nothing.
    EXPECT_FATAL(store.cloneByKey("x"), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.add("x", "y"), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.draw("x", QM::Rect(0, 0, 1, 1)), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.drawTinted("x", QM::Rect(0, 0, 1, 1), true, QM::Color::white()), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.drawScreen("x", QM::Rect(0, 0, 1, 1)), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.drawScreenAtDest("x", QM::Color::white()), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.drawScreenTinted("x", QM::Rect(0, 0, 1, 1), QM::Color::white()), "Bitmap key \"x\" not found");
    EXPECT_FATAL(store.drawRotated("x", QM::Rect(0, 0, 1, 1), QM::Vec2(0.5f, 0.5f), QM::Color::white(), 0.0f),
                 "Bitmap key \"x\" not found");
}

TEST_F(BitmapStore, ReplacingWithAMissingFileDropsTheOldRecordFirst)
{
    store.load(redPath, "img");
    const std::string missing = dir + "/nothing.png";
    // The log order shows that the old record is dropped, with its "rewrote" line, before the new
    // file is tried. A failed replacement therefore leaves the key empty instead of keeping the
    // old picture.
    testing::internal::CaptureStdout();
    EXPECT_FATAL(store.load(missing, "img"), "Bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "INFO: Bitmap with key \"img\" rewrote\nERROR: Bitmap path \"" + missing +
                  "\" not found or initialization failed\n");
    EXPECT_EQ(store.bitmaps.size(), 0u);
}

TEST_F(BitmapStore, DestroyingAMissingKeyOnlyLogs)
{
    store.load(redPath, "img");
    store.destroy("img");
    testing::internal::CaptureStdout();
    // A second destroy of the same key logs and returns; unlike get or draw on a missing key, it
    // is not fatal.
    store.destroy("img");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"img\" not found to destroy\n");
    EXPECT_EQ(store.bitmaps.size(), 0u);
}

TEST_F(BitmapStore, CreateCutsThePixelSizeButKeepsTheFloatRectangles)
{
    // The pixel size is cut toward zero, so 10.9 x 5.2 gives a 10 x 5 image, while both rectangles
    // keep the float values and the path gets the fixed marker string.
    QM::Bitmap* made = store.create(QM::Rect(0, 0, 10.9f, 5.2f), "made");
    EXPECT_EQ(al_get_bitmap_width(made->image), 10);
    EXPECT_EQ(al_get_bitmap_height(made->image), 5);
    EXPECT_EQ(*made->source, QM::Rect(0, 0, 10.9f, 5.2f));
    EXPECT_EQ(*made->destination, QM::Rect(0, 0, 10.9f, 5.2f));
    EXPECT_EQ(made->path, "RuntimeCreatedBitmap");

    testing::internal::CaptureStdout();
    // Remaking at {7, 8, 4, 3}: the destination keeps the position, while the source sits at the
    // origin with the same size.
    QM::Bitmap* again = store.create(QM::Rect(7, 8, 4, 3), "made");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"made\" rewrote\n");
    EXPECT_EQ(*again->destination, QM::Rect(7, 8, 4, 3));
    EXPECT_EQ(*again->source, QM::Rect(0, 0, 4, 3));
}

TEST_F(BitmapStore, LoadAtAndLoadRegionSetTheirRectangles)
{
    // loadAt keeps the whole file as the source and takes the given destination as is, even though
    // its size, 70 x 80, differs from the file's 40 x 20.
    QM::Bitmap* at = store.loadAt(redPath, QM::Rect(5, 6, 70, 80), "at");
    EXPECT_EQ(*at->source, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(*at->destination, QM::Rect(5, 6, 70, 80));

    // loadRegion takes the given rectangle as the source and places a same-sized destination at
    // the origin, so {0, 500, 300, 100} becomes the destination {0, 0, 300, 100}.
    QM::Bitmap* region = store.loadRegion(splitPath, QM::Rect(0, 500, 300, 100), "region");
    EXPECT_EQ(*region->source, QM::Rect(0, 500, 300, 100));
    EXPECT_EQ(*region->destination, QM::Rect(0, 0, 300, 100));
    // Drawn at its own place, only the green band shows: left and right ends, top and bottom rows.
    for (float x : {2.0f, 150.0f, 297.0f})
        for (float y : {1.0f, 50.0f, 98.0f})
            EXPECT_EQ(probe(x, y, [&] { store.draw("region", *region->destination); }), green) << x << ", " << y;
    // y 101 is past the 100-pixel height of the destination, so nothing is drawn there. The green
    // found at x 297 also shows that the blue right half of the top part was not picked up.
    EXPECT_FALSE(drawsAt(150, 101, [&] { store.draw("region", *region->destination); }));
}

TEST_F(BitmapStore, CopiesAreDeepAndOwnedByTheirHolder)
{
    QM::Bitmap* original = store.load(redPath, "img");
    // cloneByKey hands back an owned copy without adding it to the store, so the count stays at 1.
    // Its image and source rectangle are new objects holding equal values.
    std::unique_ptr<QM::Bitmap> copy = store.cloneByKey("img");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    ASSERT_NE(copy->image, nullptr);
    EXPECT_NE(copy->image, original->image);
    EXPECT_NE(copy->source.get(), original->source.get());
    EXPECT_EQ(*copy->source, *original->source);
    EXPECT_EQ(copy->path, original->path);

    // A stamp on the copy does not reach the stored picture.
    al_set_target_bitmap(copy->image);
    // Clearing the copy to blue leaves the stored image red, which shows the pixels were
    // duplicated, not aliased.
    al_clear_to_color(al_map_rgb(0, 0, 255));
    EXPECT_EQ(bytes(al_get_pixel(original->image, 3, 3)), red);

    // add stores a copy under a new key, and that copy keeps its red pixels after the source key
    // is destroyed.
    QM::Bitmap* added = store.add("img", "img2");
    store.destroy("img");
    EXPECT_EQ(bytes(al_get_pixel(added->image, 3, 3)), red);
    EXPECT_EQ(store.get("img2"), added);

    // add onto its own key: a fresh copy replaces the record.
    testing::internal::CaptureStdout();
    // Copying a key onto itself replaces the record with one log line, yet the pixels stay red, so
    // the copy must be taken before the old record is dropped.
    QM::Bitmap* refreshed = store.add("img2", "img2");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"img2\" rewrote\n");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    EXPECT_NE(refreshed->image, nullptr);
    EXPECT_EQ(bytes(al_get_pixel(refreshed->image, 3, 3)), red);
}

TEST_F(BitmapStore, SharesShowTheSamePixelsWithRectanglesOfTheirOwnAndOutliveTheOriginal)
{
    QM::Bitmap* original = store.load(redPath, "img");
    // A share points at the same image, marks both records as shared, has no clean copy and is not
    // inserted into the store.
    std::unique_ptr<QM::Bitmap> share = store.shareByKey("img");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    EXPECT_EQ(share->image, original->image);
    EXPECT_TRUE(original->isShared());
    EXPECT_TRUE(share->isShared());
    EXPECT_EQ(share->path, redPath);
    EXPECT_EQ(share->cleanCopy, nullptr);
    EXPECT_EQ(*share->source, *original->source);
    // Writing through the share's rectangles leaves the original's unchanged, so each share owns
    // its own source and destination.
    share->source->w = 10.0f;
    share->destination->x = 500.0f;
    EXPECT_EQ(*original->source, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(*original->destination, QM::Rect(0, 0, 40, 20));

    // A share whose image was swapped for one of its own frees only that one.
    std::unique_ptr<QM::Bitmap> restamped = store.shareByKey("img");
    // The share's image is replaced by a new 4 x 4 bitmap. Resetting that share frees only this
    // bitmap, as the later reads of the original pixels through the other share show.
    restamped->image = al_create_bitmap(4, 4);
    restamped.reset();

    store.destroy("img");
    // After the stored record is destroyed, the share still reads red: the pixels live as long as
    // any holder of sharedImage does.
    EXPECT_EQ(bytes(al_get_pixel(share->image, 3, 3)), red);
    // The weak_ptr observes the shared pixels without holding them, so expired() turning true
    // after the last share is reset shows the image is released at that point.
    const std::weak_ptr<ALLEGRO_BITMAP> pixels = share->sharedImage;
    EXPECT_FALSE(pixels.expired());
    share.reset();
    EXPECT_TRUE(pixels.expired());
}

TEST_F(BitmapStore, SharingByPathDecodesAFileOnceWhileARecordHoldsIt)
{
    // Two shares by path of one file get the same image, and nothing enters the store; their
    // rectangles cover the whole 300 x 600 file.
    std::unique_ptr<QM::Bitmap> a = store.share(splitPath);
    std::unique_ptr<QM::Bitmap> b = store.share(splitPath);
    EXPECT_TRUE(store.bitmaps.empty());
    EXPECT_EQ(a->image, b->image);
    EXPECT_EQ(*a->source, QM::Rect(0, 0, 300, 600));
    EXPECT_EQ(*a->destination, QM::Rect(0, 0, 300, 600));
    EXPECT_EQ(a->path, splitPath);
    // A different path gives a different image, so the reuse is keyed by path.
    std::unique_ptr<QM::Bitmap> other = store.share(redPath);
    EXPECT_NE(other->image, a->image);

    // While held, the file is not read again; once every record is gone it is.
    media_test::writeImage(splitPath, 300, 600, media_test::rgb(0, 255, 0));
    // The file was overwritten with green while a and b hold it, yet c gets the same image, still
    // red at (10, 10): the decoded image is reused, not read again.
    std::unique_ptr<QM::Bitmap> c = store.share(splitPath);
    EXPECT_EQ(c->image, a->image);
    EXPECT_EQ(bytes(al_get_pixel(c->image, 10, 10)), red);
    a.reset();
    b.reset();
    c.reset();
    // With every holder of the split image reset, sharing the path decodes the file again and sees
    // the green rewrite.
    std::unique_ptr<QM::Bitmap> fresh = store.share(splitPath);
    EXPECT_EQ(bytes(al_get_pixel(fresh->image, 10, 10)), green);

    const std::string missing = dir + "/none.png";
    // A missing path fails fatally, just as it does for the loaders.
    EXPECT_FATAL(store.share(missing), "Bitmap path \"" + missing + "\" not found or initialization failed");
}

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
        // The probe sits at the rectangle's centre, px = x + w/2. For {1930, 0, -10, 10} that
        // gives 1925, inside the span 1920..1930 that the mirrored rectangle covers.
        const float px = c.rect.x + c.rect.w * 0.5f, py = c.rect.y + c.rect.h * 0.5f;
        // Each case runs twice. With culling on, the outcome depends on the view edge: touching
        // counts as visible, and half a pixel beyond does not. With noCulling every case is drawn.
        context.noCulling = false;
        EXPECT_EQ(drawsAt(px, py, [&] { store.draw("img", c.rect); }), c.drawn) << c.rect.x << " " << c.rect.w;
        context.noCulling = true;
        EXPECT_TRUE(drawsAt(px, py, [&] { store.draw("img", c.rect); })) << "no culling " << c.rect.x;
    }
    // The camera moved: the same rectangle is culled by the view where it now is.
    context.noCulling = false;
    // With camera.x at 2000 the view spans x 2000..3920, so the rectangle at x 100 is culled and
    // the one at 2000 touches the left edge and is drawn.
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
    // A negative width mirrors the picture inside the span it covers: {120, 100, -20, 10} occupies
    // x 100..120 like the upright one, with blue now on the left.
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
    // Moving the centre by half a pixel to 1930.5 puts the left edge at 1920.5, beyond the view,
    // so nothing is drawn.
    EXPECT_FALSE(drawsAt(1925, 5, [&] { store.drawTinted("img", QM::Rect(1930.5f, 5, 20, 20), true, QM::Color::white()); }));
}

TEST(RotatedBound, GrowsWithThePivotOffTheMiddleOfTheLongerSide)
{
    struct Case {
        float w, h;
        QM::Vec2 pivot;
        float s;
    };
    // The cases show the pivot on the longer side adding to the bound. For 100 x 50, moving
    // pivot.x from 0.5 to 0 raises 87.5 to 137.5, that is by half the longer side. For the 60 x 60
    // square, moving pivot.y from 0.5 to 0 raises 67.5 to 97.5, that is by 30.
    const Case cases[] = {
        {100, 50, QM::Vec2(0.5f, 0.5f), 87.5f}, {100, 50, QM::Vec2(0.0f, 0.5f), 137.5f},
        {100, 50, QM::Vec2(0.5f, 0.0f), 87.5f}, // the shorter side's pivot does not count
        {60, 60, QM::Vec2(0.0f, 0.5f), 67.5f},  // a square takes pivot.y
        {60, 60, QM::Vec2(0.5f, 0.0f), 97.5f},  {50, 100, QM::Vec2(0.5f, 1.0f), 137.5f},
    };
    // EXPECT_EQ compares the floats exactly, so each result must match bit for bit; every expected
    // value here is exactly representable as a float.
    for (const Case& c : cases)
        EXPECT_EQ(QM::BitmapManager::rotatedBound(c.w, c.h, c.pivot), c.s) << c.w << "x" << c.h;
}

TEST_F(BitmapStore, RotatedDrawsUseTheSquareBound)
{
    store.load(redPath, "img");
    auto at = [&](float cx, QM::Vec2 pivot, float w, float h) {
        // The rectangle's x, y is where the pivot lands, so the probe at (cx, 540) sees the
        // picture whenever the draw is not culled.
        return drawsAt(cx, 540, [&] { store.drawRotated("img", QM::Rect(cx, 540, w, h), pivot, QM::Color::white(), 0.0f); });
    };
    // The probe sits where the pivot lands: the picture is drawn there whenever it is drawn at all.
    EXPECT_TRUE(at(2007.5f, QM::Vec2(0.5f, 0.5f), 100, 50));
    // With the centre pivot the bound for 100 x 50 is 87.5. At cx 2007.5 the draw reaches back to
    // 1920 and touches the view edge; at 2008 it stops at 1920.5 and is culled.
    EXPECT_FALSE(at(2008.0f, QM::Vec2(0.5f, 0.5f), 100, 50));
    EXPECT_TRUE(at(2057.5f, QM::Vec2(0.0f, 0.5f), 100, 50));
    // A left-edge pivot grows the bound to 137.5: 2057.5 - 137.5 = 1920, so that draw happens,
    // while the one at 2058 does not.
    EXPECT_FALSE(at(2058.0f, QM::Vec2(0.0f, 0.5f), 100, 50));
    context.noCulling = true;
    // With culling off, a draw at 2500, well past the bound, still lands.
    EXPECT_TRUE(at(2500.0f, QM::Vec2(0.5f, 0.5f), 100, 50));
}

TEST_F(BitmapStore, RotatedDrawPutsThePivotOnTheCentreAndTurnsAboutIt)
{
    store.load(lrPath, "lr"); // 20 x 10: red left, blue right
    // Pivot at the left edge's middle: the picture extends to the right of the point...
    EXPECT_EQ(probe(505, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), 0); }), red);
    EXPECT_EQ(probe(515, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), 0); }), blue);
    // x 495 lies left of the pivot point, where an unturned picture with pivot.x 0 leaves nothing.
    EXPECT_FALSE(drawsAt(495, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), 0); }));
    // ...and a quarter turn (clockwise on screen, y down) swings it below the point.
    const float quarter = 1.5707964f;
    // After the turn the picture runs downward from the point. The probe 15 pixels below it hits
    // the blue far half, and 15 pixels to the right is empty.
    EXPECT_EQ(probe(500, 515, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), quarter); }), blue);
    EXPECT_FALSE(drawsAt(515, 500, [&] { store.drawRotated("lr", QM::Rect(500, 500, 20, 10), QM::Vec2(0, 0.5f), QM::Color::white(), quarter); }));
}

TEST_F(BitmapStore, ScreenDrawsMapDesignUnitsThroughTheCamera)
{
    store.load(redPath, "img");
    // A camera at (300, 200) with a 3840 x 2160 view is zoom 2 against the 1920 x 1080 design
    // size, so design coordinates scale by 2 and shift by the camera position.
    camera.x = 300;
    camera.y = 200;
    camera.viewWidth = 3840;
    camera.viewHeight = 2160;
    const QM::Rect world = QM::BitmapManager::designToWorld(context, QM::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(world, QM::Rect(300, 200, 3840, 2160));
    // Never culled, and lands over the whole view.
    EXPECT_TRUE(drawsAt(301, 201, [&] { store.drawScreen("img", QM::Rect(0, 0, 1920, 1080)); }));
    // The full design rectangle maps to x 300..4140 and y 200..2360, so (4138, 2358) is inside and
    // (299, 199) falls just outside it.
    EXPECT_TRUE(drawsAt(4138, 2358, [&] { store.drawScreen("img", QM::Rect(0, 0, 1920, 1080)); }));
    EXPECT_FALSE(drawsAt(299, 199, [&] { store.drawScreen("img", QM::Rect(0, 0, 1920, 1080)); }));
    // A design rectangle {960, 540, 10, 10} at zoom 2 is the world square {2220, 1280, 20, 20}.
    EXPECT_TRUE(drawsAt(2239, 1299, [&] { store.drawScreenTinted("img", QM::Rect(960, 540, 10, 10), QM::Color::white()); }));
    // The world square ends at 2220 + 20 = 2240 and 1280 + 20 = 1300, so (2239, 1299) is covered
    // and (2241, 1301) lies past it.
    EXPECT_FALSE(drawsAt(2241, 1301, [&] { store.drawScreenTinted("img", QM::Rect(960, 540, 10, 10), QM::Color::white()); }));
    // drawScreenAtDest uses the record's own place.
    *store.get("img")->destination = QM::Rect(0, 0, 10, 10);
    // The destination {0, 0, 10, 10} in design units maps to the world rectangle {300, 200, 20,
    // 20}. (310, 210) is inside it and takes the black tint, while (321, 221) is outside.
    EXPECT_EQ(probe(310, 210, [&] { store.drawScreenAtDest("img", QM::Color(0, 0, 0, 1)); }), (Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(drawsAt(321, 221, [&] { store.drawScreenAtDest("img", QM::Color::white()); }));
}

// Batches draw into the window's backbuffer at the end, so they need the test window.
class BatchStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is made and targeted first, because the camera and the context take the
        // display and batch draws end on its backbuffer. The members are pointers so they can be
        // built after the window exists.
        display = testing_support::testDisplay();
        al_set_target_backbuffer(display->display);
        camera = std::make_unique<QM::Camera>(display);
        context = std::make_unique<QM::RenderContext>(display, camera.get());
        dir = testing_support::makeScratchDir("batches");
        redPath = media_test::writeImage(dir + "/red.png", 40, 20, rgb(255, 0, 0));
    }

    QM::Display* display = nullptr;
    std::unique_ptr<QM::Camera> camera;
    std::unique_ptr<QM::RenderContext> context;
    std::string dir, redPath;
};

TEST_F(BatchStore, CreateRemakeGetAndDestroy)
{
    // As with create on the bitmap store, the pixel size is cut to 64 x 32 while the source keeps
    // the float size.
    QM::BatchManager batches(context.get());
    batches.create(QM::Rect(0, 0, 64.7f, 32.2f), "bg");
    QM::Bitmap* batch = batches.get("bg");
    EXPECT_EQ(al_get_bitmap_width(batch->image), 64);
    EXPECT_EQ(al_get_bitmap_height(batch->image), 32);
    EXPECT_EQ(*batch->source, QM::Rect(0, 0, 64.7f, 32.2f));
    EXPECT_EQ(batch->path, "RuntimCreatedBitmap");

    // A second create on the same key logs "remade". Destroying it twice logs only once, for the
    // miss, and is not fatal, but get, begin and draw on the removed key are.
    testing::internal::CaptureStdout();
    batches.create(QM::Rect(0, 0, 16, 16), "bg");
    batches.destroy("bg");
    batches.destroy("bg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "INFO: Batch with key \"bg\" remade\nINFO: Batch with key \"bg\" not found to destroy\n");
    EXPECT_FATAL(batches.get("bg"), "Batch key \"bg\" not found");
    EXPECT_FATAL(batches.begin("bg"), "Batch key \"bg\" not found");
    EXPECT_FATAL(batches.draw("bg"), "Batch key \"bg\" not found");
}

TEST_F(BatchStore, ComposedOnceWithoutCullingAndDrawnOverTheWindowAtAnyZoom)
{
    QM::BitmapManager bitmaps(context.get());
    QM::BatchManager batches(context.get());
    bitmaps.load(redPath, "img");
    batches.create(QM::Rect(0, 0, 1920, 1080), "menu_bg");

    // The camera looks far away: world draws into the batch are still made, in its own pixels.
    camera->x = 50000;
    // The camera is applied looking 50000 units away, where an ordinary world draw would be
    // culled; inside the batch the draw must still land.
    camera->apply();
    // begin turns culling off and retargets drawing to the batch image. end, below, must undo
    // both, restoring culling and the backbuffer as the target.
    batches.begin("menu_bg");
    EXPECT_TRUE(context->noCulling);
    EXPECT_EQ(al_get_target_bitmap(), batches.get("menu_bg")->image);
    al_clear_to_color(al_map_rgb(0, 0, 255));
    // The draw at {100, 100, 200, 100} lands on the batch's own pixels 100..300 by 100..200
    // despite the camera: (150, 150) reads red and (50, 50) keeps the blue clear.
    bitmaps.draw("img", QM::Rect(100, 100, 200, 100));
    batches.end();
    EXPECT_FALSE(context->noCulling);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display->display));
    ALLEGRO_BITMAP* image = batches.get("menu_bg")->image;
    EXPECT_EQ(bytes(al_get_pixel(image, 150, 150)), red);
    EXPECT_EQ(bytes(al_get_pixel(image, 50, 50)), blue);

    // Zoomed out to twice the view: the batch still covers the whole window.
    camera->x = 0;
    camera->viewWidth = 3840;
    camera->viewHeight = 2160;
    // The view is widened to twice the design size, which zooms out by 2, before the batch is
    // drawn.
    camera->apply();
    // Cleared to black, so any blue in the corners can only come from the batch draw.
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // The batch is drawn over the whole window whatever the zoom, so the pixels one in from each
    // corner are blue.
    batches.draw("menu_bg");
    ALLEGRO_BITMAP* back = al_get_backbuffer(display->display);
    const int ww = al_get_bitmap_width(back), wh = al_get_bitmap_height(back);
    // The backbuffer is read under a read-only lock that is released after the checks. The red
    // check scales design point (150, 150) to window pixels with integer division, which keeps it
    // inside the patch spanning design 100..300 by 100..200.
    al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    EXPECT_EQ(bytes(al_get_pixel(back, 1, 1)), blue);
    EXPECT_EQ(bytes(al_get_pixel(back, ww - 2, wh - 2)), blue);
    // The red patch at design {100, 100, 200, 100} in a 1280 x 720 window: window px {66.7, 66.7, 133, 67}.
    EXPECT_EQ(bytes(al_get_pixel(back, ww * 150 / 1920, wh * 150 / 1080)), red);
    al_unlock_bitmap(back);
}

} // namespace
