#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Animation.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/Color.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapCallbacks.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Rect.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/SavedAnimation.h"
#include "QMALengine/Vec2.h"

namespace QM {

// Keyed store of sprites. It advances every sprite's frame animation and fades once per update
// and draws one sprite per call; the owner decides the drawing order.
// The creating calls take over what they are given (hand them records of their own: copies from
// Bitmap::clone, BitmapManager::cloneByKey, AnimationManager::clone, or shares of the pixels from
// Bitmap::share, BitmapManager::share, AnimationManager::share), so destroying a sprite never
// touches a stored record.
class ExtBitmapManager {
public:
    explicit ExtBitmapManager(RenderContext* renderContext);
    ~ExtBitmapManager() = default;
    ExtBitmapManager(const ExtBitmapManager&) = delete;
    ExtBitmapManager& operator=(const ExtBitmapManager&) = delete;

    // A world sprite showing bitmap at rect ((x, y) the centre when centred).
    ExtBitmap* create(std::unique_ptr<Bitmap> bitmap, const Rect& rect, const std::string& key, bool centred);
    // A sprite in design units, top-left based, never culled: GUI buttons and menu decoration.
    ExtBitmap* createScreenSpace(std::unique_ptr<Bitmap> bitmap, const Rect& rect, const std::string& key);
    // A world sprite showing the frames of animation, at frame 0.
    ExtBitmap* createAnimated(std::unique_ptr<Animation> animation, const Rect& rect, const std::string& key,
                              bool centred);
    // As createAnimated, top-left at position with the frame's own size.
    ExtBitmap* createAnimatedAt(std::unique_ptr<Animation> animation, Vec2 position, const std::string& key);

    ExtBitmap* get(const std::string& key) const;
    // The sprite's rectangle as stored (centre form when centred); writing it moves the sprite.
    Rect* getRect(const std::string& key) const;
    float getAngle(const std::string& key) const;
    // The file behind the sprite (its animation's sheet for an animated sprite), for the level writer.
    std::string getPath(const std::string& key) const;
    void setFlip(const std::string& key, bool flipX, bool flipY);
    // The frames of an animated sprite (still owned by it); empty for a still sprite.
    std::vector<Bitmap*> getFrames(const std::string& key) const;
    void destroy(const std::string& key);

    // Starts the alpha fade towards target by step per update; from the current alpha when
    // fromCurrent, else from alphaStart. repeats: further passes (negative: for ever).
    ExtBitmapCallbacks* fadeTo(const std::string& key, float target, float step, bool pingPong, bool fromCurrent,
                               int repeats);
    // Starts the tint fade towards target's r, g, b (its a is ignored), once.
    ExtBitmapCallbacks* colorTo(const std::string& key, const Color& target, float step, bool pingPong,
                                bool resetAtEnd, bool fromCurrent);
    // Plays frames from .. to (downwards when from > to), each for delay + 1 updates; loops:
    // further passes (negative: for ever). The range is clamped into the frame list.
    ExtBitmapCallbacks* playFrames(const std::string& key, int from, int to, int delay, bool pingPong, int loops);
    void saveAnimation(const std::string& key, const std::string& name, int from, int to, int delay, bool pingPong);
    SavedAnimation* getSaved(const std::string& key, const std::string& name) const;
    // Starts the saved range, once, unless it is the one already running.
    ExtBitmapCallbacks* playSaved(const std::string& key, const std::string& name);
    void stopFrames(const std::string& key);

    // One update of every sprite, in the store's order. Callbacks run in here and must not create
    // or destroy sprites of this store.
    void update();
    void draw(const std::string& key) const;

    RenderContext* renderContext;
    // Insertion-ordered (KeyedMap): update and callback order is the order of creation.
    KeyedMap<ExtBitmap> sprites;

private:
    ExtBitmap* insert(std::unique_ptr<ExtBitmap> sprite, const std::string& key);
    static void stop(ExtBitmap& sprite);
    static void startFrames(ExtBitmap& sprite, int from, int to, int delay, bool pingPong, int loops);
    static void stepFrames(ExtBitmap& sprite, const std::string& key);
    static void stepAlpha(ExtBitmap& sprite, const std::string& key);
    static void stepTint(ExtBitmap& sprite, const std::string& key);
};

} // namespace QM
