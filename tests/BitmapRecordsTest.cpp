/*
 * Checks the bitmap store's record handling on the BitmapStoreRig fixture: loading by file, by
 * region and at a position, replacing and destroying keys, and fatal errors on missing paths and
 * keys. It also covers deep copies owned by the caller and shares that reuse decoded pixels. Each
 * test drives the store through its public calls and reads the results back through the records'
 * rectangles, paths and image pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BitmapStoreRig.h"
#include "MediaTestImages.h"
#include "QMALengine/BitmapManager.h"
#include "TestSupport.h"

using media_test::bytes;
using media_test::drawsAt;
using media_test::green;
using media_test::probe;
using media_test::red;

namespace {

// The bitmap store's records: loading, keys, copies and shares.
using BitmapStore = testing_support::BitmapStoreRig;

TEST_F(BitmapStore, LoadSetsRectanglesAndPathAndReloadRewritesOnce)
{
    // A first load sets source and destination to the whole 40 x 20 file at the origin and makes
    // no clean copy.
    QM::Bitmap* first = store.load(redPath, "img");
    EXPECT_EQ(*first->source, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(*first->destination, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(first->path, redPath);
    EXPECT_EQ(first->cleanCopy, nullptr);

    testing::internal::CaptureStdout();
    // A reload onto the same key logs one "rewrote" line, keeps one record and holds the newly
    // decoded green file, 30 pixels wide.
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
    EXPECT_FATAL(store.load(missing, "a"), "Bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_FATAL(store.loadAt(missing, QM::Rect(1, 2, 3, 4), "a"),
                 "Bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_FATAL(store.loadRegion(missing, QM::Rect(1, 2, 3, 4), "a"),
                 "Bitmap path \"" + missing + "\" not found or initialization failed");
    // No failed loader leaves a record behind.
    EXPECT_EQ(store.bitmaps.size(), 0u);

    store.load(redPath, "Img");
    // Keys compare case-sensitively, and the copy and draw calls below are fatal on a missing key,
    // not silent.
    EXPECT_FATAL(store.get("img"), "Bitmap key \"img\" not found"); // keys are case-sensitive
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
    testing::internal::CaptureStdout();
    // The "rewrote" line comes before the error, so the old record is gone before the file is
    // tried and the key ends up empty.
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
    // Destroying an absent key only logs.
    store.destroy("img");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"img\" not found to destroy\n");
    EXPECT_EQ(store.bitmaps.size(), 0u);
}

TEST_F(BitmapStore, CreateCutsThePixelSizeButKeepsTheFloatRectangles)
{
    // The image size is truncated from 10.9 x 5.2 to 10 x 5, while both rectangles keep their
    // float values.
    QM::Bitmap* made = store.create(QM::Rect(0, 0, 10.9f, 5.2f), "made");
    EXPECT_EQ(al_get_bitmap_width(made->image), 10);
    EXPECT_EQ(al_get_bitmap_height(made->image), 5);
    EXPECT_EQ(*made->source, QM::Rect(0, 0, 10.9f, 5.2f));
    EXPECT_EQ(*made->destination, QM::Rect(0, 0, 10.9f, 5.2f));
    EXPECT_EQ(made->path, "RuntimeCreatedBitmap");

    testing::internal::CaptureStdout();
    // On a remake the destination keeps its position {7, 8}, while the source sits at the origin.
    QM::Bitmap* again = store.create(QM::Rect(7, 8, 4, 3), "made");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"made\" rewrote\n");
    EXPECT_EQ(*again->destination, QM::Rect(7, 8, 4, 3));
    EXPECT_EQ(*again->source, QM::Rect(0, 0, 4, 3));
}

TEST_F(BitmapStore, LoadAtAndLoadRegionSetTheirRectangles)
{
    QM::Bitmap* at = store.loadAt(redPath, QM::Rect(5, 6, 70, 80), "at");
    EXPECT_EQ(*at->source, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(*at->destination, QM::Rect(5, 6, 70, 80));

    // The source is the green band of split.png and the destination has the same size at the
    // origin. Drawing it therefore covers x 0..300, y 0..100 in green only, and y 101 stays empty.
    QM::Bitmap* region = store.loadRegion(splitPath, QM::Rect(0, 500, 300, 100), "region");
    EXPECT_EQ(*region->source, QM::Rect(0, 500, 300, 100));
    EXPECT_EQ(*region->destination, QM::Rect(0, 0, 300, 100));
    // Drawn at its own place, only the green band shows: left and right ends, top and bottom rows.
    for (float x : {2.0f, 150.0f, 297.0f})
        for (float y : {1.0f, 50.0f, 98.0f})
            EXPECT_EQ(probe(x, y, [&] { store.draw("region", *region->destination); }), green) << x << ", " << y;
    EXPECT_FALSE(drawsAt(150, 101, [&] { store.draw("region", *region->destination); }));
}

TEST_F(BitmapStore, CopiesAreDeepAndOwnedByTheirHolder)
{
    QM::Bitmap* original = store.load(redPath, "img");
    // The clone is owned by the caller, not stored, and has its own image and rectangle objects
    // holding equal values.
    std::unique_ptr<QM::Bitmap> copy = store.cloneByKey("img");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    ASSERT_NE(copy->image, nullptr);
    EXPECT_NE(copy->image, original->image);
    EXPECT_NE(copy->source.get(), original->source.get());
    EXPECT_EQ(*copy->source, *original->source);
    EXPECT_EQ(copy->path, original->path);

    // A stamp on the copy does not reach the stored picture.
    al_set_target_bitmap(copy->image);
    // Clearing the clone to blue leaves the original red.
    al_clear_to_color(al_map_rgb(0, 0, 255));
    EXPECT_EQ(bytes(al_get_pixel(original->image, 3, 3)), red);

    QM::Bitmap* added = store.add("img", "img2");
    store.destroy("img");
    EXPECT_EQ(bytes(al_get_pixel(added->image, 3, 3)), red);
    EXPECT_EQ(store.get("img2"), added);

    // add onto its own key: a fresh copy replaces the record.
    testing::internal::CaptureStdout();
    // Adding a key onto itself replaces the record with one log line yet stays red, so the copy is
    // made before the old record goes.
    QM::Bitmap* refreshed = store.add("img2", "img2");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Bitmap with key \"img2\" rewrote\n");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    EXPECT_NE(refreshed->image, nullptr);
    EXPECT_EQ(bytes(al_get_pixel(refreshed->image, 3, 3)), red);
}

TEST_F(BitmapStore, SharesShowTheSamePixelsWithRectanglesOfTheirOwnAndOutliveTheOriginal)
{
    QM::Bitmap* original = store.load(redPath, "img");
    // A share reuses the image, marks both records as shared, is not stored and gets rectangles of
    // its own.
    std::unique_ptr<QM::Bitmap> share = store.shareByKey("img");
    EXPECT_EQ(store.bitmaps.size(), 1u);
    EXPECT_EQ(share->image, original->image);
    EXPECT_TRUE(original->isShared());
    EXPECT_TRUE(share->isShared());
    EXPECT_EQ(share->path, redPath);
    EXPECT_EQ(share->cleanCopy, nullptr);
    EXPECT_EQ(*share->source, *original->source);
    share->source->w = 10.0f;
    share->destination->x = 500.0f;
    EXPECT_EQ(*original->source, QM::Rect(0, 0, 40, 20));
    EXPECT_EQ(*original->destination, QM::Rect(0, 0, 40, 20));

    // A share whose image was swapped for one of its own frees only that one.
    std::unique_ptr<QM::Bitmap> restamped = store.shareByKey("img");
    // Swapping this share's image for a new bitmap means resetting the share frees only that
    // bitmap.
    restamped->image = al_create_bitmap(4, 4);
    restamped.reset();

    store.destroy("img");
    EXPECT_EQ(bytes(al_get_pixel(share->image, 3, 3)), red);
    // The pixels outlive the destroyed stored record and expire only once the last share is reset.
    const std::weak_ptr<ALLEGRO_BITMAP> pixels = share->sharedImage;
    EXPECT_FALSE(pixels.expired());
    share.reset();
    EXPECT_TRUE(pixels.expired());
}

TEST_F(BitmapStore, SharingByPathDecodesAFileOnceWhileARecordHoldsIt)
{
    std::unique_ptr<QM::Bitmap> a = store.share(splitPath);
    // Shares by path reuse one image per file and add nothing to the store.
    std::unique_ptr<QM::Bitmap> b = store.share(splitPath);
    EXPECT_TRUE(store.bitmaps.empty());
    EXPECT_EQ(a->image, b->image);
    EXPECT_EQ(*a->source, QM::Rect(0, 0, 300, 600));
    EXPECT_EQ(*a->destination, QM::Rect(0, 0, 300, 600));
    EXPECT_EQ(a->path, splitPath);
    std::unique_ptr<QM::Bitmap> other = store.share(redPath);
    EXPECT_NE(other->image, a->image);

    // While held, the file is not read again; once every record is gone it is.
    media_test::writeImage(splitPath, 300, 600, media_test::rgb(0, 255, 0));
    // The rewritten file is not read while a share holds the image. After every holder is reset,
    // the next share decodes the green version.
    std::unique_ptr<QM::Bitmap> c = store.share(splitPath);
    EXPECT_EQ(c->image, a->image);
    EXPECT_EQ(bytes(al_get_pixel(c->image, 10, 10)), red);
    a.reset();
    b.reset();
    c.reset();
    std::unique_ptr<QM::Bitmap> fresh = store.share(splitPath);
    EXPECT_EQ(bytes(al_get_pixel(fresh->image, 10, 10)), green);

    const std::string missing = dir + "/none.png";
    // A missing path fails fatally here too.
    EXPECT_FATAL(store.share(missing), "Bitmap path \"" + missing + "\" not found or initialization failed");
}

} // namespace
