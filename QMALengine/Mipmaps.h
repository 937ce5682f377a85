#pragma once

#include <allegro5/allegro.h>

namespace QM {

class Bitmap;

// What a picture of the world is read from when a draw shrinks it. A filtered draw that shrinks a
// picture below half its size reads only some of its px and thin lines of the art break; a picture
// with mipmaps is read from a copy of about the drawn size instead. Making them costs a third more
// memory, some 20 ms per million px and, the first time, some 100 ms for the software renderer to
// build its code for them, so a picture gets them the first time it is drawn that small, not when
// it is loaded: start-up and the many pictures never drawn small pay nothing. (Pictures of the
// screen, drawn at fixed design sizes, use a copy at the window's px instead: Bitmap::windowCopy.)
//
// A mipmapped read takes its copy by the more squeezed side, so a picture drawn much narrower than
// tall (a wall column, a cord, a beam's cap) would be read from a copy too small for its other side
// and smeared along it. Such a draw reads a copy of the picture made at the px it covers, each side
// shrunk on its own (SqueezedCopies), one px for one. (Reading each side at its own scale from the
// mipmaps, anisotropically, made the software renderer draw a level with such pictures 12 to 16 %
// slower; a copy costs once, and little memory, for the few pictures drawn so.)
class Mipmaps {
public:
    // How a draw reads its picture.
    enum class Reading {
        AsItIs,    // its own px, filtered as the picture is
        Mipmapped, // from mipmaps: shrunk below half, alike both ways
        Copied,    // from a copy at the drawn px: shrunk below half, far more one way
    };

    // The picture to draw for a draw of picture's source region at drawnW x drawnH units of the
    // current target's transform: the picture itself, given mipmaps (with every sub-bitmap of its
    // image) where the draw reads it so, or its copy at the px the draw covers (while a zooming
    // view has none at that size yet, its copy nearest in size). Pictures in main memory are
    // drawn as they are.
    static const Bitmap& forDraw(const Bitmap& picture, float drawnW, float drawnH);

    // How a draw that lands at across x down times the picture's px (1 is its own size) reads it:
    // below half along either side, from mipmaps where the less squeezed side shrinks at most half
    // again the more (it is read at nearly its own scale), else from a copy. A NaN or empty draw
    // reads it as it is.
    static Reading reading(float across, float down);
};

} // namespace QM
