#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include "EditorHarness.h"
#include "GuiTestRig.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"

// The notices of what a level file held that play cannot build read over whatever the level draws
// under them: measured from the window's px, the text stands out at least 4.5 : 1 from what lies
// around its letters, over a light and busy picture.

namespace {

using testing_support::EditorHarness;
using testing_support::visibleText;

// Relative luminance of an 8-bit sRGB colour (0 black to 1 white).
double luminance(const unsigned char* p)
{
    const auto linear = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// A light, busy picture 256 x 256 px: pale stripes of four shades, a thin grey grid over them.
void writeBusyPicture(const std::string& path)
{
    ALLEGRO_BITMAP* image = al_create_bitmap(256, 256);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(image);
    const unsigned char shades[] = {255, 235, 215, 245};
    for (int x = 0; x < 256; x += 8) {
        const unsigned char s = shades[(x / 8) % 4];
        al_draw_filled_rectangle(static_cast<float>(x), 0.0f, static_cast<float>(x + 8), 256.0f,
                                 al_map_rgb(s, s, static_cast<unsigned char>(s - 10)));
    }
    for (int y = 0; y < 256; y += 16)
        al_draw_filled_rectangle(0.0f, static_cast<float>(y), 256.0f, static_cast<float>(y + 1),
                                 al_map_rgb(170, 170, 170));
    EXPECT_TRUE(al_save_bitmap(path.c_str(), image));
    al_set_target_bitmap(old);
    al_destroy_bitmap(image);
}

// The contrast of a notice in the window's px: its letters are the px of its own colour (within
// 60), their surround every px of the letters' bounding box (2 px wider) that neither is one nor
// touches one. The text's luminance is the median of its letters', the surround's the 90th
// percentile of its own: a text over a light stripe counts as over light.
double noticeContrast(const std::vector<unsigned char>& frame, int ww, const QM::Rect& layer, int wh,
                      const QM::Color& colour)
{
    const int x0 = std::max(0, static_cast<int>(layer.x * ww / 1920.0f));
    const int x1 = std::min(ww, static_cast<int>((layer.x + layer.w) * ww / 1920.0f));
    const int y0 = std::max(0, static_cast<int>(layer.y * wh / 1080.0f));
    const int y1 = std::min(wh, static_cast<int>((layer.y + layer.h) * wh / 1080.0f));
    const int cr = static_cast<int>(colour.r * 255.0f), cg = static_cast<int>(colour.g * 255.0f),
              cb = static_cast<int>(colour.b * 255.0f);
    const auto at = [&](int x, int y) { return &frame[static_cast<std::size_t>((y * ww + x) * 4)]; };
    const auto letter = [&](int x, int y) {
        const unsigned char* p = at(x, y);
        return std::abs(p[0] - cr) <= 60 && std::abs(p[1] - cg) <= 60 && std::abs(p[2] - cb) <= 60;
    };
    std::vector<double> text, around;
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (letter(x, y)) {
                text.push_back(luminance(at(x, y)));
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (text.size() < 30)
        return 0.0;
    for (int y = std::max(y0, top - 2); y <= std::min(y1 - 1, bottom + 2); ++y)
        for (int x = std::max(x0, left - 2); x <= std::min(x1 - 1, right + 2); ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < ww && ny < wh && letter(nx, ny);
                }
            if (!near)
                around.push_back(luminance(at(x, y)));
        }
    if (around.empty())
        return 0.0;
    std::sort(text.begin(), text.end());
    std::sort(around.begin(), around.end());
    const double l = text[text.size() / 2];
    const double b = around[around.size() * 9 / 10];
    return (std::max(l, b) + 0.05) / (std::min(l, b) + 0.05);
}

} // namespace

TEST(NoticeContrast, ALeftOutNoticeReadsOverALightBusyLevelInPlayAndTestPlay)
{
    EditorHarness game("notice-contrast");
    writeBusyPicture(game.dataDir + "/Editor/Backgrounds/busy.png");
    // The picture over the whole camera area, the player and the gate on a floor, and a box of a
    // density play does not build, so that the notice shows.
    std::ofstream(game.dataDir + "/Editor/Levels/busy.txt", std::ios::binary | std::ios::trunc)
        << "PLY 300 800\nCAM -700 -700 3700 1900\nFE 2000\nG 3000 775\nSF -700 950 4000 950\n"
           "BG Editor/Backgrounds/busy.png -700 -700 3700 1900 0\n"
           "B Editor/Boxes/Vokra/block1.png 1 600 500 100 100 0 5000000 0.5 0 -1\n";

    struct Case {
        const char* key;
        std::function<void()> start, stop;
    };
    game.enterEditor();
    const Case cases[] = {
        {"test_left_out",
         [&] {
             game.loadMap("busy.txt");
             game.pressAndTick(ALLEGRO_KEY_SPACE);
         },
         [&] { game.pressAndTick(ALLEGRO_KEY_SPACE); }},
        {"left_out", [&] { game.playMap("busy.txt"); }, [&] { game.stopLevel(); }},
    };
    for (const Case& c : cases) {
        c.start();
        game.ticks(2);
        ASSERT_FALSE(visibleText(*game.gui, c.key).empty()) << c.key;
        al_set_target_backbuffer(game.display->display);
        al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
        game.draw();
        const std::vector<unsigned char> frame = gui_test::pixels(al_get_backbuffer(game.display->display));
        al_flip_display();
        // The level under the notice is the light picture: a px of it well below the notice.
        const int ww = game.display->windowWidth;
        EXPECT_GT(luminance(&frame[static_cast<std::size_t>((400 * ww + 40) * 4)]), 0.5) << c.key;
        const QM::Rect layer = *game.gui->bitmaps.get(std::string(c.key) + "_tl_t")->destination;
        EXPECT_GE(noticeContrast(frame, ww, layer, game.display->windowHeight,
                                 game.gui->getTextLabel(c.key)->colour),
                  4.5)
            << c.key;
        c.stop();
    }
}
