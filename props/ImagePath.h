#pragma once

#include <memory>
#include <string>

namespace QM {
class Bitmap;
} // namespace QM

// The image paths a designer types into the object panels. A typed path names a file below the
// panel's own folder of the game's data ("Editor/Boxes/", ...), and the level file keeps the
// whole path as one blank-separated word.
class ImagePath {
public:
    // Why a typed path cannot be used, or an empty text when it can: it must not be empty, hold
    // white space (the level file would split it), begin with '/' or '\' or a drive letter, or
    // step up with a ".." part, so that it never leaves the folder it is read under.
    static std::string refusal(const std::string& typed);
    // The picture in the file at path with its own pixels, or nullptr when the file is missing,
    // no regular file, larger than maxBytes, or no image Allegro can decode. Never fatal, nothing
    // stored.
    static std::unique_ptr<QM::Bitmap> read(const std::string& path);
    static constexpr unsigned long long maxBytes = 64ull << 20;
};
