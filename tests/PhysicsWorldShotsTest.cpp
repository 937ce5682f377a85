#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

constexpr float pi = 3.14159265f;

// A world without gravity: shots and bodies stay where they are put.
struct ShotsFixture : ::testing::Test {
    QM::RenderContext renderContext{nullptr, nullptr};
    PhysicsWorld physics{Vec2(0.0f, 0.0f), &renderContext};
};

} // namespace

TEST_F(ShotsFixture, FiredShotsCarryTheShootersKindAndNeedAPlace)
{
    EXPECT_TRUE(physics.fireShot(Vec2(100.0f, 50.0f), Vec2(1.0f, 0.0f), PhysicsWorld::kindPlayerShot));
    EXPECT_TRUE(physics.fireShot(Vec2(100.0f, 50.0f), Vec2(0.0f, 1.0f), PhysicsWorld::kindCameraShot));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(physics.fireShot(Vec2(nan, 50.0f), Vec2(1.0f, 0.0f), PhysicsWorld::kindPlayerShot));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ERROR: Shot from no place; not fired\n");
    ASSERT_EQ(physics.projectiles.size(), 2u);
    EXPECT_EQ(PhysicsWorld::bodyTag(physics.projectiles[0]->body), PhysicsWorld::kindPlayerShot);
    EXPECT_EQ(PhysicsWorld::bodyTag(physics.projectiles[1]->body), PhysicsWorld::kindCameraShot);
}

// The drawn shot points along its flight, clockwise on screen from +x (y down).
TEST_F(ShotsFixture, ShotViewsGiveThePlaceInPxTheFlightAngleAndTheKind)
{
    struct Case {
        Vec2 direction;
        float angle; // rad
        int kind;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1.0f, 0.0f}, 0.0f, PhysicsWorld::kindPlayerShot},   {{0.0f, 1.0f}, pi / 2.0f, PhysicsWorld::kindCameraShot},
        {{-1.0f, 0.0f}, pi, PhysicsWorld::kindPlayerShot},    {{0.0f, -1.0f}, -pi / 2.0f, PhysicsWorld::kindCameraShot},
        {{h, -h}, -pi / 4.0f, PhysicsWorld::kindPlayerShot}, {{-h, h}, 3.0f * pi / 4.0f, PhysicsWorld::kindOther},
        // A still shot has no flight direction: drawn a quarter turn down.
        {{0.0f, 0.0f}, pi / 2.0f, PhysicsWorld::kindCameraShot},
    };
    for (const Case& c : cases)
        physics.fireShot(Vec2(120.0f, -40.0f), c.direction, c.kind);

    std::vector<PhysicsWorld::ShotView> views = physics.getShotViews();
    ASSERT_EQ(views.size(), std::size(cases));
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(views[i].position.x, 120.0f);
        EXPECT_FLOAT_EQ(views[i].position.y, -40.0f);
        EXPECT_NEAR(views[i].angle, cases[i].angle, 1e-5f);
        EXPECT_EQ(views[i].kind, cases[i].kind);
    }

    // One step at 2500 px/s: 41.67 px along the flight.
    physics.step(60.0f);
    views = physics.getShotViews();
    ASSERT_EQ(views.size(), std::size(cases));
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(views[i].position.x, 120.0f + cases[i].direction.x * 2500.0f / 60.0f, 1e-2f);
        EXPECT_NEAR(views[i].position.y, -40.0f + cases[i].direction.y * 2500.0f / 60.0f, 1e-2f);
    }
}

// Only shots that touch something are listed, in firing order, each with the kinds of all the
// bodies it touches; what a touch means is the caller's business.
TEST_F(ShotsFixture, ShotTouchesListTheTouchingShotsWithTheKindsTheyTouch)
{
    QM::Capsule* player = physics.createCapsule(Vec2(0.0f, 0.0f), Vec2(50.0f, 150.0f), "player");
    player->setKind(PhysicsWorld::kindPlayer);
    physics.createStaticSquare(Vec2(400.0f, 0.0f), Vec2(20.0f, 20.0f), 0.0f, "box"); // x 380..420 px
    QM::Circle* disc = physics.createStaticCircle(Vec2(440.0f, 0.0f), 15.0f, 0.0f, "disc"); // x 425..455 px
    constexpr int discKind = 7;
    PhysicsWorld::setBodyTag(disc->body, discKind);

    physics.fireShot(Vec2(45.0f, 0.0f), Vec2(0.0f, 0.0f), PhysicsWorld::kindCameraShot);   // in the player's side
    physics.createStaticCircle(Vec2(1000.0f, 920.0f), 10.0f, 0.0f, "near");
    physics.fireShot(Vec2(1000.0f, 900.0f), Vec2(0.0f, 0.0f), PhysicsWorld::kindPlayerShot); // 5 px from "near"
    physics.fireShot(Vec2(381.0f, 0.0f), Vec2(0.0f, 0.0f), PhysicsWorld::kindPlayerShot);  // in the box's side
    physics.fireShot(Vec2(422.5f, 0.0f), Vec2(0.0f, 0.0f), PhysicsWorld::kindCameraShot);  // between box and disc
    EXPECT_TRUE(physics.getShotTouches().empty()); // no contacts before the first step
    physics.step(60.0f);

    struct Expected {
        std::size_t shot; // firing order
        int kind;
        float x;
        std::vector<int> touched; // sorted
    };
    const Expected expected[] = {
        {0, PhysicsWorld::kindCameraShot, 45.0f, {PhysicsWorld::kindPlayer}},
        {2, PhysicsWorld::kindPlayerShot, 381.0f, {PhysicsWorld::kindOther}},
        {3, PhysicsWorld::kindCameraShot, 422.5f, {PhysicsWorld::kindOther, discKind}},
    };
    const std::vector<PhysicsWorld::ShotTouch> touches = physics.getShotTouches();
    ASSERT_EQ(touches.size(), std::size(expected));
    for (std::size_t i = 0; i < touches.size(); ++i) {
        SCOPED_TRACE(i);
        const PhysicsWorld::ShotTouch& t = touches[i];
        const Expected& e = expected[i];
        EXPECT_EQ(t.shot, physics.projectiles[e.shot].get());
        EXPECT_EQ(t.kind, e.kind);
        const b2Vec2 p = t.shot->body->GetPosition();
        EXPECT_EQ(t.position, Vec2(p.x * 100.0f, p.y * 100.0f));
        EXPECT_NEAR(t.position.x, e.x, 5.0f); // pushed out a little by the step
        EXPECT_EQ(t.angle, t.shot->body->GetAngle());
        std::vector<int> kinds = t.touchedKinds;
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, e.touched);
    }

    // The caller ends a shot through its record; the world removes it in the next step.
    touches[1].shot->done = true;
    physics.step(60.0f);
    ASSERT_EQ(physics.projectiles.size(), 3u);
    EXPECT_EQ(PhysicsWorld::bodyTag(physics.projectiles[2]->body), PhysicsWorld::kindCameraShot);
}
