/*
 * Wraps a Box2D body and its three fixtures, converting world px to the simulation's metres on the
 * way in and back on the way out, at 100 px per metre. The destructor removes the fixtures first
 * and then the body, through the body's own world. Each velocity setter reads the current linear
 * velocity so the axis it leaves alone keeps the simulation's value. standsOnSomething walks the
 * body's contact list, testing each touching point against a band measured from the body's centre.
 */
#include "QMALengine/Capsule.h"

#include <cmath>
#include <initializer_list>

#include <box2d/box2d.h>

#include "QMALengine/PhysicsWorld.h"

namespace QM {

namespace {

// px to m, as the world converts positions.
float toMetres(float px) { return static_cast<float>(static_cast<double>(px) * 0.01); }

} // namespace

Capsule::~Capsule()
{
    // A record that never got a body has nothing to release.
    if (!body)
        return;
    for (b2Fixture* f : {boxFixture, upperFixture, lowerFixture})
        if (f)
            body->DestroyFixture(f);
    body->GetWorld()->DestroyBody(body);
}

Vec2 Capsule::centre() const
{
    const b2Vec2& p = body->GetPosition();
    // Metres back to px with a plain float multiply, 100 px per metre.
    return Vec2(p.x * 100.0f, p.y * 100.0f);
}

Vec2 Capsule::velocity() const
{
    const b2Vec2& v = body->GetLinearVelocity();
    return Vec2(v.x * 100.0f, v.y * 100.0f);
}

void Capsule::setVelocityX(float pxPerSecond)
{
    body->SetLinearVelocity(b2Vec2(toMetres(pxPerSecond), body->GetLinearVelocity().y));
}

void Capsule::setVelocityY(float pxPerSecond)
{
    body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, toMetres(pxPerSecond)));
}

void Capsule::scaleVelocity(Vec2 factors)
{
    const b2Vec2 v = body->GetLinearVelocity();
    body->SetLinearVelocity(b2Vec2(v.x * factors.x, v.y * factors.y));
}

void Capsule::applyForce(Vec2 newtons) { body->ApplyForceToCenter(b2Vec2(newtons.x, newtons.y), true); }

void Capsule::applyImpulse(Vec2 newtonSeconds)
{
    body->ApplyLinearImpulseToCenter(b2Vec2(newtonSeconds.x, newtonSeconds.y), true);
}

void Capsule::setGravityScale(float scale) { body->SetGravityScale(scale); }

void Capsule::setKind(int kind) { PhysicsWorld::setBodyTag(body, kind); }

bool Capsule::standsOnSomething(float marginPx, float reachPx) const
{
    // Compared in metres, where the contact points are.
    const float depth = halfHeight - toMetres(marginPx);
    const float reach = toMetres(reachPx);
    const b2Vec2 b = body->GetPosition();
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // A contact that is not touching carries no points. Bullet bodies are skipped so shots
        // never count as ground.
        if (!contact->IsTouching() || edge->other->IsBullet())
            continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // pointCount from the local manifold says how many of the world manifold's points are
        // valid.
        const int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            const b2Vec2& p = manifold.points[i];
            // With halfHeight 0.5 m, marginPx 5 and reachPx 10: depth is 0.45 m and reach 0.1 m.
            // For a body at (2.0, 2.0), a point at (2.05, 2.3) counts, since 2.3 < 2.45 and 0.05 <
            // 0.1.
            if (p.y < b.y + depth && std::fabs(p.x - b.x) < reach)
                return true;
        }
    }
    return false;
}

} // namespace QM
