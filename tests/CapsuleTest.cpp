#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "PhysicsRig.h"
#include "QMALengine/Capsule.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

// The player's 100 x 300 px capsule in a world as the game makes it (gravity 10 m/s^2 down).
struct CapsuleFixture : testing_support::PhysicsRig {
    QM::Capsule* capsule = physics.createCapsule(Vec2(250.0f, -120.0f), Vec2(50.0f, 150.0f), "player");

    b2Body& body() { return *capsule->body; }
};

// A vertical speed, m/s, that px/s and back would not give again (whichever rounding is used).
constexpr float awkwardSpeed = -2.5627f;

} // namespace

TEST_F(CapsuleFixture, PlaceAndSpeedReadInPx)
{
    EXPECT_FLOAT_EQ(capsule->centre().x, 250.0f);
    EXPECT_FLOAT_EQ(capsule->centre().y, -120.0f);
    body().SetTransform(b2Vec2(1.5f, -2.25f), 0.0f);
    body().SetLinearVelocity(b2Vec2(3.5f, -0.25f));
    EXPECT_EQ(capsule->centre(), Vec2(150.0f, -225.0f));
    EXPECT_EQ(capsule->velocity(), Vec2(350.0f, -25.0f));
}

// Writing one axis must leave the other exactly as the simulation had it, in m/s.
TEST_F(CapsuleFixture, SpeedIsWrittenOneAxisAtATime)
{
    ASSERT_NE(static_cast<float>(static_cast<double>(awkwardSpeed * 100.0f) * 0.01), awkwardSpeed);
    ASSERT_NE(awkwardSpeed * 100.0f / 100.0f, awkwardSpeed);
    struct Case {
        const char* name;
        void (*change)(QM::Capsule&);
        b2Vec2 before, after; // m/s
    };
    const Case cases[] = {
        {"x set in px/s", [](QM::Capsule& c) { c.setVelocityX(700.0f); }, {12.0f, awkwardSpeed}, {7.0f, awkwardSpeed}},
        {"x set leftwards", [](QM::Capsule& c) { c.setVelocityX(-250.0f); }, {1.0f, awkwardSpeed}, {-2.5f, awkwardSpeed}},
        {"y set to rest", [](QM::Capsule& c) { c.setVelocityY(0.0f); }, {awkwardSpeed, 4.0f}, {awkwardSpeed, 0.0f}},
        {"y set downwards", [](QM::Capsule& c) { c.setVelocityY(150.0f); }, {awkwardSpeed, 0.0f}, {awkwardSpeed, 1.5f}},
        {"x scaled", [](QM::Capsule& c) { c.scaleVelocity(Vec2(0.9f, 1.0f)); },
         {awkwardSpeed, awkwardSpeed}, {awkwardSpeed * 0.9f, awkwardSpeed}},
        {"both scaled", [](QM::Capsule& c) { c.scaleVelocity(Vec2(0.5f, -2.0f)); }, {3.0f, 1.25f}, {1.5f, -2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body().SetLinearVelocity(c.before);
        c.change(*capsule);
        EXPECT_EQ(body().GetLinearVelocity().x, c.after.x);
        EXPECT_EQ(body().GetLinearVelocity().y, c.after.y);
    }
}

TEST_F(CapsuleFixture, ForceAndImpulseInNewtonsAtTheCentre)
{
    capsule->setGravityScale(0.0f);
    const float mass = body().GetMass(); // kg
    ASSERT_GT(mass, 0.0f);

    capsule->applyImpulse(Vec2(0.0f, -50.0f));
    EXPECT_FLOAT_EQ(body().GetLinearVelocity().y, -50.0f / mass);
    EXPECT_EQ(body().GetAngularVelocity(), 0.0f);

    // A force acts over the next step only.
    body().SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body().SetAwake(false);
    capsule->applyForce(Vec2(200.0f, 0.0f));
    EXPECT_TRUE(body().IsAwake());
    physics.step(60.0f);
    EXPECT_NEAR(capsule->velocity().x, 200.0f / mass / 60.0f * 100.0f, 1e-3f);
    EXPECT_EQ(capsule->velocity().y, 0.0f);
    physics.step(60.0f);
    EXPECT_NEAR(capsule->velocity().x, 200.0f / mass / 60.0f * 100.0f, 1e-3f);
}

TEST_F(CapsuleFixture, GravityScaleAndKind)
{
    struct Case {
        float scale;
        float speedAfterOneStep; // px/s, down
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1000.0f / 60.0f}, Case{3.5f, 3500.0f / 60.0f}}) {
        SCOPED_TRACE(c.scale);
        body().SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        capsule->setGravityScale(c.scale);
        physics.step(60.0f);
        EXPECT_NEAR(capsule->velocity().y, c.speedAfterOneStep, 1e-3f);
    }
    capsule->setKind(PhysicsWorld::kindPlayer);
    EXPECT_EQ(PhysicsWorld::bodyTag(capsule->body), PhysicsWorld::kindPlayer);
}

// Ground is a touching point, not on a shot, above the body's bottom less the margin and within
// the reach of the centre line. The capsule (centre (0, 0), 100 x 300 px) floats without gravity;
// each case puts one thing against it and steps once so that the contacts are found.
TEST(CapsuleGround, ATouchingPointUnderTheBodyWithinReach)
{
    using Setup = void (*)(PhysicsWorld&);
    struct Case {
        const char* name;
        Setup setup;
        float marginPx, reachPx;
        bool grounded;
    };
    // Points at about 149.3 px under the centre, on the centre line.
    const Setup floor = [](PhysicsWorld& w) { w.createSurface(Vec2(-500.0f, 149.0f), Vec2(500.0f, 149.0f), "floor"); };
    // A disc under the lower end, off to the right: the point lies at about (30, 139.5) px.
    const Setup disc = [](PhysicsWorld& w) { w.createStaticCircle(Vec2(60.0f, 179.0f), 50.0f, 0.0f, "disc"); };
    // A wall 1 px into the right side: points at about x 49.5 px, along the whole side.
    const Setup wall = [](PhysicsWorld& w) { w.createStaticSquare(Vec2(69.0f, 0.0f), Vec2(20.0f, 100.0f), 0.0f, "wall"); };
    const Case cases[] = {
        {"floor, the game's margin", floor, 0.01f, 40.0f, true},
        {"floor, point below bottom less margin", floor, 1.0f, 40.0f, false},
        {"floor, no reach", floor, 0.01f, 0.0f, false},
        {"disc within reach", disc, 0.01f, 40.0f, true},
        {"disc beyond reach", disc, 0.01f, 25.0f, false},
        {"disc point below bottom less margin", disc, 20.0f, 40.0f, false},
        {"wall beside the body", wall, 0.01f, 40.0f, false},
        {"wall within a wide reach", wall, 0.01f, 60.0f, true},
        {"a shot under the body", [](PhysicsWorld& w) { w.fireShot(Vec2(0.0f, 152.0f), Vec2(0.0f, 0.0f), 3); }, 0.0f,
         1000.0f, false},
        {"a disc 3 px under the body: near, not touching",
         [](PhysicsWorld& w) { w.createStaticCircle(Vec2(0.0f, 203.0f), 50.0f, 0.0f, "disc"); }, 0.0f, 1000.0f, false},
        {"nothing", [](PhysicsWorld&) {}, 0.0f, 1000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QM::RenderContext renderContext(nullptr, nullptr);
        PhysicsWorld physics(Vec2(0.0f, 0.0f), &renderContext);
        QM::Capsule* capsule = physics.createCapsule(Vec2(0.0f, 0.0f), Vec2(50.0f, 150.0f), "player");
        c.setup(physics);
        physics.step(60.0f);
        EXPECT_EQ(capsule->standsOnSomething(c.marginPx, c.reachPx), c.grounded);
    }
}
