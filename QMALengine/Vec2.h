#pragma once

namespace QM {

// A point or vector of two 32-bit floats (world pixels or design units, as the user decides).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2() = default;
    Vec2(float x, float y) : x(x), y(y) {}

    Vec2 operator+(const Vec2& other) const { return Vec2(x + other.x, y + other.y); }
    Vec2 operator-(const Vec2& other) const { return Vec2(x - other.x, y - other.y); }
    // The reciprocal is taken once in 32-bit float, then multiplied in: the figures the game
    // shows depend on this rounding.
    Vec2 operator/(float s) const
    {
        const float r = 1.0f / s;
        return Vec2(x * r, y * r);
    }
    // A NaN compares as different.
    bool operator!=(const Vec2& other) const { return !(x == other.x && y == other.y); }
    bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
};

} // namespace QM
