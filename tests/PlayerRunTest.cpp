#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/SoundManager.h"
#include "EngineServices.h"
#include "TestSupport.h"
#include "level/Player.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr float dt = 1.0f / 60.0f;
// The figure's start on the floor line at y 990 px: the 300 px body's bottom rests on it.
const QM::Vec2 startCentre(400.0f, 840.0f);
constexpr float floorY = 990.0f;

// The game's services with the player module, its figure built as at start-up, in a copy of the
// data folders that is the working directory. Each tick steps the world at 60 Hz and then runs
// the player's update, its sprites and the shared effects, as the in-game frame does.
class PlayerRunTest : public ::testing::Test, protected testing_support::EngineServices {
protected:
    void SetUp() override
    {
        if (dir.empty()) { // once per test, also when a table's rows start afresh
            dir = testing_support::copyDataFolders("player-run");
            ASSERT_EQ(::chdir(dir.c_str()), 0);
        }
        startServices(testing_support::testDisplay());
        ASSERT_EQ(display->windowWidth, 1280);
        ASSERT_EQ(display->windowHeight, 720);
        al_reserve_samples(30);
        animations->load("Resources/Images/Ingame/Animations/shot_anim.png", 8, 4, "shot");
        sounds->loadSong("Resources/Sounds/steps.ogg", "steps");
        player = std::make_unique<Player>(services);
        player->loadAssets();
        player->clear();
    }

    // Also run between the rows of a table, each row starting on fresh services.
    void TearDown() override
    {
        player.reset();
        stopServices();
    }
    void restart()
    {
        TearDown();
        SetUp();
    }

    // Loads the one-shot sounds by key; a test leaves one out to see that it is asked for.
    void loadSounds(std::initializer_list<const char*> keys)
    {
        const std::map<std::string, std::string> files = {{"shot_player", "Resources/Sounds/gun.ogg"},
                                                          {"hit", "Resources/Sounds/hit.ogg"},
                                                          {"destroy_shot", "Resources/Sounds/shot_destroy.ogg"}};
        for (const char* key : keys)
            sounds->loadSound(files.at(key), key);
    }
    void loadAllSounds() { loadSounds({"shot_player", "hit", "destroy_shot"}); }

    void addFloor() { physics->createSurface(QM::Vec2(-3000.0f, floorY), QM::Vec2(9000.0f, floorY), "floor"); }

    // A floor, the player on it, at rest.
    void standOnFloor()
    {
        addFloor();
        player->startRun(physics);
        for (int i = 0; i < 30; ++i)
            tick();
    }

    void tick(bool canAct = true)
    {
        physics->step(60.0f);
        player->update(physics, canAct);
        player->sprites->update();
        animations->update();
        input->endFrame();
    }

    void hold(int keycode, bool down) { testing_support::holdKey(*input, keycode, down); }

    b2Body* body() { return physics->getCapsule("player")->body; }
    QM::ExtBitmap* sprite() { return player->sprites->get("player"); }
    bool stepsPlaying() { return al_get_sample_instance_playing(sounds->getSong("steps")->instance); }
    QM::Vec2 centre() { return QM::Vec2(player->sprites->getRect("player")->x, player->sprites->getRect("player")->y); }

    // A still shot (no speed) of the given kind at a world point, px.
    QM::Projectile* shotAt(QM::Vec2 p, QM::Vec2 dir, int kind)
    {
        b2Body* shot = physics->shootProjectile(p, dir);
        QM::PhysicsWorld::setBodyTag(shot, kind);
        return physics->projectiles.back().get();
    }

    static bool touchesAnything(const QM::Projectile& shot)
    {
        for (b2ContactEdge* e = shot.body->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching())
                return true;
        return false;
    }

    // For a touching contact of the shot with the player: whether the player is fixture A.
    // -1 when the shot touches no player.
    static int playerIsFixtureA(const QM::Projectile& shot)
    {
        for (b2ContactEdge* e = shot.body->GetContactList(); e; e = e->next) {
            if (!e->contact->IsTouching() || QM::PhysicsWorld::bodyTag(e->other) != QM::PhysicsWorld::kindPlayer)
                continue;
            return e->contact->GetFixtureA()->GetBody() == e->other ? 1 : 0;
        }
        return -1;
    }

    std::string dir;
    std::unique_ptr<Player> player;
};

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
