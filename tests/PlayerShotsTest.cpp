#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "PlayerRunRig.h"

namespace {

// Aiming at the mouse, the player's own shots and the shots that hit it.
using PlayerRunTest = testing_support::PlayerRunRig;

// The mouse in world px equals the window point: a 1280 x 720 view at (0, 0) over the 1280 x 720
// window; canAct off keeps that view. The body frame 12 puts the shoulder at (12, -50), so the aim
// pivot is 63 px above the centre (640, 400), at (640, 337).
TEST_F(PlayerRunTest, AimAndFacingFollowTheMouse)
{
    struct Case {
        const char* name;
        int mx, my;
        bool facingLeft;
        double g;
        double arm; // arm and gun
        double head;
    };
    const double q = pi / 4.0;
    const Case cases[] = {
        {"level right of the pivot", 900, 337, false, 0.0, 0.0, 0.0},
        {"level left of the pivot", 300, 337, true, pi, 0.0, 0.0},
        {"up right", 740, 237, false, -q, -q, -q * 0.75},
        {"down right", 740, 437, false, q, q, q / 3.0},
        {"up left", 540, 237, true, -3 * q, -3 * q - pi, -3 * q * 0.75 - 5 * q},
        {"down left", 540, 437, true, 3 * q, 3 * q - pi, q - pi / 3.0},
        {"straight above the centre", 640, 100, false, -pi / 2, -pi / 2, -pi / 2 * 0.75},
        {"straight below the centre", 640, 600, true, pi / 2, -pi / 2, pi / 6 - pi / 3},
        {"on the centre", 640, 400, true, pi / 2, -pi / 2, pi / 6 - pi / 3},
        {"on the aim pivot: straight down", 640, 337, false, pi / 2, pi / 2, pi / 6},
    };
    camera->x = camera->y = 0.0f;
    camera->viewWidth = 1280.0f;
    camera->viewHeight = 720.0f;
    player->setPosition(QM::Vec2(640.0f, 400.0f));
    player->startRun(physics);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite()->frame = 12;
        input->mouse.x = c.mx;
        input->mouse.y = c.my;
        player->update(physics, false);
        EXPECT_EQ(player->facingLeft, c.facingLeft);
        EXPECT_EQ(sprite()->flipX, c.facingLeft);
        EXPECT_FALSE(sprite()->flipY);
        EXPECT_NEAR(player->aimAngle, c.g, 1e-5);
        EXPECT_NEAR(player->armAngle, c.arm, 1e-5);
        EXPECT_NEAR(player->gunAngle, c.arm, 1e-5);
        EXPECT_NEAR(player->headAngle, c.head, 1e-5);

        // Parts mirrored about the centre line when facing left.
        const float side = c.facingLeft ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(player->armRect.x, 640.0f + side * 12.0f);
        EXPECT_FLOAT_EQ(player->armRect.y, 350.0f);
        EXPECT_FLOAT_EQ(player->armRect.w, side * 120.0f);
        EXPECT_FLOAT_EQ(player->headRect.x, 640.0f + side * 20.0f);
        EXPECT_FLOAT_EQ(player->headRect.y, 400.0f - 74.2f);
        EXPECT_FLOAT_EQ(player->headRect.w, side * 120.0f);
        EXPECT_FLOAT_EQ(player->gunRect.w, side * 120.0f);
        // The gun pivot swings about the shoulder by the aim angle.
        const double vy = side * 9.0;
        const double gx = player->armRect.x + 93.6 * std::cos(c.g) - vy * std::sin(c.g);
        const double gy = player->armRect.y + 93.6 * std::sin(c.g) + vy * std::cos(c.g);
        EXPECT_NEAR(player->gunRect.x, gx, 1e-3);
        EXPECT_NEAR(player->gunRect.y, gy, 1e-3);
    }
}

TEST_F(PlayerRunTest, AClickShootsFromTheMuzzleTowardsTheMouse)
{
    struct Case {
        const char* name;
        int mx, my; // window px; the view is 2.25 times the window
    };
    const Case cases[] = {{"right and up", 1000, 100}, {"left and down", 100, 600}, {"level right", 1200, 300}};
    loadSounds({"shot_player"});
    // A camera area as large as the window: the play view centres on it at (-800, -450).
    camera->setBounds(QM::Rect(0.0f, 0.0f, 1280.0f, 720.0f));
    player->setPosition(QM::Vec2(640.0f, 400.0f));
    player->startRun(physics);
    int shots = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->mouse.x = c.mx;
        input->mouse.y = c.my;
        input->mousePressed[1] = true;
        player->update(physics, true);
        input->endFrame();
        ASSERT_EQ(camera->x, -800.0f);
        ASSERT_EQ(camera->y, -450.0f);
        ASSERT_EQ(static_cast<int>(physics->projectiles.size()), ++shots);
        const QM::Projectile& shot = *physics->projectiles.back();
        EXPECT_EQ(QM::PhysicsWorld::bodyTag(shot.body), QM::PhysicsWorld::kindPlayerShot);

        const double g = player->aimAngle;
        const double side = player->facingLeft ? -1.0 : 1.0;
        const double ax = player->armRect.x, ay = player->armRect.y;
        const double vx = 193.6, vy = side * 9.0;
        const double muzzleX = ax + vx * std::cos(g) - vy * std::sin(g);
        const double muzzleY = ay + vx * std::sin(g) + vy * std::cos(g) - 13.0;
        EXPECT_NEAR(shot.body->GetPosition().x * 100.0, muzzleX, 2e-3);
        EXPECT_NEAR(shot.body->GetPosition().y * 100.0, muzzleY, 2e-3);
        const double mx = -800.0 + c.mx * 2.25, my = -450.0 + c.my * 2.25;
        const double len = std::hypot(mx - ax, my - ay);
        EXPECT_NEAR(shot.body->GetLinearVelocity().x, 25.0 * (mx - ax) / len, 1e-4);
        EXPECT_NEAR(shot.body->GetLinearVelocity().y, 25.0 * (my - ay) / len, 1e-4);
    }
    // No click, or no canAct: no shot.
    input->mousePressed[1] = true;
    player->update(physics, false);
    input->endFrame();
    player->update(physics, true);
    EXPECT_EQ(static_cast<int>(physics->projectiles.size()), shots);
}

// Shots flying at the standing player or the floor; each tick's world step comes before the
// player's update, as in play.
TEST_F(PlayerRunTest, ShotsEndOnTheirFirstContactAndCameraShotsHurt)
{
    struct Case {
        const char* name;
        int kind;
        QM::Vec2 from, dir;
        bool beforeBody;       // made before the body: a circle-on-circle contact makes it fixture A
        int playerFixtureA;    // expected order at the contact with the player; -1: the player is not hit
        int healthAfter;
        const char* sound;     // "" for none
        bool ended;
    };
    const Case cases[] = {
        {"camera shot on the box part", 3, {100.0f, 840.0f}, {1.0f, 0.0f}, false, 1, 4, "hit", true},
        {"camera shot as fixture A on the lower end", 3, {100.0f, 940.0f}, {1.0f, 0.0f}, true, 0, 4, "hit", true},
        {"camera shot as fixture B on the lower end", 3, {100.0f, 940.0f}, {1.0f, 0.0f}, false, 1, 4, "hit", true},
        {"camera shot on the floor", 3, {800.0f, 900.0f}, {0.0f, 1.0f}, false, -1, 5, "destroy_shot", true},
        {"own shot on the floor", 2, {800.0f, 900.0f}, {0.0f, 1.0f}, false, -1, 5, "destroy_shot", true},
        {"own shot, player fixture A", 2, {100.0f, 940.0f}, {1.0f, 0.0f}, false, 1, 5, "", false},
        {"own shot, player fixture B", 2, {100.0f, 940.0f}, {1.0f, 0.0f}, true, 0, 5, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run once with every sound, and once without the sound the case expects: asking for it
        // then ends the update of the contact with the store's fatal error.
        for (bool leaveOut : {false, true}) {
            if (leaveOut && !*c.sound)
                continue;
            SCOPED_TRACE(leaveOut ? "sound left out" : "all sounds");
            restart();
            for (const char* key : {"shot_player", "hit", "destroy_shot"})
                if (!leaveOut || std::string(key) != c.sound)
                    loadSounds({key});
            addFloor();
            QM::Projectile* shot = nullptr;
            if (c.beforeBody)
                shot = shotAt(c.from, c.dir, c.kind);
            player->startRun(physics);
            if (!c.beforeBody)
                shot = shotAt(c.from, c.dir, c.kind);

            int touchedPlayer = -1;
            bool contacted = false;
            for (int i = 0; i < 30 && !shot->done; ++i) {
                physics->step(60.0f);
                ASSERT_EQ(physics->projectiles.size(), 1u);
                if (touchedPlayer < 0)
                    touchedPlayer = playerIsFixtureA(*shot);
                const bool touching = touchesAnything(*shot);
                contacted = contacted || touching;
                if (leaveOut && touching) {
                    EXPECT_FATAL(player->update(physics, true),
                                 std::string("Sound key \"") + c.sound + "\" not found");
                    break;
                }
                player->update(physics, true);
                input->endFrame();
            }
            ASSERT_TRUE(contacted);
            if (leaveOut)
                continue;
            EXPECT_EQ(touchedPlayer, c.playerFixtureA);
            EXPECT_EQ(player->health, c.healthAfter);
            EXPECT_EQ(shot->done, c.ended);
            EXPECT_EQ(animations->players.size(), c.ended ? 1u : 0u);
            const QM::ExtBitmap* s = sprite();
            if (c.healthAfter < 5) {
                // The hit flash: from the start colour to red and back, once.
                EXPECT_TRUE(s->tintActive);
                EXPECT_EQ(s->tintTarget.r, 1.0f);
                EXPECT_EQ(s->tintTarget.g, 0.0f);
                EXPECT_EQ(s->tintTarget.b, 0.0f);
                EXPECT_FLOAT_EQ(s->tintStep, 0.1f);
                EXPECT_TRUE(s->tintPingPong);
                EXPECT_TRUE(s->tintResetAtEnd);
            } else {
                EXPECT_FALSE(s->tintActive);
            }
            if (c.ended) {
                physics->step(60.0f);
                EXPECT_TRUE(physics->projectiles.empty());
            }
        }
    }
}

TEST_F(PlayerRunTest, HitsInOneTickCountDownToZeroAndNoFurther)
{
    struct Case {
        int shots;
        int healthBefore;
        int healthAfter;
        int ended;
    };
    const Case cases[] = {{1, 5, 4, 1}, {2, 5, 3, 2}, {3, 2, 0, 2}, {2, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots on " << c.healthBefore << " health");
        restart();
        loadAllSounds();
        addFloor();
        player->startRun(physics);
        player->health = c.healthBefore;
        // Side by side on the box part, all arriving in the same step.
        for (int i = 0; i < c.shots; ++i)
            shotAt(QM::Vec2(330.0f, 800.0f + 20.0f * static_cast<float>(i)), QM::Vec2(1.0f, 0.0f), 3);
        physics->step(60.0f);
        for (const auto& shot : physics->projectiles)
            ASSERT_EQ(playerIsFixtureA(*shot), 1); // a box always takes fixture A
        player->update(physics, true);
        EXPECT_EQ(player->health, c.healthAfter);
        int ended = 0;
        for (const auto& shot : physics->projectiles)
            ended += shot->done ? 1 : 0;
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(static_cast<int>(animations->players.size()), c.ended);
    }
}

} // namespace
