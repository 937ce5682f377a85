#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Animation.h"
#include "QMALengine/AnimationCallbacks.h"
#include "QMALengine/AnimationPlayer.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Rect.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Vec2.h"

namespace QM {

// Keyed store of sprite sheets, and the one-shot effect players that run them in the world.
class AnimationManager {
public:
    explicit AnimationManager(RenderContext* renderContext);
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Loads the sheet at path and cuts it into columns x rows frames (both at least 1).
    void load(const std::string& path, int columns, int rows, const std::string& key);
    Animation* get(const std::string& key) const;
    // A deep copy for the caller to own (typically to hand to an animated sprite): every frame
    // becomes a picture of its own.
    std::unique_ptr<Animation> clone(const Animation& animation) const;
    // A copy for the caller to own over the same sheet pixels: its own records and frames (cut
    // from the shared sheet as the stored ones are), nothing decoded or copied. For an owner
    // that only draws the frames; the sheet lives on while either holds it.
    std::unique_ptr<Animation> share(const Animation& animation) const;
    // Players still showing the animation's frames are dropped with it.
    void destroy(std::string key);

    // Plays the animation once at rect (world px; (x, y) the centre when centred), turned by
    // angle rad about pivot (fractions of the frame), advancing speed frames per update. The
    // callbacks live until the player is removed.
    AnimationCallbacks* play(const std::string& key, const Rect& rect, bool centred, Vec2 pivot, double speed,
                             float angle);
    // Advances every player once, oldest first, and removes those past their last frame.
    void update();
    // Every player, oldest first, in world px, not culled.
    void draw() const;

    RenderContext* renderContext;
    // Insertion-ordered (KeyedMap).
    KeyedMap<Animation> animations;
    std::vector<std::unique_ptr<AnimationPlayer>> players; // oldest first
};

} // namespace QM
