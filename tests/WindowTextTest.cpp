#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "EditorHarness.h"
#include "GuiTestRig.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "level/ImportExport.h"

// What a person reads on a window smaller than the design space (the tests' 1280 x 720): captions
// as sharp as the font makes them at that size, pictures whose thin lines survive the shrinking.

namespace {

using testing_support::EditorHarness;

// The window's px of one frame as the game draws it, 8-bit RGBA rows.
struct Frame {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return &px[static_cast<std::size_t>((y * w + x) * 4)]; }
};

Frame drawnFrame(EditorHarness& game)
{
    al_set_target_backbuffer(game.display->display);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
    game.draw();
    Frame f{game.display->windowWidth, game.display->windowHeight,
            gui_test::pixels(al_get_backbuffer(game.display->display))};
    al_flip_display();
    return f;
}

// A window px rectangle: the design rectangle's corner rounded, its size at the window's scale.
struct Box {
    int x, y, w, h;
};

Box onWindow(const EditorHarness& game, const QM::Rect& design)
{
    const float sx = static_cast<float>(game.display->windowWidth) / 1920.0f;
    const float sy = static_cast<float>(game.display->windowHeight) / 1080.0f;
    return Box{static_cast<int>(std::lround(design.x * sx)), static_cast<int>(std::lround(design.y * sy)),
               static_cast<int>(std::lround(design.w * sx)), static_cast<int>(std::lround(design.h * sy))};
}

// Of the px in box where either picture shows the caption (a channel more than 60 from the
// captionless frame), the share of those where one picture is not within 40 of the other's
// values anywhere in the 3 x 3 px around it: strokes missing, doubled or out of shape.
double captionMismatch(const Frame& drawn, const Frame& wanted, const Frame& bare, const Box& box)
{
    int ink = 0, wrong = 0;
    const auto within = [&](const Frame& a, const Frame& b, int x, int y) {
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int v = b.at(x + dx, y + dy)[c];
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            const int v = a.at(x, y)[c];
            if (v < lo - 40 || v > hi + 40)
                return false;
        }
        return true;
    };
    for (int y = box.y + 1; y < box.y + box.h - 1; ++y)
        for (int x = box.x + 1; x < box.x + box.w - 1; ++x) {
            bool inked = false;
            for (int c = 0; c < 3; ++c)
                inked = inked || std::abs(drawn.at(x, y)[c] - bare.at(x, y)[c]) > 60 ||
                        std::abs(wanted.at(x, y)[c] - bare.at(x, y)[c]) > 60;
            if (!inked)
                continue;
            ++ink;
            if (!within(drawn, wanted, x, y) || !within(wanted, drawn, x, y))
                ++wrong;
        }
    return ink == 0 ? 1.0 : static_cast<double>(wrong) / ink;
}

} // namespace

// A caption as the window shows it is the caption's text drawn straight onto the captionless
// button with the font at its design size times the window's scale, centred as the button centres
// it: no stroke lost to a picture shrunk afterwards. Sampling a caption rendered at the design
// size loses every third row and column of px on this window ("Shcw surfaces", "LOA3").
TEST(WindowText, CaptionsAsDrawnAreTheirTextRasterisedAtTheWindowsSize)
{
    EditorHarness game("window-captions");
    game.enterEditor();
    game.ticks(2);
    ASSERT_EQ(game.display->windowWidth, 1280);
    struct Case {
        QM::GUISystem* gui;
        const char* key;
    };
    const Case cases[] = {
        {game.gui, "show_surfaces"},
        {game.gui, "player"},
        {game.importExport->gui.get(), "load"},
        {game.importExport->gui.get(), "new"},
    };
    const float scale = static_cast<float>(game.display->windowWidth) / 1920.0f;
    for (const Case& c : cases) {
        QM::GUISystem& gui = *c.gui;
        const QM::Button* button = gui.getButton(c.key);
        const std::string caption = button->text;
        ASSERT_FALSE(caption.empty()) << c.key;
        // Fully shown, so that the window's px are the button's own.
        gui.setAlpha(c.key, 1.0f);
        const Frame drawn = drawnFrame(game);
        gui.setButtonText(c.key, "", button->lines);
        const Frame bare = drawnFrame(game);
        gui.setButtonText(c.key, caption, button->lines);

        // The same text onto the captionless frame, straight from the font file at the window's size.
        const QM::Rect d = *gui.sprites.getRect(c.key);
        const Box box = onWindow(game, d);
        const int size = game.fonts->fittingSize(button->fontKey, button->sizeIndex, caption, d.w);
        const float designLine = static_cast<float>(al_get_font_line_height(game.fonts->get(button->fontKey, size)));
        const float top = d.h * 0.5f - designLine * 0.5f;
        ALLEGRO_FONT* font = al_load_ttf_font("Resources/Fonts/QM-ClearSans.ttf",
                                              static_cast<int>(std::lround(size * 3 * scale)), 0);
        ASSERT_NE(font, nullptr);
        ALLEGRO_BITMAP* wantedImage = al_create_bitmap(bare.w, bare.h);
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(wantedImage, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_WRITEONLY);
        for (int y = 0; y < bare.h; ++y)
            std::copy(bare.at(0, y), bare.at(0, y) + bare.w * 4,
                      static_cast<unsigned char*>(region->data) + y * region->pitch);
        al_unlock_bitmap(wantedImage);
        al_set_target_bitmap(wantedImage);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        const QM::Color& colour = button->textColour;
        al_draw_text(font, al_map_rgba_f(colour.r, colour.g, colour.b, colour.a),
                     static_cast<float>(box.x) + std::round(d.w * 0.5f * scale),
                     static_cast<float>(box.y) + std::round(top * scale), ALLEGRO_ALIGN_CENTRE, caption.c_str());
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        const Frame wanted{bare.w, bare.h, gui_test::pixels(wantedImage)};
        al_set_target_backbuffer(game.display->display);
        al_destroy_bitmap(wantedImage);
        al_destroy_font(font);

        EXPECT_LT(captionMismatch(drawn, wanted, bare, box), 0.03) << c.key << " \"" << caption << "\"";
    }
}

namespace {

// A white picture 300 x 60 px with one black column 1 px wide at x 150, saved in the data copy.
std::string linePicture(const EditorHarness& game)
{
    ALLEGRO_BITMAP* image = al_create_bitmap(300, 60);
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    al_draw_filled_rectangle(150.0f, 0.0f, 151.0f, 60.0f, al_map_rgb(0, 0, 0));
    const std::string path = game.dataDir + "/line.png";
    EXPECT_TRUE(al_save_bitmap(path.c_str(), image));
    al_set_target_backbuffer(game.display->display);
    al_destroy_bitmap(image);
    return path;
}

// The darkest column of box in the frame, by the mean of its red over the box's middle rows, and
// that mean.
std::pair<int, double> darkestColumn(const Frame& f, const Box& box)
{
    int column = -1;
    double darkest = 256.0;
    for (int x = box.x; x < box.x + box.w; ++x) {
        double sum = 0.0;
        int n = 0;
        for (int y = box.y + box.h / 4; y < box.y + box.h * 3 / 4; ++y, ++n)
            sum += f.at(x, y)[0];
        if (n > 0 && sum / n < darkest) {
            darkest = sum / n;
            column = x;
        }
    }
    return {column, darkest};
}

} // namespace

// The picture drawn at 150 x 30 design units is a third of its size on this window: a column
// 1 px wide shows, a little lighter, where it lies (half way across), whether the picture is a
// button's, one of the screen, a sprite of the screen or one of the world.
TEST(WindowText, AOnePixelLineOfAShrunkPictureSurvives)
{
    EditorHarness game("window-thin-line");
    game.tick();
    const std::string path = linePicture(game);
    game.bitmaps->load(path, "line");
    const QM::Rect place(600.0f, 600.0f, 150.0f, 30.0f);
    game.gui->createButton(game.bitmaps->get("line"), place, "line_button", false);
    game.gui->setAlpha("line_button", 1.0f);
    game.gui->sprites.createScreenSpace(game.bitmaps->cloneByKey("line"), place, "line_sprite");

    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"button", [&] { game.gui->sprites.draw("line_button"); }},
        {"screen picture", [&] { game.bitmaps->drawScreen("line", place); }},
        {"screen sprite", [&] { game.gui->sprites.draw("line_sprite"); }},
        {"world picture", [&] { game.bitmaps->draw("line", place); }},
    };
    const Box box = onWindow(game, place);
    for (const Case& c : cases) {
        game.camera->x = 0.0f;
        game.camera->y = 0.0f;
        game.camera->apply();
        al_set_target_backbuffer(game.display->display);
        al_clear_to_color(al_map_rgb(255, 255, 255));
        c.draw();
        const Frame f{game.display->windowWidth, game.display->windowHeight,
                      gui_test::pixels(al_get_backbuffer(game.display->display))};
        al_flip_display();
        const auto [column, mean] = darkestColumn(f, box);
        EXPECT_LT(mean, 215.0) << c.what << ": the line is gone";
        EXPECT_NEAR(column, box.x + box.w / 2, 2) << c.what;
    }
}
