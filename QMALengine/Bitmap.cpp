#include "QMALengine/Bitmap.h"

#include <utility>

namespace QM {

Bitmap::Bitmap(ALLEGRO_BITMAP* image, const Rect& source, const Rect& destination, std::string path)
    : image(image), source(std::make_unique<Rect>(source)), destination(std::make_unique<Rect>(destination)),
      path(std::move(path))
{
}

Bitmap::~Bitmap()
{
    if (cleanCopy)
        al_destroy_bitmap(cleanCopy);
    if (image)
        al_destroy_bitmap(image);
}

std::unique_ptr<Bitmap> Bitmap::clone() const
{
    return std::make_unique<Bitmap>(image ? al_clone_bitmap(image) : nullptr, *source, *destination, path);
}

} // namespace QM
