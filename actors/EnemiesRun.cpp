// The cameras in a run: sight, aim, fire, hits and going down, and the gate's first condition.

#include "actors/Enemies.h"

#include <cmath>
#include <memory>

#include <box2d/box2d.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Projectile.h"
#include "QMALengine/SoundManager.h"
#include "level/RunRules.h"

namespace {

// The head image points along -x, so a head aimed along angle a is turned by a + pi.
constexpr double headTurn = 3.1415926535897;
// rad; the head shows upright while it aims within a quarter turn of +x.
constexpr double quarterTurn = 1.57079632679485;

} // namespace

void Enemies::startRun()
{
    for (EnemyRecord& record : records) {
        record.hitPoints = fullHitPoints;
        record.savedHeadAngle = sprites->getAngle(record.headKey);
    }
}

void Enemies::stopRun()
{
    for (EnemyRecord& record : records) {
        record.hitPoints = fullHitPoints;
        sprites->get(record.headKey)->angle = record.savedHeadAngle;
        sprites->setFlip(record.headKey, false, headFlipped(record.savedHeadAngle));
    }
    // The sight rays of the run's last tick go with it: no step follows to clear them, and the
    // editor draws whatever the world has recorded, over its view and toolbar.
    physics->clearRayCasts();
}

void Enemies::runTick(const RunTick& tick) { update(physics, tick.playerAlive, tick.playerRect); }

bool Enemies::allowsGateOpen() const
{
    for (const EnemyRecord& record : records)
        if (record.hitPoints > 0)
            return false;
    return true;
}

void Enemies::update(QM::PhysicsWorld* world, bool playerAlive, const QM::Rect& playerRect)
{
    // One walk of the shots per update: the player's shots in firing order, with their places in
    // world px. Cameras' shots never hurt cameras, and no player shot is fired while the cameras
    // update, so every camera tests this list instead of every shot in flight.
    playerShots.clear();
    for (const std::unique_ptr<QM::Projectile>& shot : world->projectiles) {
        if (shot->done || QM::PhysicsWorld::bodyTag(shot->body) == QM::PhysicsWorld::kindCameraShot)
            continue;
        const b2Vec2 metres = shot->body->GetPosition();
        playerShots.push_back({shot.get(), QM::Vec2(QM::PhysicsWorld::toPixels(metres.x),
                                                    QM::PhysicsWorld::toPixels(metres.y))});
    }
    for (EnemyRecord& record : records) {
        if (record.hitPoints <= 0)
            continue;
        const QM::Rect* headRect = sprites->getRect(record.headKey);
        const QM::Vec2 head(headRect->x, headRect->y);
        // A dead player is not looked for, and the camera's reload waits for a living one.
        if (playerAlive) {
            if (seesPlayer(world, head, record.sightRadius, playerRect)) {
                const QM::Vec2 centre(playerRect.x + playerRect.w / 2.0f, playerRect.y + playerRect.h / 2.0f);
                aimAndShoot(world, record, head, centre);
            }
            if (record.shotCooldown > 0)
                --record.shotCooldown;
        }
        takeHits(record, head, headRect->w / 2.0f);
    }
}

bool Enemies::seesPlayer(QM::PhysicsWorld* world, QM::Vec2 head, float sightRadius, const QM::Rect& p) const
{
    const float cx = p.x + p.w / 2.0f;
    const float cy = p.y + p.h / 2.0f;
    // Right, left, bottom and top middle of the player's rectangle: at most four rays a camera.
    const QM::Vec2 targets[] = {
        QM::Vec2(cx + p.w / 2.0f, cy),
        QM::Vec2(cx - p.w / 2.0f, cy),
        QM::Vec2(cx, cy + p.h / 2.0f),
        QM::Vec2(cx, cy - p.h / 2.0f),
    };
    for (const QM::Vec2& target : targets)
        if (world->hasLineOfSight(head, target, sightRadius))
            return true;
    return false;
}

void Enemies::aimAndShoot(QM::PhysicsWorld* world, EnemyRecord& record, QM::Vec2 head, QM::Vec2 target)
{
    const float a = run::angleTo(head, target);
    sprites->get(record.headKey)->angle = static_cast<float>(static_cast<double>(a) + headTurn);
    // Upright while aiming to the right half; the aim decides, not the stored angle.
    const double aim = a;
    sprites->setFlip(record.headKey, false, aim >= -quarterTurn && aim <= quarterTurn);

    if (record.shotCooldown > 0)
        return;
    // A head on the player's centre (or at no place) has no direction to fire in; it fires as
    // soon as it has one.
    const QM::Vec2 direction = run::unitTowards(head, target);
    if (direction.x == 0.0f && direction.y == 0.0f)
        return;
    if (!world->fireShot(head, direction, QM::PhysicsWorld::kindCameraShot))
        return;
    record.shotCooldown = shotInterval;
    sounds->playSound("shot_enemy");
}

void Enemies::takeHits(EnemyRecord& record, QM::Vec2 head, float reach)
{
    // A shot hits when its centre is closer to the head's centre than half the head's width.
    for (const ShotPlace& shot : playerShots) {
        // A shot that hit an earlier camera is spent.
        if (shot.shot->done)
            continue;
        const QM::Vec2 p = shot.position;
        const float dx = p.x - head.x;
        const float dy = p.y - head.y;
        if (!(std::sqrt(dx * dx + dy * dy) < reach))
            continue;
        animations->play("shot", QM::Rect(p.x, p.y, 75.0f, 75.0f), true, QM::Vec2(0.5f, 0.5f), 3.0,
                         shot.shot->body->GetAngle());
        shot.shot->done = true;
        sounds->playSound("destroy_shot");
        --record.hitPoints;
        if (record.hitPoints < 1) {
            animations->play("block", QM::Rect(head.x, head.y, 200.0f, 200.0f), true, QM::Vec2(0.5f, 0.5f), 4.0,
                             0.0f);
            sounds->playSound("destroy_enemy");
            // Down once: further shots in this update fly on past the wreck.
            return;
        }
    }
}
