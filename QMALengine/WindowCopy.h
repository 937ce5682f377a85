#pragma once

#include <memory>

#include <allegro5/allegro.h>

#include "QMALengine/Rect.h"

namespace QM {

class Bitmap;

// A picture's source region at the px a screen draw gives it (the window px): made once (halved
// step by step where it shrinks below half, ScaledDraw, so that thin lines of the art survive)
// and drawn one px for one from then on, sampling the nearest px, where a filtered scaled draw
// would cost a software renderer some 20 % more on a frame of full-window pictures. Made again
// when the size drawn changes; a picture drawn at ever new sizes stops getting copies after a few
// and is drawn scaled instead. (Pictures of the world keep theirs in SqueezedCopies.)
class WindowCopy {
public:
    // The copy of picture's source region at w x h px, made now if need be; nullptr when the
    // picture gets none (it is drawn scaled).
    static const Bitmap* of(const Bitmap& picture, int w, int h);
    // A new copy of picture's source region at w x h px, or nullptr when none can be made.
    static std::unique_ptr<Bitmap> make(const Bitmap& picture, int w, int h);

    static constexpr int mostMade = 8;

    std::unique_ptr<Bitmap> copy;
    // The image and region the copy was made of, to know when it is out of date.
    ALLEGRO_BITMAP* madeOf = nullptr;
    Rect source;
    int made = 0;
};

} // namespace QM
