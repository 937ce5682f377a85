#pragma once

#include <allegro5/allegro.h>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {

class Display;

// The view onto the world: a rectangle in world px mapped onto the whole window.
class Camera {
public:
    explicit Camera(Display* display);

    void setBounds(const Rect& rect);
    // Clamps the view into the bounds when they are on, then installs the projection.
    void apply();
    // Clamping alone, for callers that only need the numbers.
    void clampToBounds();
    // Design units (1920 x 1080 over the view) to world px; a size or offset, not a position.
    Vec2 designToView(Vec2 point) const;
    // A design-space point as a world position.
    Vec2 designToWorld(Vec2 point) const;
    // A point in the window (px of a window of the given size, e.g. the mouse) as a world position:
    // the view is stretched over the whole window.
    Vec2 windowToWorld(Vec2 point, int windowWidth, int windowHeight) const;

    Display* display;
    ALLEGRO_TRANSFORM transform{};
    float x = 0.0f;
    float y = 0.0f;
    float viewWidth = 1920.0f;
    float viewHeight = 1080.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f; // rad
    bool boundsOn = false;
    Rect bounds;
};

} // namespace QM
