/*
 * Drives the shared gravity rig one 60 Hz step at a time to check how shots move, age and are
 * removed, when bodies far outside the world area are culled on their per-kind countdowns, and how
 * sight rays are cast and recorded. Culling only runs once setGameWorldArea has filled the area.
 * Rays recorded by hasLineOfSight stay in rayCast->rays until the next step clears them, so each
 * sight case steps before it casts.
 */
#include <gtest/gtest.h>

#include <string>

#include <box2d/box2d.h>

#include "CapturedLog.h"
#include "PhysicsRig.h"
#include "QMALengine/PhysicsWorld.h"
#include "TestSupport.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

using testing_support::capturedLog;

// What each step does to shots and to bodies far out of the world, and the line of sight.
using PhysicsFixture = testing_support::PhysicsRig;

} // namespace

// ---- Shots ----

TEST_F(PhysicsFixture, ShotFliesStraightAt2500PxPerSecondAndLives301Steps)
{
    // Direction (1, 0) gives 25 m/s; 60 steps of 1/60 s cover 25 m = 2500 px, and with gravity
    // scale 0 the shot keeps y at 0.
    b2Body* shot = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(physics.getProjectiles().size(), 1u);
    EXPECT_EQ(physics.getProjectiles()[0]->lifetime, 300);
    for (int i = 0; i < 60; ++i)
        physics.step(60.0f);
    EXPECT_NEAR(shot->GetPosition().x * 100.0f, 2500.0f, 0.5f);
    EXPECT_FLOAT_EQ(shot->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(shot->GetLinearVelocity().x, 25.0f);

    struct Checkpoint {
        int stepsSoFar;
        bool alive;
    };
    // Counting goes on from the 60 steps already taken: lifetime drops by one a step, so it
    // reaches 0 after step 300 with the shot still there, and step 301 removes the shot and its
    // body.
    int done = 60;
    for (const Checkpoint c : {Checkpoint{300, true}, Checkpoint{301, false}}) {
        while (done < c.stepsSoFar) {
            physics.step(60.0f);
            ++done;
        }
        EXPECT_EQ(!physics.projectiles.empty(), c.alive) << "after " << c.stepsSoFar << " steps";
    }
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
}

TEST_F(PhysicsFixture, DoneShotsGoInTheNextStepEvenSideBySide)
{
    // Shots sit 100 px apart in y; marking 0, 1 and 3 puts two removals side by side, so a removal
    // that skipped its neighbour would leave a done shot behind.
    for (int i = 0; i < 4; ++i)
        physics.shootProjectile(Vec2(0, static_cast<float>(i) * 100.0f), Vec2(1, 0));
    auto shots = physics.getProjectiles();
    shots[0]->done = true;
    shots[1]->done = true;
    shots[3]->done = true;
    physics.step(60.0f);
    ASSERT_EQ(physics.projectiles.size(), 1u);
    EXPECT_EQ(physics.projectiles[0].get(), shots[2]);
    EXPECT_EQ(shots[2]->lifetime, 299);
    EXPECT_EQ(physics.world->GetBodyCount(), 1);
}

TEST_F(PhysicsFixture, ShotsPassThroughEachOtherAndBounceOffWalls)
{
    // Starting 5 m apart and closing at 50 m/s, the shots overlap after 6 steps; shot fixtures
    // share group index -1, so Box2D never collides them.
    b2Body* a = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));
    b2Body* b = physics.shootProjectile(Vec2(500, 0), Vec2(-1, 0));
    for (int i = 0; i < 15; ++i)
        physics.step(60.0f);
    // 15 steps at 25 m/s: each has gone 6.25 m, through the other.
    EXPECT_NEAR(a->GetPosition().x, 6.25f, 1e-3f);
    EXPECT_NEAR(b->GetPosition().x, 5.0f - 6.25f, 1e-3f);

    physics.clearProjectiles();
    // The wall spans x 380..420 px; the shot reaches it in about 9 steps and with restitution 0.99
    // rebounds at about -24.75 m/s.
    physics.createStaticSquare(Vec2(400, 0), Vec2(20, 200), 0.0f, "wall");
    b2Body* c = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));
    for (int i = 0; i < 12; ++i)
        physics.step(60.0f);
    EXPECT_LT(c->GetLinearVelocity().x, -24.0f);
    EXPECT_LT(c->GetPosition().x * 100.0f, 380.0f);
}

// ---- Culling schedule ----

TEST_F(PhysicsFixture, CullingSchedule)
{
    setGameWorldArea();
    // Static bodies wholly below the area (it ends at y = 540000 px); one touching the edge stays.
    physics.createStaticSquare(Vec2(0, 600000), Vec2(50, 50), 0.0f, "b_out");
    physics.createStaticSquare(Vec2(0, 540050), Vec2(50, 50), 0.0f, "b_edge");
    physics.createStaticSquare(Vec2(0, 0), Vec2(50, 50), 0.0f, "b_in");
    physics.createStaticCircle(Vec2(-990000, 0), 30, 0.0f, "c_out");
    physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player");
    // Capsules are dynamic, so both are made static to keep gravity from carrying them across the
    // area in 6000 steps; "lost" starts above the top edge at -540000 px.
    physics.getCapsule("player")->body->SetType(b2_staticBody);
    physics.createCapsule(Vec2(0, -700000), Vec2(50, 150), "lost");
    physics.getCapsule("lost")->body->SetType(b2_staticBody);

    struct Checkpoint {
        int steps;
        bool square, circle, capsule;
    };
    // Countdowns start at 3600, 4800 and 6000 steps; each kind is culled on the step after its
    // countdown runs out, hence 3601, 4801 and 6001.
    const Checkpoint table[] = {
        {3600, true, true, true},   {3601, false, true, true},   {4800, false, true, true},
        {4801, false, false, true}, {6000, false, false, true}, {6001, false, false, false},
    };
    int done = 0;
    for (const Checkpoint& c : table) {
        while (done < c.steps) {
            physics.step(60.0f);
            ++done;
        }
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(physics.hasSquare("b_out"), c.square);
        EXPECT_EQ(physics.hasCircle("c_out"), c.circle);
        EXPECT_EQ(physics.findCapsule("lost") != nullptr, c.capsule);
    }
    EXPECT_TRUE(physics.hasSquare("b_edge"));
    EXPECT_TRUE(physics.hasSquare("b_in"));
    EXPECT_NE(physics.findCapsule("player"), nullptr);
    EXPECT_EQ(physics.findSquare("b_out"), nullptr);
    // The culled key is gone, so destroying it only logs the not-found line.
    EXPECT_EQ(capturedLog([&] { physics.destroySquare("b_out"); }),
              "INFO: Square with key \"b_out\" not found to destroy\n");
    // Reset to 3600 after each culling; the next squares culling is 3601 steps after the first.
    EXPECT_FLOAT_EQ(physics.squareCullCountdown, 3600.0f - (6001 - 3601));
    EXPECT_FLOAT_EQ(physics.capsuleCullCountdown, 3600.0f);
}

TEST_F(PhysicsFixture, NoWorldAreaNoCulling)
{
    // With the area never set, 7000 steps pass every countdown's end, yet none moves and the far
    // square survives.
    physics.createStaticSquare(Vec2(0, 990000), Vec2(50, 50), 0.0f, "b_far");
    for (int i = 0; i < 7000; ++i)
        physics.step(60.0f);
    EXPECT_TRUE(physics.hasSquare("b_far"));
    EXPECT_FLOAT_EQ(physics.squareCullCountdown, 3600.0f);
    EXPECT_FLOAT_EQ(physics.circleCullCountdown, 4800.0f);
    EXPECT_FLOAT_EQ(physics.capsuleCullCountdown, 6000.0f);
    // Any one non-zero field switches culling on.
    physics.worldArea->w = 1.0f;
    physics.step(60.0f);
    EXPECT_FLOAT_EQ(physics.squareCullCountdown, 3599.0f);
}

// ---- Line of sight ----

TEST_F(PhysicsFixture, LineOfSight)
{
    struct Case {
        const char* what;
        Vec2 from, to;
        float maxDistance;
        bool boxBetween;
        bool sees;
        bool recorded;
    };
    // The box at (350, 0) with half size 50 spans x 300..400 px. A target beyond maxDistance or a
    // negative maxDistance returns false and records no ray, while 700 px at reach 700 counts as
    // seen.
    const Case cases[] = {
        {"too far", Vec2(0, 0), Vec2(700, 0), 600.0f, false, false, false},
        {"just in reach", Vec2(0, 0), Vec2(700, 0), 700.0f, false, true, true},
        {"negative reach", Vec2(0, 0), Vec2(0, 0), -1.0f, false, false, false},
        {"open space", Vec2(-300, -200), Vec2(300, 100), 1000.0f, false, true, true},
        {"box between", Vec2(0, 0), Vec2(700, 0), 1000.0f, true, false, true},
        {"zero length", Vec2(120, 30), Vec2(120, 30), 600.0f, false, true, true},
        {"zero length in a box", Vec2(350, 0), Vec2(350, 0), 600.0f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics.clearSquares();
        if (c.boxBetween)
            physics.createStaticSquare(Vec2(350, 0), Vec2(50, 50), 0.0f, "b_0");
        physics.step(60.0f); // clears the rays
        EXPECT_EQ(physics.hasLineOfSight(c.from, c.to, c.maxDistance), c.sees);
        // A ray is stored as a Rect with its start in x, y and its end in w, h: the target when
        // clear, the hit point when blocked.
        ASSERT_EQ(physics.rayCast->rays.size(), c.recorded ? 1u : 0u);
        if (!c.recorded)
            continue;
        const QM::Rect& ray = physics.rayCast->rays[0];
        EXPECT_EQ(ray.x, c.from.x);
        EXPECT_EQ(ray.y, c.from.y);
        if (c.sees) {
            EXPECT_NEAR(ray.w, c.to.x, 1e-3f);
            EXPECT_NEAR(ray.h, c.to.y, 1e-3f);
        } else {
            EXPECT_NEAR(ray.w, 300.0f, 1.5f); // the box's near side
            EXPECT_NEAR(ray.h, 0.0f, 1e-3f);
        }
    }
    physics.step(60.0f);
    EXPECT_TRUE(physics.rayCast->rays.empty());
}

TEST_F(PhysicsFixture, EveryBodyBlocksSight)
{
    // Each blocker stands at x = 200 px between the two points: the capsule, a shot fired with
    // zero direction so it stays put, and a vertical segment.
    physics.createCapsule(Vec2(200, 0), Vec2(50, 150), "player");
    EXPECT_FALSE(physics.hasLineOfSight(Vec2(0, 0), Vec2(400, 0), 600.0f));
    physics.destroyCapsule("player");
    physics.shootProjectile(Vec2(200, 0), Vec2(0, 0));
    EXPECT_FALSE(physics.hasLineOfSight(Vec2(0, 0), Vec2(400, 0), 600.0f));
    physics.clearProjectiles();
    physics.createSurface(Vec2(200, -100), Vec2(200, 100), "0");
    EXPECT_FALSE(physics.hasLineOfSight(Vec2(0, 0), Vec2(400, 0), 600.0f));
    // No step runs between the three casts, so all three rays are still recorded.
    EXPECT_EQ(physics.rayCast->rays.size(), 3u);
}
