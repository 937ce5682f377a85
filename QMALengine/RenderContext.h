#pragma once

#include <allegro5/allegro.h>

#include "QMALengine/Color.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {

class Camera;
class Display;

// What every drawing store receives: the window, the camera and whether culling is off
// (set while drawing into an off-screen batch).
class RenderContext {
public:
    RenderContext(Display* display, Camera* camera) : display(display), camera(camera) {}

    // Whether a draw whose box has centre (cx, cy) and half sizes (hw, hh), in world px, touches
    // the camera's view. Touching counts; always true while noCulling is set.
    bool isVisible(float cx, float cy, float hw, float hh) const;

    // Ends and thickness in world px.
    void drawLine(Vec2 a, Vec2 b, Color color, float thickness) const;
    void drawCircle(Vec2 centre, Color color, float radius, float thickness) const;
    // Whether draws land on the window now (the display's backbuffer is the target), where window
    // px are the target's px.
    bool targetIsWindow() const;
    // The source region of image unscaled, its top-left corner at px (x, y) of the current target,
    // whatever the camera shows: a picture made at the window's own px lands one px for one.
    // flags: Allegro's ALLEGRO_FLIP_HORIZONTAL and ALLEGRO_FLIP_VERTICAL.
    static void drawAtPixels(ALLEGRO_BITMAP* image, const Rect& source, int x, int y, ALLEGRO_COLOR tint, int flags);

    Display* display;
    Camera* camera;
    bool noCulling = false;
};

} // namespace QM
