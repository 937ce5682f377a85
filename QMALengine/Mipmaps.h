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
// its other side and smeared along it. Such a draw reads its picture anisotropically, each side at
// its own scale, through a sampler of its own bound for that draw alone: the renderer then reads
// several px for each one drawn, which the picture's other draws (a pillar of the same picture at
// its own size) are spared. Where the driver cannot, such a draw leaves its picture without
// mipmaps, as sharp along its less squeezed side as the plain filter makes it.
class Mipmaps {
public:
    // How a draw reads its picture.
    enum class Reading {
        AsItIs,      // its own px, filtered as the picture is
        Mipmapped,   // from mipmaps: shrunk below half, alike both ways
        Anisotropic, // from mipmaps, each side at its own scale: shrunk far more one way
    };

    // Made right before one draw of the source region (sourceW x sourceH px) of image at
    // drawnW x drawnH units of the current target's transform, and kept until the draw is made:
    // gives image (and every sub-bitmap of its picture) mipmaps where reading says so for the
    // draw's scales on the target's px, and reads it anisotropically for this draw where reading
    // says that. Pictures in main memory are left alone.
    class Draw {
    public:
        Draw(ALLEGRO_BITMAP* image, float sourceW, float sourceH, float drawnW, float drawnH);
        ~Draw();
        Draw(const Draw&) = delete;
        Draw& operator=(const Draw&) = delete;

    private:
        bool sampled = false;
    };

    // How a draw that lands at across x down times the picture's px (1 is its own size) reads it:
    // below half along either side from mipmaps; squeezed more than twice as much one way as the
    // other, anisotropically, or where the driver cannot, as it is (a read by the more squeezed
    // side would blur the other). A NaN or empty draw reads it as it is.
    static Reading reading(float across, float down, bool anisotropic);
};

} // namespace QM
