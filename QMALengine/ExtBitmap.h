#pragma once

#include <memory>
#include <string>

#include "QMALengine/Animation.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/Color.h"
#include "QMALengine/ExtBitmapCallbacks.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/SavedAnimation.h"
#include "QMALengine/Vec2.h"

namespace QM {

// A sprite: an image with its own rectangle, rotation about a pivot, mirroring, visibility, an
// optional frame animation, and alpha and tint fades that run by themselves once started.
// Game code reads and writes these fields directly. To set a value at once, write the current
// value and its start value together and clear the fade's active flag (alpha = alphaStart = v,
// alphaActive = false; likewise the tint).
class ExtBitmap {
public:
    ExtBitmap() = default;
    ExtBitmap(const ExtBitmap&) = delete;
    ExtBitmap& operator=(const ExtBitmap&) = delete;

    bool visible = true;
    // (x, y) of the rectangle is the centre when set, the top-left corner otherwise.
    bool centred = false;
    // The rectangle is in design units (1920 x 1080) and never culled.
    bool screenSpace = false;
    bool animated = false;
    Vec2 pivot{0.5f, 0.5f}; // fractions of the drawn image region
    // The image; its destination is the sprite's rectangle (world px, or design units).
    std::unique_ptr<Bitmap> bitmap;
    // The frames of an animated sprite; null for a still one.
    std::unique_ptr<Animation> animation;
    // Insertion-ordered (KeyedMap).
    KeyedMap<SavedAnimation> savedAnimations;
    std::string currentSaved; // the saved range started last; emptied when frames stop

    // Frame animation. The frame advances one step every frameDelay + 1 updates.
    int frame = 0;
    int restFrame = 0; // shown while no frame animation plays
    int highFrame = 0;
    int lowFrame = 0;
    int frameDelay = 0;
    int countdown = 0;
    bool pingPong = false;
    bool returning = false; // a ping-pong range on its way back
    bool reverse = false;   // the range was given high to low
    int loops = 0;          // passes still to play after this one; negative: for ever
    bool flipX = false;
    bool flipY = false;
    bool playing = false;
    std::unique_ptr<ExtBitmapCallbacks> frameCallbacks = std::make_unique<ExtBitmapCallbacks>();

    // Alpha fade: moves by alphaStep per update from alphaStart towards alphaTarget.
    float alpha = 1.0f;
    float alphaStep = 0.0f;
    float alphaStart = 1.0f;
    float alphaTarget = 1.0f;
    bool alphaPingPong = false;
    bool alphaReturning = false;
    int alphaRepeats = 0; // passes still to play after this one; negative: for ever
    bool alphaActive = false;
    std::unique_ptr<ExtBitmapCallbacks> alphaCallbacks = std::make_unique<ExtBitmapCallbacks>();

    // Tint fade: r, g, b move together by tintStep per update along the straight line in colour
    // space. The a of these colours is not used (kept 1).
    Color tint{1.0f, 1.0f, 1.0f};
    Color tintStart{1.0f, 1.0f, 1.0f};
    Color tintTarget{1.0f, 1.0f, 1.0f};
    float tintStep = 0.0f;
    bool tintPingPong = false;
    bool tintReturning = false;
    int tintRepeats = 0;
    bool tintActive = false;
    bool tintResetAtEnd = false; // the tint returns to tintStart when the fade ends
    std::unique_ptr<ExtBitmapCallbacks> tintCallbacks = std::make_unique<ExtBitmapCallbacks>();

    float angle = 0.0f; // rad about the pivot, clockwise on screen
};

} // namespace QM
