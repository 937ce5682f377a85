#include "QMALengine/PhysicsWorld.h"

// Shots and their contacts, and line of sight by ray cast with its debug drawing.

#include <cmath>

#include "QMALengine/Log.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"

namespace QM {

float PhysicsWorld::RayCastManager::ReportFixture(b2Fixture*, const b2Vec2& point, const b2Vec2&, float)
{
    rayEnd = Vec2(point.x, point.y);
    return 0.0f; // the first fixture reported ends the cast
}

// ---- Shots ----

b2Body* PhysicsWorld::shootProjectile(Vec2 position, Vec2 direction)
{
    // A shot needs a place; a direction that is not finite is no direction, like a zero one.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        logError("Shot from no place; not fired");
        return nullptr;
    }
    if (!PhysicsLimits::isInRange(position)) {
        logError("Shot from beyond the world range of +-" + PhysicsLimits::shown(PhysicsLimits::worldRange) +
                 " px; not fired");
        return nullptr;
    }
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y))
        direction = Vec2(0.0f, 0.0f);
    auto shot = std::make_unique<Projectile>();
    shot->renderContext = renderContext;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(sizeToMetres(position.x), sizeToMetres(position.y));
    def.angle = 0.0f;
    def.linearVelocity.Set(direction.x * 25.0f, direction.y * 25.0f); // 2500 px/s for a unit direction
    def.fixedRotation = true;
    def.bullet = true; // continuous collision also against moving bodies
    def.gravityScale = 0.0f;
    shot->body = world->CreateBody(&def);

    b2CircleShape disc;
    disc.m_radius = shot->radius;
    b2FixtureDef fixture;
    fixture.shape = &disc;
    fixture.density = 30.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.99f;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = -1; // shots never collide with each other
    shot->fixture = shot->body->CreateFixture(&fixture);

    b2Body* body = shot->body;
    projectiles.push_back(std::move(shot));
    return body;
}

std::vector<Projectile*> PhysicsWorld::getProjectiles() const
{
    std::vector<Projectile*> out;
    out.reserve(projectiles.size());
    for (const auto& shot : projectiles)
        out.push_back(shot.get());
    return out;
}

void PhysicsWorld::clearProjectiles() { projectiles.clear(); }

bool PhysicsWorld::fireShot(Vec2 position, Vec2 direction, int kind)
{
    b2Body* body = shootProjectile(position, direction);
    if (!body)
        return false;
    setBodyTag(body, kind);
    return true;
}

std::vector<PhysicsWorld::ShotView> PhysicsWorld::getShotViews() const
{
    std::vector<ShotView> out;
    out.reserve(projectiles.size());
    for (const auto& shot : projectiles) {
        const b2Vec2 p = shot->body->GetPosition();
        const b2Vec2 v = shot->body->GetLinearVelocity();
        // Along the velocity in m/s; a still shot lies at a quarter turn.
        const float angle = signedAngle(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(v.x, v.y));
        out.push_back({Vec2(p.x * 100.0f, p.y * 100.0f), angle, bodyTag(shot->body)});
    }
    return out;
}

std::vector<PhysicsWorld::ShotTouch> PhysicsWorld::getShotTouches() const
{
    std::vector<ShotTouch> out;
    for (const auto& shot : projectiles) {
        std::vector<int> touched;
        for (const b2ContactEdge* edge = shot->body->GetContactList(); edge; edge = edge->next)
            if (edge->contact->IsTouching())
                touched.push_back(bodyTag(edge->other)); // the other body, whether fixture A or B
        if (touched.empty())
            continue;
        const b2Vec2 p = shot->body->GetPosition();
        out.push_back({shot.get(), bodyTag(shot->body), Vec2(p.x * 100.0f, p.y * 100.0f), shot->body->GetAngle(),
                       std::move(touched)});
    }
    return out;
}

// ---- Line of sight ----

bool PhysicsWorld::hasLineOfSight(Vec2 from, Vec2 to, float maxDistance)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Nothing is cast and nothing recorded for a ray too long, or from or to where no body can be.
    if (!(d <= maxDistance) || !PhysicsLimits::isInRange(from) || !PhysicsLimits::isInRange(to))
        return false;
    const b2Vec2 start(from.x * 0.01f, from.y * 0.01f);
    const b2Vec2 end(to.x * 0.01f, to.y * 0.01f);
    rayCast->rayEnd = Vec2(end.x, end.y);
    // Box2D refuses a ray of no length; a point sees itself.
    if ((end - start).LengthSquared() > 0.0f)
        world->RayCast(rayCast.get(), start, end);
    rayCast->rays.emplace_back(from.x, from.y, rayCast->rayEnd.x * 100.0f, rayCast->rayEnd.y * 100.0f);
    return rayCast->rayEnd.x == end.x && rayCast->rayEnd.y == end.y;
}

void PhysicsWorld::drawRayCasts(Color color) const
{
    // Culled against the view like any world line; 3 px thick.
    for (const Rect& ray : rayCast->rays)
        renderContext->drawLine(Vec2(ray.x, ray.y), Vec2(ray.w, ray.h), color, 3.0f);
}

void PhysicsWorld::clearRayCasts() { rayCast->rays.clear(); }

} // namespace QM
