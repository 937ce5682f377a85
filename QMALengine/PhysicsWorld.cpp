#include "QMALengine/PhysicsWorld.h"

// The world itself: its making, the step with what follows it (lost bodies, shots' lives, culling),
// pictures drawn over bodies and body kinds. Ground lines, bodies and shots each have a file of
// their own: PhysicsWorldGround.cpp, PhysicsWorldBodies.cpp, PhysicsWorldShots.cpp.

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Log.h"
#include "QMALengine/RenderContext.h"

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

} // namespace

void PhysicsWorld::notFound(const char* kind, const std::string& key)
{
    fatalErrorWithHeading(key, std::string(kind) + " with key " + quoted(key) + " not found");
}

void PhysicsWorld::notFoundToDestroy(const char* kind, const std::string& key)
{
    logInfo(std::string(kind) + " with key " + quoted(key) + " not found to destroy");
}

void PhysicsWorld::remade(const char* kind, const std::string& key)
{
    logInfo(std::string(kind) + " with key " + quoted(key) + " remade");
}

b2Body* PhysicsWorld::createBody(b2World& world, b2BodyType type, const b2Vec2& position, float angle,
                                 bool fixedRotation)
{
    b2BodyDef def;
    def.type = type;
    def.position = position;
    def.angle = angle;
    def.fixedRotation = fixedRotation;
    return world.CreateBody(&def);
}

PhysicsWorld::PhysicsWorld(Vec2 gravity, RenderContext* renderContext)
    : world(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      worldArea(std::make_unique<Rect>(0.0f, 0.0f, 0.0f, 0.0f)),
      renderContext(renderContext),
      rayCast(std::make_unique<RayCastManager>(world.get()))
{
}

PhysicsWorld::~PhysicsWorld()
{
    // The records destroy their bodies, so they go before the Box2D world.
    clearProjectiles();
    clearSquares();
    clearCircles();
    clearCapsules();
    clearSurfaces();
}

b2Vec2 PhysicsWorld::positionToMetres(Vec2 px)
{
    return b2Vec2(static_cast<float>(static_cast<double>(px.x) * 0.01),
                  static_cast<float>(static_cast<double>(px.y) * 0.01));
}

void PhysicsWorld::step(float rate)
{
    world->Step(1.0f / rate, 6, 2);
    cullLost();
    shotPass();
    const Rect& area = *worldArea;
    if (area.x != 0.0f || area.y != 0.0f || area.w != 0.0f || area.h != 0.0f)
        cullAll();
    clearRayCasts();
}

void PhysicsWorld::shotPass()
{
    for (std::size_t i = 0; i < projectiles.size();) {
        Projectile& shot = *projectiles[i];
        if (shot.done || shot.lifetime <= 0) {
            projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
            continue; // the next shot has moved into place i
        }
        --shot.lifetime;
        ++i;
    }
}

bool PhysicsWorld::isOutside(const b2Body* body, float hw, float hh) const
{
    const b2Vec2& p = body->GetPosition();
    const float left = p.x * 100.0f - hw;
    const float top = p.y * 100.0f - hh;
    const Rect& a = *worldArea;
    const float halfAreaW = a.w / 2.0f, halfAreaH = a.h / 2.0f;
    const bool overlaps = std::fabs(left + hw - (a.x + halfAreaW)) <= hw + halfAreaW &&
                          std::fabs(top + hh - (a.y + halfAreaH)) <= hh + halfAreaH;
    return !overlaps;
}

namespace {

// Removes every record of the store for which `outside` holds; the rest keep their order.
template <typename T, typename Test>
void cullStore(KeyedMap<T>& store, Test outside)
{
    for (const std::string& key : store.keys())
        if (outside(*store.find(key)))
            store.take(key); // the record's destructor destroys its body
}

} // namespace

namespace {

bool hasNoPlace(const b2Body* body)
{
    const b2Vec2& p = body->GetPosition();
    return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle());
}

template <typename T>
void removeLost(KeyedMap<T>& store, const char* kind)
{
    for (const std::string& key : store.keys())
        if (hasNoPlace(store.find(key)->body)) {
            logError(std::string(kind) + " with key " + quoted(key) + " lost its place in the physics step; removed");
            store.take(key);
        }
}

} // namespace

void PhysicsWorld::cullLost()
{
    // A last guard behind the limits: a body whose place is no longer a number would spread it to
    // whatever it touches and could never be culled by place. The scan costs one pass over the
    // bodies; the stores are walked only when one is found.
    bool anyLost = false;
    for (const b2Body* body = world->GetBodyList(); body && !anyLost; body = body->GetNext())
        anyLost = hasNoPlace(body);
    if (!anyLost)
        return;
    removeLost(squares, "Square");
    removeLost(circles, "Circle");
    removeLost(capsules, "Capsule");
    projectiles.erase(std::remove_if(projectiles.begin(), projectiles.end(),
                                     [](const std::unique_ptr<Projectile>& shot) { return hasNoPlace(shot->body); }),
                      projectiles.end());
}

void PhysicsWorld::cullAll()
{
    // Staggered by 1200 steps so that one step culls at most one kind.
    if (squareCullCountdown > 0.0f)
        squareCullCountdown -= 1.0f;
    else {
        squareCullCountdown = 3600.0f;
        cullStore(squares, [this](const Square& s) {
            return isOutside(s.body, s.halfWidth * 100.0f, s.halfHeight * 100.0f);
        });
    }
    if (circleCullCountdown > 0.0f)
        circleCullCountdown -= 1.0f;
    else {
        circleCullCountdown = 3600.0f;
        cullStore(circles, [this](const Circle& c) {
            return isOutside(c.body, c.radius * 100.0f, c.radius * 100.0f);
        });
    }
    if (capsuleCullCountdown > 0.0f)
        capsuleCullCountdown -= 1.0f;
    else {
        capsuleCullCountdown = 3600.0f;
        cullStore(capsules, [this](const Capsule& c) {
            return isOutside(c.body, c.halfWidth * 100.0f, c.halfHeight * 100.0f);
        });
    }
}

// ---- Drawing a picture over a body ----

namespace {

// Stretches the picture over the body's box (w x h world px, centred on the body) and turns it
// with the body. Culled against the camera view with a margin of a whole box size, so a turned
// box's corners near the edge still show; this ignores the context's noCulling.
void drawOverBody(const RenderContext& rc, const b2Body& body, float w, float h, const Bitmap& bitmap)
{
    const b2Vec2& p = body.GetPosition();
    const float left = p.x * 100.0f - w / 2.0f;
    const float top = p.y * 100.0f - h / 2.0f;
    if (rc.camera) {
        const Camera& view = *rc.camera;
        if (std::fabs(left + w / 2.0f - (view.x + view.viewWidth / 2.0f)) > w + view.viewWidth / 2.0f ||
            std::fabs(top + h / 2.0f - (view.y + view.viewHeight / 2.0f)) > h + view.viewHeight / 2.0f)
            return;
    }
    const float sw = bitmap.source->w, sh = bitmap.source->h;
    al_draw_scaled_rotated_bitmap(bitmap.image, sw * 0.5f, sh * 0.5f, left + w * 0.5f, top + h * 0.5f, w / sw, h / sh,
                                  body.GetAngle(), 0);
}

} // namespace

void PhysicsWorld::drawSquare(const std::string& key, const Bitmap* bitmap)
{
    const Square& square = *getSquare(key);
    drawOverBody(*renderContext, *square.body, square.halfWidth * 200.0f, square.halfHeight * 200.0f, *bitmap);
}

void PhysicsWorld::drawCircle(const Circle* circle, const Bitmap* bitmap)
{
    const float size = circle->radius * 200.0f;
    drawOverBody(*renderContext, *circle->body, size, size, *bitmap);
}

// ---- Body kinds and contacts ----

int PhysicsWorld::bodyTag(const b2Body* body)
{
    return static_cast<int>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

void PhysicsWorld::setBodyTag(b2Body* body, int tag) { body->GetUserData().pointer = static_cast<uintptr_t>(tag); }

bool PhysicsWorld::isTouchedByKind(const b2Body* body, std::initializer_list<int> kinds)
{
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (!edge->contact->IsTouching())
            continue;
        const int kind = bodyTag(edge->other); // the toucher, whether fixture A or B
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            return true;
    }
    return false;
}

} // namespace QM
