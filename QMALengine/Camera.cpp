/*
 * Keeps the view rectangle in world px, pushes it into the bounds when they are on, and builds
 * Allegro's projection from it. The conversion helpers use the same x, y and view size as that
 * projection but not its scale or rotation.
 */
#include "QMALengine/Camera.h"

namespace QM {

Camera::Camera(Display* display) : display(display) { al_identity_transform(&transform); }

void Camera::setBounds(const Rect& rect)
{
    bounds = rect;
    boundsOn = true;
}

void Camera::clampToBounds()
{
    if (!boundsOn)
        return;
    const float bx = bounds.x, by = bounds.y, bw = bounds.w, bh = bounds.h;
    if (bx > x)
        x = bx;
    if (by > y)
        y = by;
    // When the view is wider than the bounds, this step pulls x below bx. With bounds x 0, w 1000
    // and a view 1920 wide, x becomes -920, and the centring step below then sets it to -460.
    if (x + viewWidth > bx + bw)
        x = bx + bw - viewWidth;
    if (y + viewHeight > by + bh)
        y = by + bh - viewHeight;
    // Only when the view is wider (taller) than the bounds: centre the area in the view.
    if (bx > x)
        x = bx - (viewWidth - bw) * 0.5f;
    if (by > y)
        y = by - (viewHeight - bh) * 0.5f;
}

void Camera::apply()
{
    clampToBounds();
    al_identity_transform(&transform);
    al_orthographic_transform(&transform, x, y, -1.0f, x + viewWidth, y + viewHeight, 1.0f);
    al_scale_transform(&transform, scaleX, scaleY);
    al_rotate_transform(&transform, rotation);
    // The transform is always rebuilt, but it is installed only while a display is current.
    if (al_get_current_display())
        al_use_projection_transform(&transform);
}

Vec2 Camera::designToView(Vec2 point) const
{
    // The nearest 32-bit floats to 1/1920 and 1/1080.
    return Vec2(point.x * (viewWidth * 0.00052083336f), point.y * (viewHeight * 0.00092592591f));
}

Vec2 Camera::designToWorld(Vec2 point) const
{
    const Vec2 offset = designToView(point);
    return Vec2(x + offset.x, y + offset.y);
}

Vec2 Camera::windowToWorld(Vec2 point, int windowWidth, int windowHeight) const
{
    return Vec2(x + point.x * viewWidth / static_cast<float>(windowWidth),
                y + point.y * viewHeight / static_cast<float>(windowHeight));
}

} // namespace QM
