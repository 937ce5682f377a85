#pragma once

#include <string>

// The image paths a designer types into the object panels. A typed path names a file below the
// panel's own folder of the game's data ("Editor/Boxes/", ...), and the level file keeps the
// whole path as one blank-separated word. The picture itself is read by the shared bitmap store,
// as the pictures of a level file are.
class ImagePath {
public:
    // Why a typed path cannot be used, or an empty text when it can: it must not be empty, hold
    // white space (the level file would split it), begin with '/' or '\' or a drive letter, or
    // step up with a ".." part, so that it never leaves the folder it is read under.
    static std::string refusal(const std::string& typed);
};
