#include "QMALengine/ScaledDraw.h"

#include <cmath>

namespace QM {

namespace {

// The size of the next halving step along one side: half, rounded up, while the side would
// still shrink below half; else as it is.
float halved(float from, float to) { return from > 2.0f * to ? std::ceil(from * 0.5f) : from; }

} // namespace

void ScaledDraw::picture(ALLEGRO_BITMAP* image, const Rect& source, float x, float y, float w, float h)
{
    ALLEGRO_BITMAP* current = image;
    ALLEGRO_BITMAP* owned = nullptr;
    Rect region = source;
    if (w > 0.0f && h > 0.0f && w < 1.0e6f && h < 1.0e6f) {
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER | ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
        // A picture with mipmaps would be read from them by the more shrunk side of a step that
        // halves one side only, blurring the other: its px are taken one for one first.
        const bool halving = region.w > 2.0f * w || region.h > 2.0f * h;
        if (halving && (al_get_bitmap_flags(current) & ALLEGRO_MIPMAP)) {
            al_set_new_bitmap_flags(ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR | ALLEGRO_NO_PRESERVE_TEXTURE);
            al_set_new_bitmap_format(al_get_bitmap_format(current));
            if (ALLEGRO_BITMAP* plain = al_create_bitmap(static_cast<int>(region.w), static_cast<int>(region.h))) {
                al_set_target_bitmap(plain);
                al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
                al_draw_bitmap_region(current, region.x, region.y, region.w, region.h, 0.0f, 0.0f, 0);
                owned = current = plain;
                region = Rect(0.0f, 0.0f, region.w, region.h);
            }
        }
        while (region.w > 2.0f * w || region.h > 2.0f * h) {
            const float hw = halved(region.w, w), hh = halved(region.h, h);
            al_set_new_bitmap_flags(ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR | ALLEGRO_NO_PRESERVE_TEXTURE);
            al_set_new_bitmap_format(al_get_bitmap_format(current));
            ALLEGRO_BITMAP* half = al_create_bitmap(static_cast<int>(hw), static_cast<int>(hh));
            if (!half)
                break;
            al_set_target_bitmap(half);
            // The px as they are, alpha included: this is a copy, not a picture laid over another.
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
            al_draw_scaled_bitmap(current, region.x, region.y, region.w, region.h, 0.0f, 0.0f, hw, hh, 0);
            if (owned)
                al_destroy_bitmap(owned);
            owned = current = half;
            region = Rect(0.0f, 0.0f, hw, hh);
        }
        al_restore_state(&state);
    }
    al_draw_scaled_bitmap(current, region.x, region.y, region.w, region.h, x, y, w, h, 0);
    if (owned)
        al_destroy_bitmap(owned);
}

} // namespace QM
