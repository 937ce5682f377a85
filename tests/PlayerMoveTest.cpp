#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "PlayerRunRig.h"

namespace {

// Running, jumping and the ground under the player, with the figure's states that follow.
using PlayerRunTest = testing_support::PlayerRunRig;

TEST_F(PlayerRunTest, StartRunMakesTheTaggedCapsuleAtTheFigure)
{
    player->setPosition(QM::Vec2(700.0f, 300.0f));
    player->health = 2;
    player->startRun(physics);
    EXPECT_EQ(player->startPosition, QM::Vec2(700.0f, 300.0f));
    EXPECT_EQ(player->health, 5);
    const QM::Capsule* capsule = physics->getCapsule("player");
    EXPECT_FLOAT_EQ(capsule->halfWidth, 0.5f);
    EXPECT_FLOAT_EQ(capsule->halfHeight, 1.5f);
    EXPECT_FLOAT_EQ(capsule->body->GetPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(capsule->body->GetPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(capsule->body->GetGravityScale(), 3.5f);
    EXPECT_EQ(QM::PhysicsWorld::bodyTag(capsule->body), QM::PhysicsWorld::kindPlayer);
}

// One update's steering on the velocity the last step left (no step in between).
TEST_F(PlayerRunTest, SteeringSlowsDownAndCapsTheSidewaysSpeedOnly)
{
    struct Case {
        const char* name;
        b2Vec2 velocity;
        bool a, d, canAct;
        b2Vec2 expected;
    };
    const Case cases[] = {
        {"no key slows down by 0.9", {5.0f, -2.0f}, false, false, true, {5.0f * 0.9f, -2.0f}},
        {"no key, leftwards", {-4.0f, 0.0f}, false, false, true, {-4.0f * 0.9f, 0.0f}},
        {"slowed, then capped", {12.0f, 20.0f}, false, false, true, {7.0f, 20.0f}},
        {"D held: capped, fall speed kept", {12.0f, 20.0f}, false, true, true, {7.0f, 20.0f}},
        {"A held: capped leftwards", {-12.0f, -3.0f}, true, false, true, {-7.0f, -3.0f}},
        {"A held below the cap: force only", {3.0f, 0.0f}, true, false, true, {3.0f, 0.0f}},
        {"exactly at the cap", {7.0f, 0.0f}, false, true, true, {7.0f, 0.0f}},
        {"no steering without canAct", {12.0f, 20.0f}, false, false, false, {12.0f, 20.0f}},
    };
    addFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->startRun(physics);
        hold(ALLEGRO_KEY_A, c.a);
        hold(ALLEGRO_KEY_D, c.d);
        body()->SetLinearVelocity(c.velocity);
        player->update(physics, c.canAct);
        EXPECT_EQ(body()->GetLinearVelocity().x, c.expected.x);
        EXPECT_EQ(body()->GetLinearVelocity().y, c.expected.y);
        input->endFrame();
    }
}

TEST_F(PlayerRunTest, AWinsOverDAndTheRunSettlesAtTheCap)
{
    // Speed after n ticks with the given keys, from rest on the floor.
    auto run = [this](bool a, bool d, int ticks) {
        player->setPosition(startCentre);
        standOnFloor();
        hold(ALLEGRO_KEY_A, a);
        hold(ALLEGRO_KEY_D, d);
        for (int i = 0; i < ticks; ++i)
            tick();
        const float vx = body()->GetLinearVelocity().x;
        hold(ALLEGRO_KEY_A, false);
        hold(ALLEGRO_KEY_D, false);
        physics->destroySurface("floor");
        player->stopRun(physics);
        return vx;
    };
    const float left = run(true, false, 4);
    const float right = run(false, true, 4);
    const float both = run(true, true, 4);
    EXPECT_LT(left, -1.0f);
    EXPECT_GT(right, 1.0f);
    EXPECT_EQ(both, left);
    EXPECT_EQ(run(false, true, 60), 7.0f);
    EXPECT_EQ(run(true, false, 60), -7.0f);
}

TEST_F(PlayerRunTest, ReleasingTheKeysSlowsTheRunTickByTick)
{
    standOnFloor();
    hold(ALLEGRO_KEY_D, true);
    for (int i = 0; i < 30; ++i)
        tick();
    hold(ALLEGRO_KEY_D, false);
    float last = body()->GetLinearVelocity().x;
    for (int i = 0; i < 10; ++i) {
        physics->step(60.0f);
        const float afterStep = body()->GetLinearVelocity().x; // floor friction acts in the step
        player->update(physics, true);
        EXPECT_EQ(body()->GetLinearVelocity().x, std::min(afterStep * 0.9f, 7.0f));
        if (i > 0) { // the first tick slows the full-speed run down to the cap only
            EXPECT_LT(body()->GetLinearVelocity().x, last);
        }
        last = body()->GetLinearVelocity().x;
        input->endFrame();
    }
    EXPECT_LT(last, 2.5f);
}

TEST_F(PlayerRunTest, WJumpsOnceFromTheGroundAndNeverInTheAir)
{
    standOnFloor();
    const float mass = body()->GetMass();
    const float restY = body()->GetPosition().y;

    input->keyPressed[ALLEGRO_KEY_W] = true;
    hold(ALLEGRO_KEY_W, true);
    physics->step(60.0f);
    player->update(physics, true);
    input->endFrame();
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().y, -50.0f / mass);

    // Held, W is no new press; pressed again in the air it does nothing, also in the first tick
    // off the ground, when the floor contact of the step's start is still listed as touching.
    for (int i = 0; i < 10; ++i) {
        physics->step(60.0f);
        const float vy = body()->GetLinearVelocity().y;
        if (i == 0 || i == 5)
            input->keyPressed[ALLEGRO_KEY_W] = true;
        player->update(physics, true);
        input->endFrame();
        EXPECT_EQ(body()->GetLinearVelocity().y, vy) << "tick " << i;
    }
    EXPECT_EQ(sprite()->currentSaved, "fall");

    // Landing with W still held and the air press long gone: the player stays down.
    hold(ALLEGRO_KEY_W, true);
    for (int i = 0; i < 120; ++i)
        tick();
    EXPECT_NEAR(body()->GetPosition().y, restY, 0.01f);
    EXPECT_EQ(sprite()->currentSaved, "stand");
}

// Whether the ground test finds ground, seen through the figure's state: "stand" when grounded,
// "fall" when not.
TEST_F(PlayerRunTest, GroundIsUnderTheBodyAndNeitherAWallNorAShot)
{
    struct Case {
        const char* name;
        enum { Floor, Wall, Shot } under;
        bool shotFirst;   // the shot made before the body: Box2D makes it fixture A
        bool shotIsBullet;
        bool grounded;
    };
    const Case cases[] = {
        {"a ground line", Case::Floor, false, false, true},
        {"a wall at the side only", Case::Wall, false, false, false},
        {"a bullet, player fixture A", Case::Shot, false, true, false},
        {"a bullet, player fixture B", Case::Shot, true, true, false},
        {"the same disc not a bullet", Case::Shot, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        loadAllSounds();
        if (c.under == Case::Floor)
            addFloor();
        if (c.under == Case::Wall)
            physics->createSurface(QM::Vec2(450.0f, 0.0f), QM::Vec2(450.0f, 3000.0f), "wall");
        QM::Projectile* shot = nullptr;
        const QM::Vec2 shotPlace(startCentre.x, floorY + 5.0f);
        if (c.under == Case::Shot && c.shotFirst)
            shot = shotAt(shotPlace, QM::Vec2(0.0f, 0.0f), 0);
        player->startRun(physics);
        if (c.under == Case::Shot && !c.shotFirst)
            shot = shotAt(shotPlace, QM::Vec2(0.0f, 0.0f), 0);
        if (shot) {
            // A still disc that does not give way or bounce: the body comes to rest on it.
            shot->body->SetType(b2_staticBody);
            shot->fixture->SetRestitution(0.0f);
            shot->body->SetBullet(c.shotIsBullet);
            ASSERT_EQ(shot->body->IsBullet(), c.shotIsBullet);
        }
        hold(ALLEGRO_KEY_D, c.under == Case::Wall); // pressed against the wall
        for (int i = 0; i < 40; ++i)
            tick();
        if (shot) {
            ASSERT_EQ(playerIsFixtureA(*shot), c.shotFirst ? 0 : 1);
            EXPECT_NEAR(body()->GetPosition().y, 8.4f, 0.02f); // resting on the disc
        }
        if (c.under == Case::Wall) {
            ASSERT_TRUE(QM::PhysicsWorld::isTouchedByKind(body(), {0}));
            EXPECT_GT(body()->GetPosition().y, 9.0f); // sliding down the wall
        }
        EXPECT_EQ(sprite()->currentSaved, c.grounded ? "stand" : "fall");
        // And a jump only from the ground.
        const float vy = body()->GetLinearVelocity().y;
        physics->step(60.0f);
        const float vyStep = body()->GetLinearVelocity().y;
        input->keyPressed[ALLEGRO_KEY_W] = true;
        player->update(physics, true);
        input->endFrame();
        if (c.grounded)
            EXPECT_LT(body()->GetLinearVelocity().y, -5.0f);
        else
            EXPECT_EQ(body()->GetLinearVelocity().y, vyStep) << vy;
        hold(ALLEGRO_KEY_D, false);
    }
}

// The figures the levels are designed from: how high and how far the player jumps and how fast
// it runs. The height follows from the impulse and the scaled gravity, integrated as the world
// does at 60 Hz; the width from the run speed in the air and the time of flight.
TEST_F(PlayerRunTest, JumpReachFollowsTheImpulseTheGravityAndTheRunSpeed)
{
    standOnFloor();
    const float restY = body()->GetPosition().y;
    const double v0 = 50.0 / body()->GetMass();
    const double g = 10.0 * 3.5;
    double v = -v0, y = 0.0, top = 0.0;
    int expectedAirTicks = 0;
    do {
        v += g * dt;
        y += v * dt;
        top = std::min(top, y);
        ++expectedAirTicks;
    } while (y < 0.0);

    input->keyPressed[ALLEGRO_KEY_W] = true;
    tick();
    float highest = restY;
    for (int i = 0; i < 120; ++i) {
        tick();
        highest = std::min(highest, body()->GetPosition().y);
    }
    const double height = (restY - highest) * 100.0;
    EXPECT_NEAR(height, -top * 100.0, 2.0);

    // Full speed: D held until the speed settles, then the speed over one second.
    hold(ALLEGRO_KEY_D, true);
    for (int i = 0; i < 60; ++i)
        tick();
    const float x0 = body()->GetPosition().x;
    for (int i = 0; i < 60; ++i)
        tick();
    const double runSpeed = (body()->GetPosition().x - x0) * 100.0; // px/s
    EXPECT_GT(runSpeed, 700.0);
    EXPECT_LT(runSpeed, 700.0 + 200.0 / body()->GetMass() * dt * 100.0);

    // A jump at full speed: from the tick of the press to the first tick on the ground again.
    const float takeOff = body()->GetPosition().x;
    input->keyPressed[ALLEGRO_KEY_W] = true;
    tick();
    int airTicks = 1;
    // The contact found by the step that lifts the body off is still touching in that tick.
    bool leftGround = false;
    while (airTicks < 200) {
        tick();
        ++airTicks;
        leftGround = leftGround || sprite()->currentSaved == "fall";
        if (leftGround && sprite()->currentSaved == "run")
            break;
    }
    const double width = (body()->GetPosition().x - takeOff) * 100.0;
    // In the air no floor holds the run back: 7 m/s plus one tick of the run force.
    const double airSpeed = (7.0 + 200.0 / body()->GetMass() * dt) * 100.0;
    EXPECT_NEAR(airTicks, expectedAirTicks + 1, 2);
    EXPECT_NEAR(width, airSpeed * airTicks * dt, 0.05 * width);
    RecordProperty("jump_height_px", std::to_string(height));
    RecordProperty("jump_width_px", std::to_string(width));
    RecordProperty("run_speed_px_per_s", std::to_string(runSpeed));
}

// A touching point counts as ground only above the body's bottom less a hair (1.4999 m below the
// centre). A foot hovering at the edge of the contact skin touches with a point just below that.
TEST_F(PlayerRunTest, GroundPointsLieAboveTheBodysBottom)
{
    struct Case {
        float gap; // m between the lower end and the floor line
        bool grounded;
    };
    for (const Case& c : {Case{0.004f, true}, Case{0.0099f, false}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " m");
        restart();
        addFloor();
        player->startRun(physics);
        body()->SetGravityScale(0.0f); // hovering where it is put
        body()->SetTransform(b2Vec2(4.0f, floorY * 0.01f - 1.5f - c.gap), 0.0f);
        tick();
        ASSERT_TRUE(QM::PhysicsWorld::isTouchedByKind(body(), {0}));
        EXPECT_EQ(sprite()->currentSaved, c.grounded ? "stand" : "fall");
    }
}

TEST_F(PlayerRunTest, FigureStatesPickTheAnimationAndTheFootsteps)
{
    physics->createSurface(QM::Vec2(-100.0f, 0.0f), QM::Vec2(-100.0f, 990.0f), "wall");
    standOnFloor();
    EXPECT_EQ(sprite()->currentSaved, "stand");
    EXPECT_EQ(sprite()->restFrame, 20);
    EXPECT_FALSE(stepsPlaying());

    hold(ALLEGRO_KEY_A, true);
    tick();
    EXPECT_EQ(sprite()->currentSaved, "run");
    EXPECT_EQ(sprite()->restFrame, 0);
    EXPECT_TRUE(stepsPlaying());
    // The run pass ends and starts again while the state lasts.
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_EQ(sprite()->currentSaved, "run");
    EXPECT_TRUE(sprite()->playing);

    // Still running against a wall: A held counts as moving.
    for (int i = 0; i < 120; ++i)
        tick();
    EXPECT_NEAR(body()->GetPosition().x, -0.5f, 0.02f);
    EXPECT_NEAR(body()->GetLinearVelocity().x, 0.0f, 0.01f);
    EXPECT_EQ(sprite()->currentSaved, "run");
    EXPECT_TRUE(stepsPlaying());

    // canAct off: the song and the animation keep their state.
    hold(ALLEGRO_KEY_A, false);
    tick(false);
    EXPECT_TRUE(stepsPlaying());
    EXPECT_EQ(sprite()->currentSaved, "run");

    input->keyPressed[ALLEGRO_KEY_W] = true;
    tick();
    tick();
    EXPECT_EQ(sprite()->currentSaved, "fall");
    EXPECT_EQ(sprite()->restFrame, 16);
    EXPECT_FALSE(stepsPlaying());
}

} // namespace
