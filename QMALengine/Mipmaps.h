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
//
// A plain mipmapped read takes its copy by the more squeezed side, so a picture drawn much
// narrower than tall (a wall column, a cord, a beam's cap) would be read from a copy too small for
// its other side and smeared along it. Where the driver filters anisotropically, the pictures that
// get mipmaps are read along each side at that side's own scale; where it cannot, a draw squeezed
// far more one way than the other leaves its picture without mipmaps, as sharp along its less
// squeezed side as the plain filter makes it.
class Mipmaps {
public:
    // Before a draw of the source region (sourceW x sourceH px) of image at drawnW x drawnH units
    // of the current target's transform: gives image (and every sub-bitmap of its picture) mipmaps
    // when wanted says so for the draw's scales on the target's px. Pictures in main memory and
    // pictures that have them already are left alone.
    static void beforeDraw(ALLEGRO_BITMAP* image, float sourceW, float sourceH, float drawnW, float drawnH);

    // Whether a draw that lands at across x down times the picture's px (1 is its own size) wants
    // mipmaps: below half along either side, and, without anisotropic filtering, squeezed at most
    // twice as much one way as the other (the blur a mipmapped read has anyway). A NaN or empty
    // draw wants none.
    static bool wanted(float across, float down, bool anisotropic);
};

} // namespace QM
