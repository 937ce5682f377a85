#pragma once

namespace QM {

// A named frame range of a sprite with its timing (see ExtBitmapManager::playFrames).
struct SavedAnimation {
    int from = 0;
    int to = 0;
    bool pingPong = false;
    int frameDelay = 0; // updates: each frame shows frameDelay + 1 updates
};

} // namespace QM
