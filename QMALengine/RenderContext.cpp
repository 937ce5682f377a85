#include "QMALengine/RenderContext.h"

#include <cmath>

#include <allegro5/allegro_primitives.h>

#include "QMALengine/Camera.h"

namespace QM {

bool RenderContext::isVisible(float cx, float cy, float hw, float hh) const
{
    if (noCulling || !camera)
        return true;
    const float halfW = camera->viewWidth / 2.0f;
    const float halfH = camera->viewHeight / 2.0f;
    const float viewCx = camera->x + halfW;
    const float viewCy = camera->y + halfH;
    return std::fabs(cx - viewCx) <= hw + halfW && std::fabs(cy - viewCy) <= hh + halfH;
}

void RenderContext::drawLine(Vec2 a, Vec2 b, Color color, float thickness) const
{
    const float cx = (a.x + b.x) / 2.0f, cy = (a.y + b.y) / 2.0f;
    if (!isVisible(cx, cy, std::fabs(b.x - a.x) / 2.0f, std::fabs(b.y - a.y) / 2.0f))
        return;
    al_draw_line(a.x, a.y, b.x, b.y, color.toAllegro(), thickness);
}

void RenderContext::drawCircle(Vec2 centre, Color color, float radius, float thickness) const
{
    if (!isVisible(centre.x, centre.y, radius, radius))
        return;
    al_draw_circle(centre.x, centre.y, radius, color.toAllegro(), thickness);
}

} // namespace QM
