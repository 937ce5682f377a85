#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <box2d/box2d.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/AnimationPlayer.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/PhysicsWorld.h"
#include "PropsRunRig.h"
#include "props/Boxes.h"
#include "props/Circles.h"

// Boxes and discs under real physics steps: resting, rolling, and when a touch sets the crumbling going.

namespace {

using QM::PhysicsWorld;
using QM::Vec2;
using testing_support::capturedLog;
using testing_support::notANumber;
using testing_support::touching;
using PropsRunTest = testing_support::PropsRunRig;

} // namespace

TEST_F(PropsRunTest, ABoxRestsOnTheGroundAndADiscRollsDownASlope)
{
    boxes->add(picture(), true, QM::Rect(400.0f, 300.0f, 100.0f, 100.0f), 0.0f, 1.0f, 0.5f, false, -1.0f);
    boxes->add(picture(), false, QM::Rect(700.0f, 300.0f, 100.0f, 60.0f), 0.3f, 1.0f, 0.5f, false, -1.0f);
    // A slope falling to the right at 30 deg, well away from the boxes.
    physics->createSurface(Vec2(1500.0f, 0.0f), Vec2(2500.0f, 577.35f), "1");
    circles->add(picture(), true, QM::Rect(1600.0f, 0.0f, 80.0f, 80.0f), 0.0f, 1.0f, 0.8f, false, -1.0f);
    circles->add(picture(), true, QM::Rect(1800.0f, 80.0f, 80.0f, 80.0f), 0.0f, 1.0f, 0.8f, true, -1.0f);
    startRun();
    ticks(120);

    // The dynamic box dropped 50 px onto the line at y 500 and lies still on it (Box2D keeps a
    // skin of about 1 px around each shape).
    const b2Body* box = physics->findSquare("b_0")->body;
    EXPECT_NEAR(box->GetPosition().x * 100.0f, 450.0f, 0.5f);
    EXPECT_NEAR(box->GetPosition().y * 100.0f, 449.0f, 1.0f);
    EXPECT_NEAR(box->GetAngle(), 0.0f, 1e-3f);
    EXPECT_LT(box->GetLinearVelocity().Length(), 0.01f);
    // The static one hangs where it was put, turned as it was.
    const b2Body* fixed = physics->findSquare("b_1")->body;
    EXPECT_FLOAT_EQ(fixed->GetPosition().y * 100.0f, 330.0f);
    EXPECT_FLOAT_EQ(fixed->GetAngle(), 0.3f);

    // The free disc rolls: it has gone down the slope and turned clockwise by most of its path
    // over its radius (a little slip allowed). The one made with fixed rotation slides down
    // unturned.
    const b2Body* rolling = physics->findCircle("c_0")->body;
    const float travelled = rolling->GetPosition().x * 100.0f - 1640.0f;
    EXPECT_GT(travelled, 200.0f);
    const float pureRoll = travelled / std::cos(0.5235988f) / 40.0f; // rad
    EXPECT_GT(rolling->GetAngle(), 0.75f * pureRoll);
    EXPECT_LT(rolling->GetAngle(), 1.05f * pureRoll);
    const b2Body* sliding = physics->findCircle("c_1")->body;
    EXPECT_GT(sliding->GetPosition().x * 100.0f - 1840.0f, 100.0f);
    EXPECT_EQ(sliding->GetAngle(), 0.0f);
}

// Each case: a box or a disc with its delay resting on the ground for a while, then touched once
// by the player falling onto it or by a shot; it must crumble exactly n + 1 ticks after the tick of
// the first touch, n being the delay's ticks.
TEST_F(PropsRunTest, CrumblesTheSetNumberOfTicksAfterThePlayerOrAShotFirstTouchesIt)
{
    enum Toucher { Player, PlayerShot, CameraShot };
    struct Case {
        bool round;
        float delay;
        Toucher toucher;
        int n;
    };
    const Case cases[] = {
        {false, 0.0f, Player, 0},      {false, 0.5f, Player, 30},     {false, 1.0f, Player, 60},
        {false, 0.01f, Player, 0},     {false, 0.5f, PlayerShot, 30}, {false, 1.0f, CameraShot, 60},
        {false, 0.0f, CameraShot, 0},  {true, 0.0f, Player, 0},       {true, 0.5f, Player, 30},
        {true, 1.0f, PlayerShot, 60},  {true, 0.5f, CameraShot, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.round ? "disc" : "box") << " delay " << c.delay << " toucher "
                                          << c.toucher);
        physics->clearSquares();
        physics->clearCircles();
        physics->clearCapsules();
        physics->clearProjectiles();
        boxes->clear();
        circles->clear();
        animations->players.clear();
        PropModule& module = c.round ? static_cast<PropModule&>(*circles) : *boxes;
        const std::string key = c.round ? "c_0" : "b_0";
        if (c.round)
            addCircle(500.0f, c.delay);
        else
            addBox(500.0f, c.delay);
        startRun();
        EXPECT_EQ(module.records[0].delayFrames, c.n);
        // Only the ground touches it for a second: nothing counts.
        ticks(60);
        ASSERT_FALSE(module.records[0].touched);

        const b2Body* body = c.round ? physics->findCircle(key)->body : physics->findSquare(key)->body;
        const float top = body->GetPosition().y * 100.0f - (c.round ? 40.0f : 50.0f);
        b2Body* toucher = nullptr;
        if (c.toucher == Player)
            toucher = player(500.0f, top - 30.0f);
        else
            toucher = shot(Vec2(200.0f, body->GetPosition().y * 100.0f), Vec2(1.0f, 0.0f),
                           c.toucher == PlayerShot ? PhysicsWorld::kindPlayerShot : PhysicsWorld::kindCameraShot);

        int touchTick = -1;
        int crumbleTick = -1;
        std::size_t effects = 0;
        for (int t = 0; t < 200 && crumbleTick < 0; ++t) {
            physics->step(60.0f);
            const b2Body* now = c.round ? (physics->findCircle(key) ? physics->findCircle(key)->body : nullptr)
                                        : (physics->findSquare(key) ? physics->findSquare(key)->body : nullptr);
            if (touchTick < 0 && now && toucher && touching(now, toucher))
                touchTick = t;
            boxes->update(physics);
            circles->update(physics);
            EXPECT_EQ(module.records[0].touched, touchTick >= 0) << "tick " << t;
            if (c.round ? !physics->findCircle(key) : !physics->findSquare(key)) {
                crumbleTick = t;
                effects = animations->players.size();
            }
            // The shot ends on what it hits, as the player's update ends it in a run.
            if (touchTick == t && c.toucher != Player) {
                physics->getProjectiles().front()->done = true;
                toucher = nullptr;
            }
        }
        ASSERT_GE(touchTick, 0);
        EXPECT_EQ(crumbleTick - touchTick, c.n + 1);
        EXPECT_TRUE(module.records[0].destroyed);
        EXPECT_EQ(effects, 1u);
    }
}

TEST_F(PropsRunTest, TheCrumbleEffectCoversTheBodyTurnedWithIt)
{
    // A static box of 120 x 60 px turned by 0.4 rad, centre (800, 300), crumbling at once.
    boxes->add(picture(), false, QM::Rect(740.0f, 270.0f, 120.0f, 60.0f), 0.4f, 1.0f, 0.5f, false, 0.0f);
    startRun();
    player(800.0f, 240.0f);
    const std::string log = capturedLog([this] {
        for (int t = 0; t < 120 && !boxes->records[0].destroyed; ++t)
            tick();
    });
    ASSERT_TRUE(boxes->records[0].destroyed);
    EXPECT_EQ(physics->findSquare("b_0"), nullptr);
    ASSERT_EQ(animations->players.size(), 1u);
    const QM::AnimationPlayer& effect = *animations->players[0];
    EXPECT_NEAR(effect.rect.x, 740.0f, 0.01f);
    EXPECT_NEAR(effect.rect.y, 270.0f, 0.01f);
    EXPECT_NEAR(effect.rect.w, 120.0f, 0.01f);
    EXPECT_NEAR(effect.rect.h, 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(effect.angle, 0.4f);
    EXPECT_FLOAT_EQ(effect.pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(effect.speed, 4.0f);
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;

    // Destroyed once: later ticks and the run's end look for it no more.
    const std::string later = capturedLog([this] {
        ticks(30);
        boxes->stopRun();
        circles->stopRun();
    });
    EXPECT_EQ(later, "");
    EXPECT_EQ(animations->players.size(), 1u);
}

TEST_F(PropsRunTest, GroundOtherBoxesAndDiscsNeverSetTheCountGoing)
{
    // Two boxes stacked, a disc rolled into them, a static box under a dynamic one: every one with
    // a delay of 0, so any counting contact would crumble it on the next tick.
    addBox(500.0f, 0.0f);
    boxes->add(picture(), true, QM::Rect(460.0f, 250.0f, 80.0f, 80.0f), 0.0f, 1.0f, 0.5f, false, 0.0f);
    boxes->add(picture(), false, QM::Rect(1000.0f, 450.0f, 100.0f, 50.0f), 0.0f, 1.0f, 0.5f, false, 0.0f);
    boxes->add(picture(), true, QM::Rect(1010.0f, 300.0f, 80.0f, 80.0f), 0.0f, 1.0f, 0.5f, false, 0.0f);
    addCircle(250.0f, 0.0f);
    startRun();
    physics->findCircle("c_0")->body->SetLinearVelocity(b2Vec2(4.0f, 0.0f));
    bool discHit = false;
    for (int t = 0; t < 240; ++t) {
        tick();
        ASSERT_EQ(physics->squares.size(), 4u) << "tick " << t;
        ASSERT_EQ(physics->circles.size(), 1u) << "tick " << t;
        discHit = discHit || touching(physics->findCircle("c_0")->body, physics->findSquare("b_0")->body);
    }
    // The disc did reach the boxes, and the boxes lie on each other.
    EXPECT_TRUE(discHit);
    EXPECT_TRUE(touching(physics->findSquare("b_1")->body, physics->findSquare("b_0")->body));
    EXPECT_TRUE(touching(physics->findSquare("b_3")->body, physics->findSquare("b_2")->body));
    for (const BoxRecord& r : boxes->records) {
        EXPECT_FALSE(r.touched) << r.key;
        EXPECT_FALSE(r.destroyed) << r.key;
    }
    EXPECT_FALSE(circles->records[0].touched);
    EXPECT_TRUE(animations->players.empty());
}
