#pragma once

#include <allegro5/allegro.h>

namespace QM {

// Mipmaps for the pictures of the world that need them. A filtered draw that shrinks a picture
// below half its size reads only some of its px and thin lines of the art break; a picture with
// mipmaps is read from a copy of about the drawn size instead. Making them costs a third more
// memory, some 20 ms per million px and, the first time, some 100 ms for the software renderer to
// build its code for them, so a picture gets them the first time it is drawn that small, not when
// it is loaded: start-up and the many pictures never drawn small pay nothing. (Pictures of the
// screen, drawn at fixed design sizes, use a copy at the window's px instead: Bitmap::windowCopy.)
class Mipmaps {
public:
    // Before a draw of the source region (sourceW x sourceH px) of image at drawnW x drawnH units
    // of the current target's transform: gives image (and every sub-bitmap of its picture) mipmaps
    // when the draw lands below half its size on the target's px. Pictures in main memory and
    // pictures that have them already are left alone.
    static void beforeDraw(ALLEGRO_BITMAP* image, float sourceW, float sourceH, float drawnW, float drawnH);
};

} // namespace QM
