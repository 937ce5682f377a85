#include "QMALengine/DesignMouse.h"

#include <cmath>

#include <allegro5/allegro.h>

#include "QMALengine/Display.h"
#include "QMALengine/Input.h"

namespace QM {

Vec2 DesignMouse::fromWindow(float x, float y, int windowWidth, int windowHeight)
{
    return Vec2(x / static_cast<float>(windowWidth) * 1920.0f, y / static_cast<float>(windowHeight) * 1080.0f);
}

Vec2 DesignMouse::of(const Input& input)
{
    int width = 0;
    int height = 0;
    if (input.display) {
        width = input.display->windowWidth;
        height = input.display->windowHeight;
        // The camera spreads the design space over the backbuffer the window really got; when
        // the system gave a size other than the one asked for (a full-screen mode, a window
        // manager clamping a large window), that size is the one the mouse moves over.
        if (input.display->display) {
            width = al_get_display_width(input.display->display);
            height = al_get_display_height(input.display->display);
        }
    }
    return fromWindow(static_cast<float>(input.mouse.x), static_cast<float>(input.mouse.y), width, height);
}

bool DesignMouse::isOver(const Rect& rect, Vec2 mouse)
{
    const float halfW = rect.w * 0.5f;
    const float halfH = rect.h * 0.5f;
    return std::fabs(rect.x + halfW - (mouse.x + 0.5f)) <= halfW + 0.5f &&
           std::fabs(rect.y + halfH - (mouse.y + 0.5f)) <= halfH + 0.5f;
}

} // namespace QM
