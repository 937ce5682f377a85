#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/AnimationPlayer.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/SoundManager.h"
#include "CapturedLog.h"
#include "EngineServices.h"
#include "TestSupport.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace testing_support {

inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Whether body and other touch now, looked up on the bodies themselves rather than by kind.
inline bool touching(const b2Body* body, const b2Body* other)
{
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        if (edge->other == other && edge->contact->IsTouching())
            return true;
    return false;
}

// The box and circle modules over the game's services, with the crumble's effect and sound
// loaded as the game loads them, and a flat ground line at y 500 px from x 0 to 3000.
class PropsRunRig : public ::testing::Test, protected EngineServices {
protected:
    void SetUp() override
    {
        dir = copyDataFolders("props-run");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        startServices(testing_support::testDisplay());
        animations->load("Resources/Images/Ingame/Animations/block_anim.png", 8, 8, "block");
        sounds->loadSound("Resources/Sounds/camera_destroy.ogg", "destroy_block");
        boxes = std::make_unique<Boxes>(services);
        circles = std::make_unique<Circles>(services);
        physics->createSurface(QM::Vec2(0.0f, 500.0f), QM::Vec2(3000.0f, 500.0f), "0");
    }

    void TearDown() override
    {
        circles.reset();
        boxes.reset();
        stopServices();
    }

    // A plain 8 x 8 picture.
    std::unique_ptr<QM::Bitmap> picture()
    {
        ALLEGRO_BITMAP* image = al_create_bitmap(8, 8);
        return std::make_unique<QM::Bitmap>(image, QM::Rect(0, 0, 8, 8), QM::Rect(0, 0, 8, 8), "picture");
    }

    // A dynamic box of 100 x 100 px whose bottom lies on the ground at centre x cx.
    void addBox(float cx, float delay, bool isDynamic = true)
    {
        boxes->add(picture(), isDynamic, QM::Rect(cx - 50.0f, 400.0f, 100.0f, 100.0f), 0.0f, 1.0f, 0.5f, false, delay);
    }
    // A dynamic disc of 80 px across resting on the ground at centre x cx.
    void addCircle(float cx, float delay)
    {
        circles->add(picture(), true, QM::Rect(cx - 40.0f, 420.0f, 80.0f, 80.0f), 0.0f, 1.0f, 0.5f, false, delay);
    }

    // What a run's start does for these two modules.
    void startRun()
    {
        boxes->createBodies();
        circles->createBodies();
        boxes->startRun();
        circles->startRun();
    }

    // One tick of play: the step, then boxes before circles.
    void tick()
    {
        physics->step(60.0f);
        boxes->update(physics);
        circles->update(physics);
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }

    // The player's body (kind 1) standing with its feet at bottom px, centre x cx.
    b2Body* player(float cx, float bottom)
    {
        QM::Capsule* capsule = physics->createCapsule(QM::Vec2(cx, bottom - 60.0f), QM::Vec2(25.0f, 60.0f), "player");
        QM::PhysicsWorld::setBodyTag(capsule->body, QM::PhysicsWorld::kindPlayer);
        return capsule->body;
    }
    b2Body* shot(QM::Vec2 from, QM::Vec2 direction, int kind)
    {
        b2Body* body = physics->shootProjectile(from, direction);
        QM::PhysicsWorld::setBodyTag(body, kind);
        return body;
    }

    std::string dir;
    std::unique_ptr<Boxes> boxes;
    std::unique_ptr<Circles> circles;
};

} // namespace testing_support
