/*
 * Tests QM::BatchManager, which keeps named bitmaps that are made with create, filled between
 * begin and end, and drawn with draw. The fixture builds a camera and render context over the
 * shared test window and writes a 40 x 20 red image into a scratch folder. The first test covers
 * sizing, remaking and lookups of missing keys. The second covers the target and culling switch
 * around begin and end, and drawing a batch at a changed zoom.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MediaTestImages.h"
#include "QMALengine/BatchManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using media_test::blue;
using media_test::bytes;
using media_test::red;
using media_test::rgb;

namespace {

// Batches draw into the window's backbuffer at the end, so they need the test window.
class BatchStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = testing_support::testDisplay();
        // The backbuffer is made the target first, since the second test expects end to leave it
        // as the target again.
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
    QM::BatchManager batches(context.get());
    // The bitmap gets whole pixels (64.7 to 64, 32.2 to 32), while source keeps the exact rect.
    batches.create(QM::Rect(0, 0, 64.7f, 32.2f), "bg");
    QM::Bitmap* batch = batches.get("bg");
    EXPECT_EQ(al_get_bitmap_width(batch->image), 64);
    EXPECT_EQ(al_get_bitmap_height(batch->image), 32);
    EXPECT_EQ(*batch->source, QM::Rect(0, 0, 64.7f, 32.2f));
    EXPECT_EQ(batch->path, "RuntimCreatedBitmap");

    // Creating over an existing key remakes it with an INFO line. A second destroy of the same key
    // only logs; it is not fatal.
    testing::internal::CaptureStdout();
    batches.create(QM::Rect(0, 0, 16, 16), "bg");
    batches.destroy("bg");
    batches.destroy("bg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "INFO: Batch with key \"bg\" remade\nINFO: Batch with key \"bg\" not found to destroy\n");
    // Once destroyed, the key is fatal in get, begin and draw alike.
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
    camera->apply();
    batches.begin("menu_bg");
    EXPECT_TRUE(context->noCulling);
    EXPECT_EQ(al_get_target_bitmap(), batches.get("menu_bg")->image);
    al_clear_to_color(al_map_rgb(0, 0, 255));
    bitmaps.draw("img", QM::Rect(100, 100, 200, 100));
    batches.end();
    EXPECT_FALSE(context->noCulling);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display->display));
    ALLEGRO_BITMAP* image = batches.get("menu_bg")->image;
    // The patch drawn at {100, 100, 200, 100} covers pixel 150, 150 in red, while 50, 50 keeps the
    // blue clear, even with the camera far off.
    EXPECT_EQ(bytes(al_get_pixel(image, 150, 150)), red);
    EXPECT_EQ(bytes(al_get_pixel(image, 50, 50)), blue);

    // Zoomed out to twice the view: the batch still covers the whole window.
    camera->x = 0;
    camera->viewWidth = 3840;
    camera->viewHeight = 2160;
    camera->apply();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    batches.draw("menu_bg");
    ALLEGRO_BITMAP* back = al_get_backbuffer(display->display);
    const int ww = al_get_bitmap_width(back), wh = al_get_bitmap_height(back);
    al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    // One pixel in from two opposite corners, the window still shows the batch's blue at a 3840 x
    // 2160 view.
    EXPECT_EQ(bytes(al_get_pixel(back, 1, 1)), blue);
    EXPECT_EQ(bytes(al_get_pixel(back, ww - 2, wh - 2)), blue);
    // The red patch at design {100, 100, 200, 100} in a 1280 x 720 window: window px {66.7, 66.7, 133, 67}.
    EXPECT_EQ(bytes(al_get_pixel(back, ww * 150 / 1920, wh * 150 / 1080)), red);
    al_unlock_bitmap(back);
}

} // namespace
