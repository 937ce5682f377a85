#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Rect.h"

namespace QM {

class Bitmap;

// The copies of one picture of the world at the px its squeezed draws cover (Mipmaps): a draw that
// shrinks a picture far more one way than the other reads such a copy one px for one, never the
// picture's mipmaps, which it would read by its more squeezed side.
//
// A zooming view draws the picture at a new size every frame, and a copy a frame would cost the
// software renderer dearly for nothing: a size is copied once it has been drawn for settleFrames
// frames running (a picture's first copy at once), and a draw at a size not copied yet reads the
// held copy nearest in size, scaled. Beyond a reserve of `reserve` copies made at once, a picture
// makes one more per refillFrames frames; it keeps at most `kept` copies (a record may be drawn
// at a few sizes in one frame), and copies not drawn for forgetFrames frames are freed. Frames are
// counted by nextFrame.
class SqueezedCopies {
public:
    SqueezedCopies();
    ~SqueezedCopies();
    SqueezedCopies(const SqueezedCopies&) = delete;
    SqueezedCopies& operator=(const SqueezedCopies&) = delete;

    // The copy of picture's source region to draw at w x h px in this frame: the one at that
    // size (made now where the rule allows) or else the held one nearest in size; nullptr when
    // the picture holds none and none can be made.
    static const Bitmap* of(const Bitmap& picture, int w, int h);

    // A frame is about to be drawn: counts it and frees the copies no longer drawn.
    static void nextFrame();
    // The copies every picture holds now, and those made so far.
    static std::size_t held();
    static std::int64_t made();

    static constexpr int settleFrames = 3;
    static constexpr int reserve = 8;
    static constexpr int refillFrames = 8;
    static constexpr std::size_t kept = 4;
    static constexpr int forgetFrames = 120;

private:
    struct Copy {
        std::unique_ptr<Bitmap> bitmap;
        int w, h;
        std::int64_t lastDrawn;
    };
    // A size drawn without a copy: the frames it has been drawn in, running.
    struct Asked {
        int w, h;
        std::int64_t first, last;
    };

    const Bitmap* take(const Bitmap& picture, int w, int h);
    Asked& asking(int w, int h, std::int64_t now);
    bool mayMake(std::int64_t now);
    void forgetOld(std::int64_t now);

    std::vector<Copy> copies;
    std::vector<Asked> asked;
    // The image and region the copies were made of: another drops them.
    ALLEGRO_BITMAP* madeOf = nullptr;
    Rect source;
    int tokens = reserve;
    std::int64_t refilledAt = 0;
};

} // namespace QM
