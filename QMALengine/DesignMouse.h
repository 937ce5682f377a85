#pragma once

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {

class Display;
class Input;

// The mouse as the widgets see it: in the 1920 x 1080 design space, whatever the window size.
class DesignMouse {
public:
    // A window position in px to design units over a window of the given size in px.
    static Vec2 fromWindow(float x, float y, int windowWidth, int windowHeight);
    // The mouse of the input's state snapshot, in design units.
    static Vec2 of(const Input& input);
    // Whether the point lies on the top-left based rectangle, both ends included and widened by
    // one unit to the left and the top (the mouse position names a pixel's corner). A NaN
    // anywhere makes it false.
    static bool isOver(const Rect& rect, Vec2 mouse);
};

} // namespace QM
