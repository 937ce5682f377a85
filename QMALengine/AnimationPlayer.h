#pragma once

#include <memory>
#include <vector>

#include "QMALengine/AnimationCallbacks.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {

// One run of an effect animation at a place in the world, removed after its last frame.
struct AnimationPlayer {
    // The stored animation's frames: the store that owns them keeps them.
    std::vector<Bitmap*> frames;
    Rect rect; // world px, top-left
    int frame = 0;
    float angle = 0.0f; // rad
    Vec2 pivot;         // fractions of the frame size
    float position = 0.0f; // frames; frame is its whole part
    float speed = 0.0f;    // frames per update
    std::unique_ptr<AnimationCallbacks> callbacks = std::make_unique<AnimationCallbacks>();
};

} // namespace QM
