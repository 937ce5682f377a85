/*
 * Keeps one cached copy of a picture's source region at a window size, and makes such copies. of
 * reuses the held copy while the size, image and region all match; otherwise it makes a new one
 * through make. After mostMade copies it gives up, so a picture drawn at ever new sizes falls back
 * to scaled drawing. make draws the region into a new bitmap with a blender that copies pixels,
 * restoring Allegro's target and blender afterwards.
 */
#include "QMALengine/WindowCopy.h"

#include "QMALengine/Bitmap.h"
#include "QMALengine/NearestBitmaps.h"
#include "QMALengine/ScaledDraw.h"

namespace QM {

const Bitmap* WindowCopy::of(const Bitmap& picture, int w, int h)
{
    if (!picture.image || w < 1 || h < 1)
        return nullptr;
    // The holder is created on the picture the first time a copy is asked for.
    if (!picture.windowCopy)
        picture.windowCopy = std::make_unique<WindowCopy>();
    WindowCopy& held = *picture.windowCopy;
    const Rect& s = *picture.source;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // A changed size, a replaced image or a moved source region makes the held copy out of date.
    if (held.copy && held.copy->source->w == fw && held.copy->source->h == fh && held.madeOf == picture.image &&
        held.source == s)
        return held.copy.get();
    // made is never reset here, so once eight copies exist, any request that does not match the
    // held copy gets nullptr.
    if (held.made >= mostMade)
        return nullptr;
    std::unique_ptr<Bitmap> copy = make(picture, w, h);
    if (!copy)
        return nullptr;
    held.copy = std::move(copy);
    held.madeOf = picture.image;
    held.source = s;
    ++held.made;
    return held.copy.get();
}

std::unique_ptr<Bitmap> WindowCopy::make(const Bitmap& picture, int w, int h)
{
    if (!picture.image || w < 1 || h < 1)
        return nullptr;
    ALLEGRO_STATE state;
    // Target and blender are saved so the caller's drawing state comes back on every path,
    // including a failed create.
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    ALLEGRO_BITMAP* image = nullptr;
    {
        const NearestBitmaps nearest;
        image = al_create_bitmap(w, h);
    }
    if (!image) {
        al_restore_state(&state);
        return nullptr;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    al_set_target_bitmap(image);
    // The px as the picture holds them, alpha included.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    ScaledDraw::picture(picture.image, *picture.source, 0.0f, 0.0f, fw, fh);
    al_restore_state(&state);
    // The copy's source is its whole w x h area, and it keeps the picture's path.
    auto copy = std::make_unique<Bitmap>(image, Rect(0.0f, 0.0f, fw, fh), Rect(), picture.path);
    copy->windowPixels = true;
    return copy;
}

} // namespace QM
