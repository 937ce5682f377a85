#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Bitmap.h"

namespace QM {

// A sprite sheet cut into columns x rows equal frames, row by row from the top, each row left to
// right: frame index = row * columns + column.
class Animation {
public:
    Animation() = default;
    // The frames first: a stored animation's frames are sub-bitmaps of the sheet.
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    std::unique_ptr<Bitmap> sheet;
    // Each frame's destination is its place in the sheet, its source {0, 0, frameWidth, frameHeight}.
    std::vector<std::unique_ptr<Bitmap>> frames;
    float frameWidth = 0.0f; // px
    float frameHeight = 0.0f;
    int columns = 0;
    int rows = 0;
};

} // namespace QM
