/*
 * Builds and releases image records that either own a plain Allegro bitmap or hold pixels through
 * a reference-counted pointer, and makes copies with their own pixels (clone) or over the same
 * pixels (share).
 */
#include "QMALengine/Bitmap.h"

#include <utility>

#include "QMALengine/SqueezedCopies.h"
#include "QMALengine/WindowCopy.h"

namespace QM {

Bitmap::Bitmap(ALLEGRO_BITMAP* image, const Rect& source, const Rect& destination, std::string path)
    : image(image), source(std::make_unique<Rect>(source)), destination(std::make_unique<Rect>(destination)),
      path(std::move(path))
{
}

Bitmap::Bitmap(std::shared_ptr<ALLEGRO_BITMAP> pixels, const Rect& source, const Rect& destination, std::string path)
    : image(pixels.get()), source(std::make_unique<Rect>(source)), destination(std::make_unique<Rect>(destination)),
      path(std::move(path)), sharedImage(std::move(pixels))
{
}

Bitmap::~Bitmap()
{
    if (cleanCopy)
        al_destroy_bitmap(cleanCopy);
    // Shared pixels go with the last record that holds them (sharedImage's own release); an image
    // put in their place is this record's alone.
    if (image && image != sharedImage.get())
        al_destroy_bitmap(image);
}

std::unique_ptr<Bitmap> Bitmap::clone() const
{
    // A record with no image clones to a record with no image.
    auto copy = std::make_unique<Bitmap>(image ? al_clone_bitmap(image) : nullptr, *source, *destination, path);
    copy->windowPixels = windowPixels;
    return copy;
}

std::unique_ptr<Bitmap> Bitmap::share()
{
    // On first share the record's own image goes under a shared pointer with BitmapDeleter; the
    // destructor then skips it because image equals sharedImage, leaving the last holder to free
    // it.
    if (image && !isShared())
        sharedImage = std::shared_ptr<ALLEGRO_BITMAP>(image, BitmapDeleter());
    auto copy = std::make_unique<Bitmap>(sharedImage, *source, *destination, path);
    copy->windowPixels = windowPixels;
    return copy;
}

} // namespace QM
