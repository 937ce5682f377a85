#include "level/Player.h"

#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/Utilities.h"

namespace {

// Body frames 0 to 23 (8 x 3 sheet, row by row): shoulder and neck relative to the body centre,
// facing right, world px. Running (0-15), falling (16-19) and standing (20-23) lean differently.
const float armTable[24][2] = {
    {10.7f, -59.1f}, {11.2f, -58.0f}, {11.8f, -56.5f}, {11.0f, -55.2f}, {11.0f, -53.9f}, {10.9f, -55.0f},
    {11.1f, -56.8f}, {10.9f, -58.3f}, {11.4f, -60.6f}, {11.5f, -58.6f}, {11.7f, -57.3f}, {12.2f, -55.4f},
    {12.0f, -50.0f}, {11.8f, -50.9f}, {12.1f, -53.1f}, {12.6f, -54.6f}, {21.2f, -45.4f}, {19.5f, -46.0f},
    {17.4f, -46.2f}, {18.6f, -46.1f}, {-13.4f, -40.2f}, {-12.2f, -40.8f}, {-11.6f, -41.5f}, {-10.4f, -41.9f},
};
const float headTable[24][2] = {
    {20.0f, -82.5f}, {20.0f, -81.8f}, {20.0f, -80.5f}, {20.0f, -79.5f}, {20.0f, -78.4f}, {20.0f, -79.3f},
    {20.0f, -80.9f}, {20.0f, -82.1f}, {20.0f, -84.1f}, {20.0f, -82.8f}, {20.0f, -81.3f}, {20.0f, -79.4f},
    {20.0f, -74.2f}, {20.0f, -75.5f}, {20.0f, -77.3f}, {20.0f, -78.8f}, {27.0f, -70.5f}, {24.6f, -70.5f},
    {21.5f, -70.9f}, {23.2f, -70.6f}, {-9.4f, -63.9f},  {-8.3f, -64.5f},  {-8.0f, -65.0f},  {-7.0f, -65.0f},
};

// Steering (y down). Force and impulse in N and N s: the body's mass is in kg.
constexpr float runForce = 200.0f;     // N, while A or D is held
constexpr float runSpeedCap = 700.0f;  // px/s sideways; falling speed is never capped
constexpr float slowDown = 0.9f;       // sideways speed kept per tick with no run key held
constexpr float jumpImpulse = 50.0f;   // N s, straight up
constexpr float gravityScale = 3.5f;   // the player falls faster than boxes and discs
// A touching point counts as ground when it lies above the body's bottom less a hair (px) and
// within this fraction of the picture width (40 px for 200 px) of the centre line, so a wall
// against the side of the 100 px wide body never holds the player up.
constexpr float groundMargin = 0.01f;
constexpr float groundReachPerWidth = 0.2f;

// The camera view while playing: 1.5 times the 1920 x 1080 design space, centred on the body (px).
constexpr float playViewWidth = 2880.0f;
constexpr float playViewHeight = 1620.0f;

constexpr double pi = 3.1415926535897;

// Body frames the figure rests on in each state.
constexpr int runRestFrame = 0;
constexpr int fallRestFrame = 16;
constexpr int standRestFrame = 20;

// The frame shown while no frame animation plays.
void setRestFrame(QM::ExtBitmap* sprite, int frame)
{
    sprite->restFrame = frame;
    if (!sprite->playing)
        sprite->frame = frame;
}

// (x, y) turned by angle rad, clockwise on screen.
QM::Vec2 rotated(QM::Vec2 v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return QM::Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace

Player::Player(const QM::Services& services)
    : LevelModule(services), sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)), form(*this)
{
}

Player::~Player() = default;

void Player::loadAssets()
{
    bitmaps->load("Resources/Images/Ingame/Player/head.png", "player_head");
    bitmaps->load("Resources/Images/Ingame/Player/armf.png", "player_armf");
    bitmaps->load("Resources/Images/Ingame/Player/armb.png", "player_armb");
    bitmaps->load("Resources/Images/Ingame/Player/gun.png", "player_gun");
    bitmaps->load("Resources/Images/Ingame/Player/shot.png", "player_shot");
    bitmaps->load("Resources/Images/Ingame/Player/health.png", "player_health");

    bodySize = QM::Vec2(200.0f, 300.0f);
    headSize = QM::Vec2(120.0f, 120.0f);
    gunSize = QM::Vec2(120.0f, 120.0f);
    armSize = QM::Vec2(120.0f, 120.0f);

    for (std::size_t i = 0; i < headOffsets.size(); ++i)
        headOffsets[i] = QM::Vec2(headTable[i][0], headTable[i][1]);
    for (std::size_t i = 0; i < armOffsets.size(); ++i)
        armOffsets[i] = QM::Vec2(armTable[i][0], armTable[i][1]);
    gunOffset = QM::Vec2(93.6f, 9.0f);

    services.animations->load("Resources/Images/Ingame/Player/body.png", 8, 3, "body");
    sprites->createAnimated(services.animations->share(*services.animations->get("body")),
                            QM::Rect(0.0f, 0.0f, bodySize.x, bodySize.y), "player", true);
    // The sprite holds the sheet, which it only draws; the shared store keeps none.
    services.animations->destroy("body");

    headPivot = QM::Vec2(0.47f, 0.6f);
    armPivot = QM::Vec2(0.15f, 0.44f);
    gunPivot = QM::Vec2(0.41f, 0.66f);
    aimPivotOffsetY = -13.0f;

    setPosition(QM::Vec2(0.0f, 0.0f));

    sprites->saveAnimation("player", "stand", 20, 23, 3, true);
    sprites->saveAnimation("player", "run", 0, 15, 1, false);
    sprites->saveAnimation("player", "fall", 16, 19, 3, true);
}

void Player::clear()
{
    modified = false;
    setPosition(QM::Vec2(400.0f, 840.0f));
    startPosition = QM::Vec2(400.0f, 840.0f);
    cameraArea = QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
    fallEdgeY = 2000.0f;
    health = 5;
}

void Player::collect(LevelContents& contents) const
{
    // The centre is read from the sprite itself: going through the top-left rectangle and back
    // could move it by a rounding step at every save.
    const QM::Rect* body = sprites->getRect("player");
    contents.player.centre = QM::Vec2(body->x, body->y);
    contents.cameraArea.area = cameraArea;
    contents.fallEdge.y = fallEdgeY;
}

bool Player::apply(const LevelItem& item)
{
    if (const auto* p = std::get_if<PlayerItem>(&item))
        setPosition(p->centre);
    else if (const auto* a = std::get_if<CameraAreaItem>(&item))
        cameraArea = a->area;
    else if (const auto* f = std::get_if<FallEdgeItem>(&item))
        fallEdgeY = f->y;
    else
        return false;
    return true;
}

void Player::updateStores()
{
    sprites->update();
    gui->update();
}

void Player::setPosition(QM::Vec2 c)
{
    QM::Rect* body = sprites->getRect("player");
    body->x = c.x;
    body->y = c.y;
    headRect = QM::Rect(c.x + headOffsets[0].x, c.y + headOffsets[0].y, headSize.x, headSize.y);
    armRect = QM::Rect(c.x + armOffsets[0].x, c.y + armOffsets[0].y, armSize.x, armSize.y);
    gunRect = QM::Rect(c.x + armOffsets[0].x + gunOffset.x, c.y + armOffsets[0].y + gunOffset.y, gunSize.x,
                       gunSize.y);
    headAngle = 0.0f;
    armAngle = 0.0f;
    gunAngle = 0.0f;
}

QM::Rect Player::getRect() const
{
    const QM::Rect* body = sprites->getRect("player");
    return QM::Rect(body->x - body->w / 2.0f, body->y - body->h / 2.0f, body->w, body->h);
}

void Player::drawObjects() const
{
    const QM::ExtBitmap* body = sprites->get("player");
    const QM::Color c(body->tint.r, body->tint.g, body->tint.b, body->alpha);
    bitmaps->drawRotated("player_armb", armRect, armPivot, c, armAngle);
    sprites->draw("player");
    bitmaps->drawRotated("player_gun", gunRect, gunPivot, c, gunAngle);
    bitmaps->drawRotated("player_head", headRect, headPivot, c, headAngle);
    bitmaps->drawRotated("player_armf", armRect, armPivot, c, armAngle);
}

void Player::startRun(QM::PhysicsWorld* world)
{
    const QM::Rect* body = sprites->getRect("player");
    startPosition = QM::Vec2(body->x, body->y);
    health = 5;
    // A 100 x 300 px capsule: narrower than the 200 px picture, whose sides are empty.
    QM::Capsule* capsule = world->createCapsule(
        startPosition, QM::Vec2(bodySize.x * 0.5f - bodySize.x * 0.25f, bodySize.y * 0.5f), "player");
    // A figure at no place gets no body: the first update then finds the player lost.
    if (!capsule)
        return;
    capsule->setGravityScale(gravityScale);
    capsule->setKind(QM::PhysicsWorld::kindPlayer);
}

void Player::update(QM::PhysicsWorld* world, bool canAct, bool pressFree)
{
    if (health <= 0)
        return; // dead: the body is still simulated, nothing of the figure follows it
    QM::Capsule* capsule = world->findCapsule("player");
    if (!capsule) {
        // The body is gone (the world culls it once it has left the world area): the player is lost.
        health = 0;
        return;
    }
    QM::ExtBitmap* sprite = sprites->get("player");

    if (canAct) {
        bool moving = false;
        if (input->keyDown(ALLEGRO_KEY_A)) {
            capsule->applyForce(QM::Vec2(-runForce, 0.0f));
            moving = true;
        } else if (input->keyDown(ALLEGRO_KEY_D)) {
            capsule->applyForce(QM::Vec2(runForce, 0.0f));
            moving = true;
        } else {
            capsule->scaleVelocity(QM::Vec2(slowDown, 1.0f));
        }
        // The force of this tick acts in the next step: the cap holds the speed the last step left.
        const float vx = capsule->velocity().x;
        if (vx > runSpeedCap)
            capsule->setVelocityX(runSpeedCap);
        else if (vx < -runSpeedCap)
            capsule->setVelocityX(-runSpeedCap);

        const bool grounded = capsule->standsOnSomething(groundMargin, bodySize.x * groundReachPerWidth);

        if (grounded && input->keyPressed[ALLEGRO_KEY_W]) {
            // Vertical speed zeroed first, so every jump is as high as the last.
            capsule->setVelocityY(0.0f);
            capsule->applyImpulse(QM::Vec2(0.0f, -jumpImpulse));
        }
        ALLEGRO_SAMPLE_INSTANCE* steps = sounds->getSong("steps")->instance;
        if (grounded && moving) {
            setRestFrame(sprite, runRestFrame);
            sprites->playSaved("player", "run");
            al_play_sample_instance(steps);
        } else if (grounded) {
            setRestFrame(sprite, standRestFrame);
            sprites->playSaved("player", "stand");
            al_stop_sample_instance(steps);
        } else {
            setRestFrame(sprite, fallRestFrame);
            sprites->playSaved("player", "fall");
            al_stop_sample_instance(steps);
        }

        const QM::Vec2 b = capsule->centre();
        camera->x = b.x - playViewWidth * 0.5f;
        camera->y = b.y - playViewHeight * 0.5f;
        camera->viewWidth = playViewWidth;
        camera->viewHeight = playViewHeight;
        camera->apply(); // clamps into the level's camera area
    }

    const QM::Vec2 c = capsule->centre();
    QM::Rect* bodyRect = sprites->getRect("player");
    bodyRect->x = c.x;
    bodyRect->y = c.y;
    const int f = sprite->animated ? sprite->frame : 0;

    // The mouse in world px.
    const QM::Display* display = input->display;
    const QM::Vec2 m = camera->windowToWorld(
        QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)), display->windowWidth,
        display->windowHeight);

    // Left of the body, or anywhere on the vertical through it but straight above.
    facingLeft = QM::signedAngle(c, m, QM::Vec2(0.0f, -1.0f)) > 0.0f;
    sprites->setFlip("player", facingLeft, false);

    const QM::Vec2 arm = armOffsets[static_cast<std::size_t>(f)];
    const QM::Vec2 head = headOffsets[static_cast<std::size_t>(f)];
    if (facingLeft) {
        headRect = QM::Rect(c.x - head.x, c.y + head.y, -headSize.x, headSize.y);
        armRect = QM::Rect(c.x - arm.x, c.y + arm.y, -armSize.x, armSize.y);
        gunRect = QM::Rect(c.x - arm.x - gunOffset.x, c.y + arm.y + gunOffset.y, -gunSize.x, gunSize.y);
    } else {
        headRect = QM::Rect(c.x + head.x, c.y + head.y, headSize.x, headSize.y);
        armRect = QM::Rect(c.x + arm.x, c.y + arm.y, armSize.x, armSize.y);
        gunRect = QM::Rect(c.x + arm.x + gunOffset.x, c.y + arm.y + gunOffset.y, gunSize.x, gunSize.y);
    }

    // The aim pivot lies on the body's centre line, a little above the shoulder.
    const QM::Vec2 pivot(c.x, c.y + arm.y + aimPivotOffsetY);
    const QM::Vec2 d = m - pivot;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const QM::Vec2 n = length == 0.0f ? QM::Vec2(0.0f, 0.0f) : d / length;
    float g = std::acos(n.x);
    if (std::isnan(g))
        g = 0.0f;
    if (d.y < 0.0f)
        g = -g;
    aimAngle = g;
    // The head follows three quarters of an upward aim and a third of a downward one; mirrored
    // parts take the angle less half a turn.
    if (facingLeft) {
        armAngle = gunAngle = static_cast<float>(static_cast<double>(g) - pi);
        headAngle = g < 0.0f ? static_cast<float>(static_cast<double>(g * 0.75f) - pi * 5.0 / 4.0)
                             : static_cast<float>(static_cast<double>(g * 0.33333334f) - pi / 3.0);
    } else {
        armAngle = gunAngle = g;
        headAngle = g < 0.0f ? g * 0.75f : g * 0.33333334f;
    }

    // The muzzle lies 100 px beyond the gun's pivot along the aim.
    const QM::Vec2 shoulder(armRect.x, armRect.y);
    const QM::Vec2 v = facingLeft ? QM::Vec2(armRect.x - gunRect.x, armRect.y - gunRect.y)
                                  : QM::Vec2(gunRect.x - armRect.x, gunRect.y - armRect.y);
    const QM::Vec2 muzzle = shoulder + rotated(QM::Vec2(v.x + 100.0f, v.y), g) + QM::Vec2(0.0f, aimPivotOffsetY);
    const QM::Vec2 gun = shoulder + rotated(v, g);
    gunRect.x = gun.x;
    gunRect.y = gun.y;

    if (canAct && pressFree && input->mousePressed[1]) {
        const QM::Vec2 toMouse = m - shoulder;
        const float toMouseLength = std::sqrt(toMouse.x * toMouse.x + toMouse.y * toMouse.y);
        const QM::Vec2 dir = toMouseLength == 0.0f ? QM::Vec2(0.0f, 0.0f) : toMouse / toMouseLength;
        if (world->fireShot(muzzle, dir, QM::PhysicsWorld::kindPlayerShot))
            sounds->playSound("shot_player");
    }

    if (c.y > fallEdgeY)
        health = 0;

    // Shots in flight that touch something end here, each at most once per tick: a camera's shot
    // on the player takes a health point, any shot on anything but the player just ends, and the
    // player's own shots pass through the player.
    for (const QM::PhysicsWorld::ShotTouch& touch : world->getShotTouches()) {
        if (health <= 0)
            break;
        for (const int other : touch.touchedKinds) {
            if (other == QM::PhysicsWorld::kindPlayer) {
                if (touch.kind != QM::PhysicsWorld::kindCameraShot)
                    continue;
                sprites->colorTo("player", QM::Color(1.0f, 0.0f, 0.0f), 0.1f, true, true, false);
                health -= 1;
                sounds->playSound("hit");
            } else {
                sounds->playSound("destroy_shot");
            }
            services.animations->play("shot", QM::Rect(touch.position.x, touch.position.y, 75.0f, 75.0f), true,
                             QM::Vec2(0.5f, 0.5f), 3.0, touch.angle);
            touch.shot->done = true; // the world removes it in its next step
            break;
        }
    }
}

void Player::stopRun(QM::PhysicsWorld* world)
{
    setPosition(startPosition);
    sprites->stopFrames("player");
    health = 5;
    world->destroyCapsule("player");
    al_stop_sample_instance(sounds->getSong("steps")->instance);
    setRestFrame(sprites->get("player"), runRestFrame);
    sprites->setFlip("player", false, false);
}
