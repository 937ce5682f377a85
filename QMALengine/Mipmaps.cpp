#include "QMALengine/Mipmaps.h"

#include <cmath>

#include "QMALengine/Bitmap.h"
#include "QMALengine/SqueezedCopies.h"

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

// Converted where it lies: the records, shares and frames that point at it keep pointing at it.
// Enlarged it is drawn as it was (unfiltered on a 1920 x 1080 window).
void giveMipmaps(ALLEGRO_BITMAP* picture, int flags)
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP);
    al_set_new_bitmap_flags(flags | ALLEGRO_MIPMAP | ALLEGRO_MIN_LINEAR);
    al_set_new_bitmap_format(al_get_bitmap_format(picture));
    al_convert_bitmap(picture);
    al_restore_state(&state);
}

} // namespace

Mipmaps::Reading Mipmaps::reading(float across, float down)
{
    if (!(across > 0.0f) || !(down > 0.0f))
        return Reading::AsItIs;
    const float more = across < down ? across : down;
    const float less = across < down ? down : across;
    if (!(more < 0.5f))
        return Reading::AsItIs;
    return less <= 1.5f * more ? Reading::Mipmapped : Reading::Copied;
}

const Bitmap& Mipmaps::forDraw(const Bitmap& picture, float drawnW, float drawnH)
{
    if (!picture.image)
        return picture;
    ALLEGRO_BITMAP* image = al_get_parent_bitmap(picture.image) ? al_get_parent_bitmap(picture.image) : picture.image;
    const int flags = al_get_bitmap_flags(image);
    if (flags & ALLEGRO_MEMORY_BITMAP)
        return picture;
    // The camera's zoom and the window's size together: the px the draw covers.
    const float w = std::fabs(drawnW) * pixelsPerUnit(0);
    const float h = std::fabs(drawnH) * pixelsPerUnit(1);
    switch (reading(w / std::fabs(picture.source->w), h / std::fabs(picture.source->h))) {
    case Reading::AsItIs:
        return picture;
    case Reading::Mipmapped:
        if (!(flags & ALLEGRO_MIPMAP))
            giveMipmaps(image, flags);
        return picture;
    case Reading::Copied:
        break;
    }
    // A draw of less than half a px, or of a million, is drawn as it is.
    if (!(w >= 0.5f && h >= 0.5f && w < 1.0e6f && h < 1.0e6f))
        return picture;
    const Bitmap* copy =
        SqueezedCopies::of(picture, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    return copy ? *copy : picture;
}

} // namespace QM
