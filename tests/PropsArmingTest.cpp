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

// Boxes and discs from one run to the next: delays that are off, bodies that are missing, arming
// and the run's end.

namespace {

using QM::PhysicsWorld;
using QM::Vec2;
using testing_support::capturedLog;
using testing_support::notANumber;
using testing_support::touching;
using PropsArmingTest = testing_support::PropsRunRig;

} // namespace

TEST_F(PropsArmingTest, ADelayThatIsOffNeverCrumblesAndItsRunFieldsStay)
{
    for (float delay : {-1.0f, -0.5f, notANumber}) {
        SCOPED_TRACE(delay);
        physics->clearSquares();
        physics->clearCapsules();
        boxes->clear();
        addBox(500.0f, delay);
        boxes->records[0].delayFrames = 7;
        startRun();
        ticks(30);
        player(500.0f, 390.0f);
        ticks(120);
        ASSERT_NE(physics->findSquare("b_0"), nullptr);
        EXPECT_TRUE(touching(physics->findSquare("b_0")->body, physics->findCapsule("player")->body));
        EXPECT_EQ(boxes->records[0].delayFrames, 7);
        EXPECT_FALSE(boxes->records[0].touched);
        EXPECT_FALSE(boxes->records[0].destroyed);
    }
}

TEST_F(PropsArmingTest, AMissingBodyIsPassedOver)
{
    // A box without area is refused by the world, so it never gets a body; one loses its body
    // while counting; a disc loses its body before anything touches it.
    boxes->add(picture(), true, QM::Rect(200.0f, 400.0f, 0.0f, 100.0f), 0.0f, 1.0f, 0.5f, false, 0.0f);
    addBox(500.0f, 1.0f);
    addCircle(900.0f, 0.0f);
    capturedLog([this] { startRun(); });
    ASSERT_EQ(physics->findSquare("b_0"), nullptr);
    ticks(30);
    player(500.0f, 390.0f);
    for (int t = 0; t < 60 && !boxes->records[1].touched; ++t)
        tick();
    ASSERT_TRUE(boxes->records[1].touched);
    physics->destroySquare("b_1");
    physics->destroyCircle("c_0");
    const std::string log = capturedLog([this] { ticks(120); });
    EXPECT_EQ(log, "");
    EXPECT_FALSE(boxes->records[0].touched);
    EXPECT_FALSE(boxes->records[0].destroyed);
    // Counted out with nothing left to crumble: no effect, no second destroy.
    EXPECT_TRUE(boxes->records[1].destroyed);
    EXPECT_FALSE(circles->records[0].touched);
    EXPECT_TRUE(animations->players.empty());
    // The run's end has nothing of them to remove.
    EXPECT_EQ(capturedLog([this] {
                  boxes->stopRun();
                  circles->stopRun();
              }),
              "");
}

TEST_F(PropsArmingTest, EveryArmingBringsCrumbledObjectsBack)
{
    addBox(500.0f, 0.0f);
    addCircle(700.0f, 0.5f);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        startRun();
        ASSERT_NE(physics->findSquare("b_0"), nullptr);
        ASSERT_NE(physics->findCircle("c_0"), nullptr);
        EXPECT_FALSE(boxes->records[0].touched);
        EXPECT_FALSE(boxes->records[0].destroyed);
        EXPECT_EQ(boxes->records[0].delayFrames, 0);
        EXPECT_FALSE(circles->records[0].destroyed);
        EXPECT_EQ(circles->records[0].delayFrames, 30);
        ticks(30);
        player(500.0f, 390.0f);
        shot(Vec2(620.0f, 460.0f), Vec2(1.0f, 0.0f), PhysicsWorld::kindPlayerShot);
        ticks(90);
        EXPECT_TRUE(boxes->records[0].destroyed);
        EXPECT_TRUE(circles->records[0].destroyed);
        EXPECT_EQ(physics->findSquare("b_0"), nullptr);
        EXPECT_EQ(physics->findCircle("c_0"), nullptr);
        // The run ends as the game ends it; the sprites stay for the editor and the next run.
        boxes->stopRun();
        circles->stopRun();
        physics->clearCapsules();
        physics->clearProjectiles();
        EXPECT_TRUE(boxes->sprites->sprites.contains("0"));
        EXPECT_TRUE(circles->sprites->sprites.contains("0"));
    }

    // A disc still counting when the run ends starts the next run armed with its whole delay.
    startRun();
    shot(Vec2(620.0f, 460.0f), Vec2(1.0f, 0.0f), PhysicsWorld::kindPlayerShot);
    ticks(5);
    ASSERT_TRUE(circles->records[0].touched);
    ASSERT_FALSE(circles->records[0].destroyed);
    EXPECT_LT(circles->records[0].delayFrames, 30);
    boxes->stopRun();
    circles->stopRun();
    physics->clearProjectiles();
    startRun();
    EXPECT_FALSE(circles->records[0].touched);
    EXPECT_EQ(circles->records[0].delayFrames, 30);
}

TEST_F(PropsArmingTest, AnyDelayFromALevelFileIsArmedWithoutOverflow)
{
    struct Case {
        float delay;
        int armed;
    };
    const Case cases[] = {{1e30f, std::numeric_limits<int>::max()},
                          {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                          {0.999f, 59},
                          {-1e30f, 7},
                          {-std::numeric_limits<float>::infinity(), 7}};
    for (const Case& c : cases)
        addBox(500.0f, c.delay);
    for (BoxRecord& r : boxes->records)
        r.delayFrames = 7;
    boxes->startRun();
    for (std::size_t i = 0; i < boxes->records.size(); ++i) {
        SCOPED_TRACE(cases[i].delay);
        EXPECT_EQ(boxes->records[i].delayFrames, cases[i].armed);
    }
}

TEST_F(PropsArmingTest, TheRunsEndRemovesTheBodiesLeft)
{
    addBox(500.0f, -1.0f);
    addBox(800.0f, -1.0f);
    addCircle(1100.0f, -1.0f);
    startRun();
    ticks(10);
    EXPECT_EQ(physics->squares.size(), 2u);
    EXPECT_EQ(physics->circles.size(), 1u);
    boxes->stopRun();
    circles->stopRun();
    EXPECT_EQ(physics->squares.size(), 0u);
    EXPECT_EQ(physics->circles.size(), 0u);
    EXPECT_EQ(boxes->records.size(), 2u);
}
