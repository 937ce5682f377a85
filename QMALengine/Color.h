#pragma once

#include <allegro5/allegro.h>

namespace QM {

// r, g, b, a from 0 to 1: the layout of Allegro's own colour.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    Color() = default;
    Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    static Color white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static Color red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }

    ALLEGRO_COLOR toAllegro() const { return al_map_rgba_f(r, g, b, a); }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

} // namespace QM
