#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "PlayerRunRig.h"

namespace {

// The view on the running player, and the ends of a run: the fall edge, a lost body, the stop.
using PlayerRunTest = testing_support::PlayerRunRig;

TEST_F(PlayerRunTest, CameraFollowsTheBodyWithinTheCameraArea)
{
    camera->setBounds(QM::Rect(0.0f, 0.0f, 6000.0f, 3000.0f));
    player->setPosition(QM::Vec2(3000.0f, 840.0f));
    physics->createSurface(QM::Vec2(-3000.0f, floorY), QM::Vec2(9000.0f, floorY), "floor");
    player->startRun(physics);
    tick();
    const b2Vec2 b = body()->GetPosition();
    EXPECT_EQ(camera->viewWidth, 2880.0f);
    EXPECT_EQ(camera->viewHeight, 1620.0f);
    EXPECT_EQ(camera->x, b.x * 100.0f - 1440.0f);
    EXPECT_EQ(camera->y, b.y * 100.0f - 810.0f);

    // Near the area's left edge the view is clamped.
    player->stopRun(physics);
    player->setPosition(QM::Vec2(400.0f, 840.0f));
    player->startRun(physics);
    tick();
    EXPECT_EQ(camera->x, 0.0f);

    // canAct off: the camera stays where it was while the figure goes on following the body.
    const float x = camera->x, y = camera->y;
    body()->SetTransform(b2Vec2(30.0f, 5.0f), 0.0f);
    tick(false);
    EXPECT_EQ(camera->x, x);
    EXPECT_EQ(camera->y, y);
    EXPECT_FLOAT_EQ(centre().x, body()->GetPosition().x * 100.0f);
    EXPECT_FLOAT_EQ(centre().y, body()->GetPosition().y * 100.0f);
}

TEST_F(PlayerRunTest, CrossingTheFallEdgeLosesAndTheFigureStops)
{
    player->fallEdgeY = 1200.0f;
    player->startRun(physics);
    int ticks = 0;
    while (player->health > 0 && ticks < 300) {
        const float before = centre().y;
        EXPECT_LE(before, 1200.0f);
        tick();
        ++ticks;
    }
    ASSERT_EQ(player->health, 0);
    EXPECT_GT(centre().y, 1200.0f);
    EXPECT_FLOAT_EQ(centre().y, body()->GetPosition().y * 100.0f);
    // Dead: the body falls on, the figure stays.
    const QM::Vec2 atDeath = centre();
    tick();
    tick();
    EXPECT_EQ(centre(), atDeath);
    EXPECT_GT(body()->GetPosition().y * 100.0f, atDeath.y);
    EXPECT_EQ(player->health, 0);
}

TEST_F(PlayerRunTest, StopRunPutsTheFigureBackWhereTheRunStarted)
{
    loadAllSounds();
    player->fallEdgeY = 1500.0f;
    addFloor();
    player->startRun(physics);
    hold(ALLEGRO_KEY_D, true);
    input->mouse.x = 0; // looking left
    input->mouse.y = 0;
    for (int i = 0; i < 30; ++i)
        tick();
    ASSERT_EQ(sprite()->currentSaved, "run");
    ASSERT_TRUE(stepsPlaying());
    ASSERT_TRUE(player->facingLeft);
    physics->destroySurface("floor");
    for (int i = 0; i < 120 && player->health > 0; ++i)
        tick();
    ASSERT_EQ(player->health, 0);

    player->stopRun(physics);
    EXPECT_EQ(centre(), startCentre);
    EXPECT_EQ(player->health, 5);
    EXPECT_EQ(sprite()->frame, 0);
    EXPECT_EQ(sprite()->restFrame, 0);
    EXPECT_FALSE(sprite()->playing);
    EXPECT_FALSE(sprite()->flipX);
    EXPECT_FALSE(stepsPlaying());
    EXPECT_EQ(physics->findCapsule("player"), nullptr);
    EXPECT_FLOAT_EQ(player->armRect.x, 400.0f + 10.7f);
    EXPECT_EQ(player->armRect.w, 120.0f);
    EXPECT_EQ(player->armAngle, 0.0f);
    EXPECT_EQ(player->gunAngle, 0.0f);
    EXPECT_EQ(player->headAngle, 0.0f);

    // A new run starts from there; stopping without a body still restores the figure.
    player->startRun(physics);
    EXPECT_EQ(player->startPosition, startCentre);
    player->stopRun(physics);
    player->stopRun(physics);
    EXPECT_EQ(centre(), startCentre);
    EXPECT_EQ(player->health, 5);
}

TEST_F(PlayerRunTest, APlayerWithoutItsBodyIsLostNotAnEnd)
{
    struct Case {
        const char* name;
        bool culled; // by the world for lying outside its area; else taken out directly
    };
    for (const Case& c : {Case{"culled", true}, Case{"gone", false}}) {
        SCOPED_TRACE(c.name);
        restart();
        player->fallEdgeY = 1.0e6f; // far below: only the body's absence can end the run
        player->startRun(physics);
        tick();
        const QM::Vec2 before = centre();
        if (c.culled) {
            *physics->worldArea = QM::Rect(5000.0f, 5000.0f, 100.0f, 100.0f);
            physics->capsuleCullCountdown = 0.0f;
            physics->step(60.0f);
        } else {
            physics->destroyCapsule("player");
        }
        ASSERT_EQ(physics->findCapsule("player"), nullptr);
        player->update(physics, true);
        EXPECT_EQ(player->health, 0);
        EXPECT_EQ(centre(), before);
        player->update(physics, true);
        player->stopRun(physics);
        EXPECT_EQ(player->health, 5);
        EXPECT_EQ(centre(), startCentre);
    }
}

} // namespace
