#include "QMALengine/Mipmaps.h"

#include <cmath>

namespace QM {

namespace {

// Column c (0 across, 1 down) of the product of the view and projection transforms, scaled to the
// target's px: how far one unit moves on the target.
float pixelsPerUnit(int c)
{
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    if (!target)
        return 1.0f;
    const ALLEGRO_TRANSFORM* view = al_get_current_transform();
    const ALLEGRO_TRANSFORM* projection = al_get_current_projection_transform();
    if (!view || !projection)
        return 1.0f;
    ALLEGRO_TRANSFORM both = *view;
    al_compose_transform(&both, projection);
    // Clip space spans 2 across the target's width (height).
    const float x = both.m[c][0] * 0.5f * static_cast<float>(al_get_bitmap_width(target));
    const float y = both.m[c][1] * 0.5f * static_cast<float>(al_get_bitmap_height(target));
    return std::sqrt(x * x + y * y);
}

} // namespace

void Mipmaps::beforeDraw(ALLEGRO_BITMAP* image, float sourceW, float sourceH, float drawnW, float drawnH)
{
    if (!image)
        return;
    ALLEGRO_BITMAP* picture = al_get_parent_bitmap(image) ? al_get_parent_bitmap(image) : image;
    const int flags = al_get_bitmap_flags(picture);
    if (flags & (ALLEGRO_MIPMAP | ALLEGRO_MEMORY_BITMAP))
        return;
    // The camera's zoom and the window's size together.
    const float across = std::fabs(drawnW) * pixelsPerUnit(0);
    const float down = std::fabs(drawnH) * pixelsPerUnit(1);
    // Below half along either side; a NaN or empty draw is no shrink.
    if (!(across * 2.0f < std::fabs(sourceW)) && !(down * 2.0f < std::fabs(sourceH)))
        return;
    // Converted where it lies: the records, shares and frames that point at it keep pointing at it.
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP);
    al_set_new_bitmap_flags(flags | ALLEGRO_MIPMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    al_set_new_bitmap_format(al_get_bitmap_format(picture));
    al_convert_bitmap(picture);
    al_restore_state(&state);
}

} // namespace QM
