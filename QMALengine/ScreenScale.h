#pragma once

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {

class RenderContext;

// How the 1920 x 1080 design space lands on the window: the window px a widget's rectangle covers
// and the scale its text and pictures are made at, so that they are drawn one px for one and read
// at every window size as they do at 1920 x 1080, only smaller or larger.
class ScreenScale {
public:
    // Whole window px: (x, y) the top-left corner.
    struct Pixels {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // One window px per design unit: a 1920 x 1080 window.
    ScreenScale() = default;
    ScreenScale(int windowWidth, int windowHeight);
    // The render context's window; one for one without a window.
    static ScreenScale of(const RenderContext* context);

    bool isOneToOne() const { return x == 1.0f && y == 1.0f; }
    // The scale of a font: the smaller of the two, so that a text that fits its design width fits
    // its window px too (1366 x 768 is not quite 16:9).
    float text() const { return x < y ? x : y; }
    // A design length at the given scale to the nearest whole window px: a length of at least one
    // unit keeps at least one px; a shorter one (a NaN too) has none, as a design size cut toward
    // zero has none.
    static int length(float design, float scale);
    // A top-left design rectangle on the window: the corner rounded to the nearest px, the size
    // as length gives it.
    Pixels pixels(const Rect& design) const;

    // Window px per design unit, across and down.
    float x = 1.0f;
    float y = 1.0f;
};

} // namespace QM
