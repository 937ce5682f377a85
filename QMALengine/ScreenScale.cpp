#include "QMALengine/ScreenScale.h"

#include <cmath>

#include "QMALengine/Display.h"
#include "QMALengine/RenderContext.h"

namespace QM {

ScreenScale::ScreenScale(int windowWidth, int windowHeight)
{
    if (windowWidth > 0 && windowHeight > 0) {
        x = static_cast<float>(windowWidth) / 1920.0f;
        y = static_cast<float>(windowHeight) / 1080.0f;
    }
}

ScreenScale ScreenScale::of(const RenderContext* context)
{
    if (!context || !context->display)
        return ScreenScale();
    return ScreenScale(context->display->windowWidth, context->display->windowHeight);
}

int ScreenScale::length(float design, float scale)
{
    // Below one unit (a NaN too) no px, as a design size cut toward zero gives none.
    if (!(design >= 1.0f))
        return 0;
    const float px = design * scale;
    if (!(px < 1.0e8f))
        return 100000000;
    // To the nearest px: the widget's picture then covers what its place covers on the window.
    const int whole = static_cast<int>(px + 0.5f);
    return whole < 1 ? 1 : whole;
}

ScreenScale::Pixels ScreenScale::pixels(const Rect& design) const
{
    Pixels p;
    p.x = static_cast<int>(std::lround(design.x * x));
    p.y = static_cast<int>(std::lround(design.y * y));
    p.w = length(design.w, x);
    p.h = length(design.h, y);
    return p;
}

} // namespace QM
