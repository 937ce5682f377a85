#pragma once

#include "QMALengine/Vec2.h"

namespace QM {

// x, y, w, h in world pixels or design units. Whether (x, y) is the top-left corner or the
// centre is the owner's convention; Rect never converts between the two.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Rect() = default;
    Rect(float x, float y, float w, float h) : x(x), y(y), w(w), h(h) {}
    Rect(const Vec2& position, const Vec2& size) : x(position.x), y(position.y), w(size.x), h(size.y) {}
    Rect(float x, float y, const Vec2& size) : x(x), y(y), w(size.x), h(size.y) {}
    Rect(const Vec2& position, float w, float h) : x(position.x), y(position.y), w(w), h(h) {}

    // Component-wise: widens an area by a margin rectangle.
    Rect operator+(const Rect& o) const { return Rect(x + o.x, y + o.y, w + o.w, h + o.h); }
    // A NaN compares as different.
    bool operator!=(const Rect& o) const { return !(x == o.x && y == o.y && w == o.w && h == o.h); }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

} // namespace QM
