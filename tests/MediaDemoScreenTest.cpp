#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <allegro5/allegro_font.h>

#include "MediaTestImages.h"
#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using media_test::bytes;
using media_test::frameColour;
using media_test::rgb;
using media_test::Rgba;

namespace {

const char* const fontPath = "/usr/share/fonts/truetype/clear-sans/ClearSans-Regular.ttf";

// One frame of a screen made of every kind of media, drawn into the window's backbuffer and read
// back before the flip. The 1920 x 1080 view is shown in the 1280 x 720 test window (2/3 scale).
TEST(MediaDemoScreen, BitmapsSpritesAnAnimationAndTextLandWhereTheyShould)
{
    if (!std::filesystem::exists(fontPath))
        GTEST_SKIP() << "no test font at " << fontPath << " (package fonts-clear-sans)";
    QM::Display* display = testing_support::testDisplay();
    al_set_target_backbuffer(display->display);
    QM::Camera camera(display);
    QM::RenderContext context(display, &camera);
    const std::string dir = testing_support::makeScratchDir("media-demo");
    const std::string bluePath = media_test::writeImage(dir + "/blue.png", 64, 64, rgb(0, 0, 255));
    const std::string lrPath = media_test::writeImage(dir + "/lr.png", 20, 10, rgb(255, 0, 0), {{QM::Rect(10, 0, 10, 10), rgb(0, 255, 0)}});
    const std::string sheetPath = media_test::writeSheet(dir + "/sheet.png", 8, 4, 16, 16);

    QM::BitmapManager bitmaps(&context);
    QM::ExtBitmapManager sprites(&context);
    QM::AnimationManager animations(&context);
    QM::FontManager fonts(&context);
    bitmaps.load(bluePath, "blue");
    bitmaps.load(lrPath, "lr");
    animations.load(sheetPath, 8, 4, "shot");
    fonts.load(fontPath, "font");

    // A still sprite, centred on the middle of the view and mirrored; an animated one at the
    // bottom right showing frame 5; an effect player at the top right at frame 9 after one update.
    sprites.create(bitmaps.cloneByKey("lr"), QM::Rect(960, 540, 600, 300), "still", true);
    sprites.setFlip("still", true, false);
    sprites.createAnimated(animations.clone(*animations.get("shot")), QM::Rect(1440, 810, 480, 270), "anim", false);
    sprites.playFrames("anim", 5, 6, 10, false, 0);
    animations.play("shot", QM::Rect(1440, 0, 480, 270), false, QM::Vec2(0.5f, 0.5f), 9.0, 0.0f);
    animations.update();
    sprites.update();

    camera.apply();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    bitmaps.draw("blue", QM::Rect(0, 0, 480, 270));
    sprites.draw("still");
    sprites.draw("anim");
    animations.draw();
    fonts.drawText("font", 40, QM::Color(1, 1, 1, 1), QM::Vec2(240, 810), ALLEGRO_ALIGN_CENTRE, "VOKRA");

    ALLEGRO_BITMAP* back = al_get_backbuffer(display->display);
    ASSERT_EQ(al_get_bitmap_width(back), 1280);
    al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    auto at = [&](int x, int y) { return bytes(al_get_pixel(back, x, y)); };
    const Rgba black{0, 0, 0, 255};
    // The bitmap: window px 0 .. 320 x 0 .. 180.
    EXPECT_EQ(at(5, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(315, 175), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(325, 185), black);
    // The mirrored sprite: window px 440 .. 840 x 260 .. 460, green now on the left.
    EXPECT_EQ(at(450, 360), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(830, 360), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(435, 360), black);
    // The animated sprite at frame 5: window px 960 .. 1280 x 540 .. 720.
    EXPECT_EQ(at(1100, 630), bytes(frameColour(5)));
    // The effect player at frame 9: window px 960 .. 1280 x 0 .. 180.
    EXPECT_EQ(at(1100, 90), bytes(frameColour(9)));
    // The text, 120 pt centred on window x 160 from y 540: ink within its width, none beside it.
    const float half = static_cast<float>(al_get_text_width(fonts.get("font", 40), "VOKRA")) / 3.0f;
    int ink = 0, stray = 0;
    for (int y = 540; y < 720; ++y)
        for (int x = 0; x < 440; ++x) {
            const Rgba c = at(x, y);
            if (c.r > 128 && c.r == c.g && c.g == c.b)
                ++(x > 158 - half && x < 162 + half ? ink : stray);
        }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(stray, 0);
    al_unlock_bitmap(back);
    al_flip_display();
}

} // namespace
