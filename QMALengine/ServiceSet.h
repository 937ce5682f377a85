#pragma once

#include <memory>

#include "QMALengine/Services.h"
#include "QMALengine/Vec2.h"

namespace QM {

// Owns the shared stores of a Services bundle. They are made in the order of their members and
// released in the reverse order, which is the order they depend on each other: the GUI and the
// stores go before the fonts they draw with. Everything here holds Allegro bitmaps, samples or the
// lights shader, so the set must be destroyed while the display still exists.
class ServiceSet {
public:
    // The run loop's own objects are borrowed; gravity in m/s^2, y down.
    ServiceSet(Display* display, RenderContext* renderContext, Input* input, Camera* camera, Vec2 gravity);
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    const Services& services() const { return bundle; }

private:
    std::unique_ptr<TextFileManager> textFiles;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<FontManager> fonts;
    std::unique_ptr<AnimationManager> animations;
    std::unique_ptr<BatchManager> batches;
    std::unique_ptr<BitmapManager> bitmaps;
    std::unique_ptr<ExtBitmapManager> sprites;
    std::unique_ptr<GUISystem> gui;
    std::unique_ptr<LightSystem> lights;
    Services bundle;
};

} // namespace QM
