#pragma once

#include <functional>
#include <string>

namespace QM {

// Callbacks of one of a sprite's animations or fades, each given the sprite's key. onPass runs
// after every finished pass that another follows, onEnd once when it ends. Empty slots are skipped.
struct ExtBitmapCallbacks {
    std::function<void(std::string)> onPass;
    std::function<void(std::string)> onEnd;
};

} // namespace QM
