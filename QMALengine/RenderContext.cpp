/*
 * Culls world lines and circles against the camera's view before drawing them, and draws bitmaps
 * at the target's raw px. A draw is kept when, on each axis, the gap between its box centre and
 * the view centre is no more than the sum of their half sizes. drawAtPixels swaps in a pixel
 * projection and an identity view for one draw and then puts back both of the camera's transforms.
 */
#include "QMALengine/RenderContext.h"

#include <cmath>

#include <allegro5/allegro_primitives.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"

namespace QM {

bool RenderContext::isVisible(float cx, float cy, float hw, float hh) const
{
    if (noCulling || !camera)
        return true;
    const float halfW = camera->viewWidth / 2.0f;
    const float halfH = camera->viewHeight / 2.0f;
    // The camera's x, y is the view's top-left corner. Example: x 100 and viewWidth 800 give
    // centre 500 and halfW 400; a box centred at 950 with hw 50 gives a gap of 450, equal to 450,
    // so it still counts as visible.
    const float viewCx = camera->x + halfW;
    const float viewCy = camera->y + halfH;
    return std::fabs(cx - viewCx) <= hw + halfW && std::fabs(cy - viewCy) <= hh + halfH;
}

void RenderContext::drawLine(Vec2 a, Vec2 b, Color color, float thickness) const
{
    // The line's bounding box: a (0, 0) and b (10, -4) give centre (5, -2) and half sizes (5, 2).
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

bool RenderContext::targetIsWindow() const
{
    // False when there is no display or it has no Allegro display yet.
    return display && display->display && al_get_target_bitmap() == al_get_backbuffer(display->display);
}

void RenderContext::drawAtPixels(ALLEGRO_BITMAP* image, const Rect& source, int x, int y, ALLEGRO_COLOR tint,
                                 int flags)
{
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    if (!image || !target)
        return;
    // The target's own px for this one draw; the camera's projection and view come back after.
    const ALLEGRO_TRANSFORM projection = *al_get_current_projection_transform();
    const ALLEGRO_TRANSFORM view = *al_get_current_transform();
    ALLEGRO_TRANSFORM pixels;
    al_identity_transform(&pixels);
    // One unit becomes one target px, with y growing downward from the top-left corner.
    al_orthographic_transform(&pixels, 0.0f, 0.0f, -1.0f, static_cast<float>(al_get_bitmap_width(target)),
                              static_cast<float>(al_get_bitmap_height(target)), 1.0f);
    ALLEGRO_TRANSFORM identity;
    al_identity_transform(&identity);
    al_use_projection_transform(&pixels);
    al_use_transform(&identity);
    al_draw_tinted_bitmap_region(image, tint, source.x, source.y, source.w, source.h, static_cast<float>(x),
                                 static_cast<float>(y), flags);
    al_use_transform(&view);
    al_use_projection_transform(&projection);
}

} // namespace QM
