#pragma once

#include <allegro5/allegro.h>

#include "QMALengine/Rect.h"

namespace QM {

// A picture drawn once into another at a new size, for pictures made at the window's px. A
// filtered draw that shrinks below half reads only some of the px it passes over and thin lines
// of the art fall between them: the picture is halved first, each step averaging 2 x 2 px, until
// the last draw shrinks by half or less.
class ScaledDraw {
public:
    // The region source of image into the current target at (x, y, w, h) in its px.
    static void picture(ALLEGRO_BITMAP* image, const Rect& source, float x, float y, float w, float h);
};

} // namespace QM
