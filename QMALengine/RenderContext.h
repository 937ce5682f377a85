#pragma once

#include "QMALengine/Color.h"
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

    Display* display;
    Camera* camera;
    bool noCulling = false;
};

} // namespace QM
