#pragma once

// A GUI under test: the test window, a camera, an Input fed with synthetic events, the test font
// loaded under "font", and helpers that move the mouse, click, type and end the update.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

namespace gui_test {

inline const char* fontPath() { return "/usr/share/fonts/truetype/clear-sans/ClearSans-Regular.ttf"; }

struct Rig {
    Rig()
        : display(testing_support::testDisplay()), camera(display), context(display, &camera),
          input(display, &camera, 60.0), fonts(&context)
    {
        fonts.load(fontPath(), "font");
        al_set_target_backbuffer(display->display);
        // The tests place the mouse in window px of this window.
        windowWidth = al_get_display_width(display->display);
        windowHeight = al_get_display_height(display->display);
    }

    // Puts the mouse at a window position in px (the state snapshot the GUI reads).
    void mouseAt(int x, int y)
    {
        input.mouse.x = x;
        input.mouse.y = y;
    }
    void pressLeft()
    {
        ALLEGRO_EVENT e{};
        e.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
        e.mouse.button = 1;
        input.handleEvent(e);
    }
    // A key going down (what keyPressed records).
    void keyDown(int keycode)
    {
        ALLEGRO_EVENT e{};
        e.type = ALLEGRO_EVENT_KEY_DOWN;
        e.keyboard.keycode = keycode;
        input.handleEvent(e);
    }
    // A character event, as Allegro sends for each key press and each repeat.
    void typeChar(int keycode, int unichar)
    {
        ALLEGRO_EVENT e{};
        e.type = ALLEGRO_EVENT_KEY_CHAR;
        e.keyboard.keycode = keycode;
        e.keyboard.unichar = unichar;
        input.handleEvent(e);
    }
    // A key press as a real keyboard makes it: the key going down and its character.
    void press(int keycode, int unichar)
    {
        keyDown(keycode);
        typeChar(keycode, unichar);
    }
    void endFrame() { input.endFrame(); }

    QM::Display* display;
    QM::Camera camera;
    QM::RenderContext context;
    QM::Input input;
    QM::FontManager fonts;
    int windowWidth = 0;
    int windowHeight = 0;
};

// A picture of one colour, w x h px, as a record that the test owns.
inline std::unique_ptr<QM::Bitmap> solidPicture(int w, int h, ALLEGRO_COLOR colour)
{
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(colour);
    al_set_target_bitmap(old);
    const QM::Rect all(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    return std::make_unique<QM::Bitmap>(image, all, all, "test picture");
}

// Every pixel of an image as 8-bit RGBA, row by row.
inline std::vector<unsigned char> pixels(ALLEGRO_BITMAP* image)
{
    const int w = al_get_bitmap_width(image);
    const int h = al_get_bitmap_height(image);
    std::vector<unsigned char> out;
    out.reserve(static_cast<std::size_t>(w * h * 4));
    ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(image, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        out.insert(out.end(), row, row + w * 4);
    }
    al_unlock_bitmap(image);
    return out;
}

// Counts the INFO lines with the given text among what a statement wrote to standard output.
struct StdoutCapture {
    StdoutCapture() { testing::internal::CaptureStdout(); }
    std::string finish() { return testing::internal::GetCapturedStdout(); }
};

inline int countLines(const std::string& out, const std::string& line)
{
    int count = 0;
    std::size_t at = 0;
    const std::string needle = line + "\n";
    while ((at = out.find(needle, at)) != std::string::npos) {
        ++count;
        at += needle.size();
    }
    return count;
}

} // namespace gui_test
