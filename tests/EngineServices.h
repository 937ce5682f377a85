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
#include "QMALengine/ServiceSet.h"
#include "QMALengine/Services.h"
#include "QMALengine/SoundManager.h"

namespace testing_support {

// The bundle of shared services the game hands its level modules, made as the run loop and
// Game::init make it, over the test display. Fixtures of module tests derive from it.
struct EngineServices {
    void startServices(QM::Display* window)
    {
        display = window;
        camera = std::make_unique<QM::Camera>(display);
        context = std::make_unique<QM::RenderContext>(display, camera.get());
        input = std::make_unique<QM::Input>(display, camera.get(), 60.0);
        set = std::make_unique<QM::ServiceSet>(display, context.get(), input.get(), camera.get(),
                                               QM::Vec2(0.0f, 10.0f));
        services = set->services();
        fonts = services.fonts;
        bitmaps = services.bitmaps;
        animations = services.animations;
        sounds = services.sounds;
        physics = services.physics;
    }

    // In the reverse order of making.
    void stopServices()
    {
        services = QM::Services();
        set.reset();
        input.reset();
        context.reset();
        camera.reset();
    }

    QM::Display* display = nullptr;
    std::unique_ptr<QM::Camera> camera;
    std::unique_ptr<QM::RenderContext> context;
    std::unique_ptr<QM::Input> input;
    std::unique_ptr<QM::ServiceSet> set;
    QM::Services services;
    QM::FontManager* fonts = nullptr;
    QM::BitmapManager* bitmaps = nullptr;
    QM::AnimationManager* animations = nullptr;
    QM::SoundManager* sounds = nullptr;
    QM::PhysicsWorld* physics = nullptr;
};

} // namespace testing_support
