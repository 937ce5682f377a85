#pragma once

#include <memory>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/Rect.h"

namespace QM {

class SqueezedCopies;
class WindowCopy;

// One image of the program: the Allegro bitmap, the region of it that is drawn and a default
// place to draw it. The record owns both rectangles and both images; destroying it destroys
// cleanCopy (when set) and then image. Records are not copyable: a second record of the same
// pixels is made with clone() (pixels of its own, for a caller that changes them) or share()
// (the same pixels, for one that only draws them), which the caller then owns.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(ALLEGRO_BITMAP* image, const Rect& source, const Rect& destination, std::string path);
    // A record over pixels shared with other records; they are freed with the last of them.
    Bitmap(std::shared_ptr<ALLEGRO_BITMAP> pixels, const Rect& source, const Rect& destination, std::string path);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // A deep copy stored nowhere: its own image (al_clone_bitmap), its own rectangles, the same
    // path and no clean copy.
    std::unique_ptr<Bitmap> clone() const;
    // A record stored nowhere over the same pixels: its own rectangles, the same path, no clean
    // copy. From then on this record shares its image too (it no longer frees it alone). Drawing
    // into the image of either changes both: clone() for that.
    std::unique_ptr<Bitmap> share();
    // Whether image is held together with other records.
    bool isShared() const { return image && image == sharedImage.get(); }

    ALLEGRO_BITMAP* image = nullptr;
    // Region of image that is drawn, in image px.
    std::unique_ptr<Rect> source = std::make_unique<Rect>();
    // The record's own place (world px or design units, as its user decides); a sprite built on
    // the record uses it as its rectangle.
    std::unique_ptr<Rect> destination = std::make_unique<Rect>();
    // The file the image came from; the level writer reads it back.
    std::string path;
    // A caption-free copy of image for buttons and dialog cards, so text can be stamped again.
    ALLEGRO_BITMAP* cleanCopy = nullptr;
    // Keeps shared pixels alive; image points at them while the record shows them.
    std::shared_ptr<ALLEGRO_BITMAP> sharedImage;
    // The image was made at the window's own px for its destination (a widget's picture or
    // text): a screen draw at a rectangle of that many window px places it one px for one.
    bool windowPixels = false;
    // The picture at the window px of its screen draws (WindowCopy), made on the first one. Not
    // copied by clone or share.
    mutable std::unique_ptr<WindowCopy> windowCopy;
    // The picture at the px of its world draws squeezed far more one way than the other
    // (SqueezedCopies). Not copied by clone or share.
    mutable std::unique_ptr<SqueezedCopies> squeezedCopies;
};

// Frees an Allegro bitmap held by a shared pointer.
struct BitmapDeleter {
    void operator()(ALLEGRO_BITMAP* image) const { al_destroy_bitmap(image); }
};

} // namespace QM
