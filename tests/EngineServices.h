#pragma once

#include <memory>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/SoundManager.h"

namespace testing_support {

// The shared services the game hands its level modules, made as the run loop and Game::init make
// them, over the test display. Fixtures of module tests derive from it.
struct EngineServices {
    void startServices(QM::Display* window)
    {
        display = window;
        camera = std::make_unique<QM::Camera>(display);
        context = std::make_unique<QM::RenderContext>(display, camera.get());
        input = std::make_unique<QM::Input>(display, camera.get(), 60.0);
        fonts = std::make_unique<QM::FontManager>(context.get());
        bitmaps = std::make_unique<QM::BitmapManager>(context.get());
        animations = std::make_unique<QM::AnimationManager>(context.get());
        sounds = std::make_unique<QM::SoundManager>();
        physics = std::make_unique<QM::PhysicsWorld>(QM::Vec2(0.0f, 10.0f), context.get());
    }

    // In the reverse order of making.
    void stopServices()
    {
        physics.reset();
        sounds.reset();
        animations.reset();
        bitmaps.reset();
        fonts.reset();
        input.reset();
        context.reset();
        camera.reset();
    }

    QM::Display* display = nullptr;
    std::unique_ptr<QM::Camera> camera;
    std::unique_ptr<QM::RenderContext> context;
    std::unique_ptr<QM::Input> input;
    std::unique_ptr<QM::FontManager> fonts;
    std::unique_ptr<QM::BitmapManager> bitmaps;
    std::unique_ptr<QM::AnimationManager> animations;
    std::unique_ptr<QM::SoundManager> sounds;
    std::unique_ptr<QM::PhysicsWorld> physics;
};

} // namespace testing_support
