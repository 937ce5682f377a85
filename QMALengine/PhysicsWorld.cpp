#include "QMALengine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Log.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

[[noreturn]] void notFound(const char* kind, const std::string& key)
{
    fatalErrorWithHeading(key, std::string(kind) + " with key " + quoted(key) + " not found");
}

void notFoundToDestroy(const char* kind, const std::string& key)
{
    logInfo(std::string(kind) + " with key " + quoted(key) + " not found to destroy");
}

void remade(const char* kind, const std::string& key)
{
    logInfo(std::string(kind) + " with key " + quoted(key) + " remade");
}

b2Body* createBody(b2World& world, b2BodyType type, const b2Vec2& position, float angle, bool fixedRotation)
{
    b2BodyDef def;
    def.type = type;
    def.position = position;
    def.angle = angle;
    def.fixedRotation = fixedRotation;
    return world.CreateBody(&def);
}

// A dynamic fixture: friction from the caller, no bounce, the default collision filter.
b2Fixture* dynamicFixture(b2Body* body, const b2Shape& shape, float density, float friction)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = 0.0f;
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    return body->CreateFixture(&def);
}

} // namespace

float PhysicsWorld::RayCastManager::ReportFixture(b2Fixture*, const b2Vec2& point, const b2Vec2&, float)
{
    rayEnd = Vec2(point.x, point.y);
    return 0.0f; // the first fixture reported ends the cast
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
    rayCast->rays.clear();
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

// ---- Ground lines ----

std::unique_ptr<Segment> PhysicsWorld::makeSegment(Vec2 p, Vec2 q)
{
    auto segment = std::make_unique<Segment>();
    segment->x1 = p.x;
    segment->y1 = p.y;
    segment->x2 = q.x;
    segment->y2 = q.y;
    segment->body = createBody(*world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.0f, false);
    b2EdgeShape edge; // two-sided, no ghost vertices
    edge.SetTwoSided(b2Vec2(sizeToMetres(p.x), sizeToMetres(p.y)), b2Vec2(sizeToMetres(q.x), sizeToMetres(q.y)));
    segment->fixture = segment->body->CreateFixture(&edge, 0.0f);
    return segment;
}

namespace {

std::string pointText(Vec2 p) { return "(" + PhysicsLimits::shown(p.x) + ", " + PhysicsLimits::shown(p.y) + ")"; }

std::string segmentText(Vec2 p, Vec2 q) { return "segment from " + pointText(p) + " to " + pointText(q); }

} // namespace

bool PhysicsWorld::createSurface(Vec2 p, Vec2 q, const std::string& key)
{
    return buildSurface({p, q}, key) != nullptr;
}

Surface* PhysicsWorld::buildSurface(const std::vector<Vec2>& points, const std::string& key)
{
    if (surfaces.contains(key)) {
        remade("Surface", key);
        destroySurface(key);
    }
    const std::string name = "Ground line \"" + key + "\"";
    // A point whose segment Box2D cannot take is dropped: the line goes on from the point before it.
    std::vector<Vec2> kept;
    std::size_t skipped = 0;
    std::string firstSkipped;
    for (const Vec2& point : points) {
        std::string problem;
        if (kept.empty()) {
            if (!PhysicsLimits::isInRange(point))
                problem = "point " + pointText(point) + " reaches beyond the world range of +-" +
                          PhysicsLimits::shown(PhysicsLimits::worldRange) + " px";
        } else if (std::string why = PhysicsLimits::segmentProblem(kept.back(), point); !why.empty()) {
            problem = segmentText(kept.back(), point) + " " + why;
        }
        if (problem.empty()) {
            kept.push_back(point);
        } else if (skipped++ == 0) {
            firstSkipped = problem;
        }
    }
    if (skipped > 0)
        logError(name + ": " + std::to_string(skipped) + " of " + std::to_string(points.size()) +
                 " points skipped (the first: " + firstSkipped + ")");
    const std::size_t room = static_cast<std::size_t>(std::max(0, PhysicsLimits::maxGroundPoints - groundPointCount()));
    if (kept.size() > room) {
        logError(name + ": " + std::to_string(kept.size() - room) + " points past the limit of " +
                 std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level skipped");
        kept.resize(room);
    }
    if (kept.size() < 2) {
        logError(name + " has no segment left; not built");
        return nullptr;
    }
    auto surface = std::make_unique<Surface>();
    surface->renderContext = renderContext;
    for (std::size_t i = 1; i < kept.size(); ++i)
        surface->segments.push_back(makeSegment(kept[i - 1], kept[i]));
    return surfaces.insert(key, std::move(surface));
}

int PhysicsWorld::groundPointCount() const
{
    std::size_t n = 0;
    for (const auto& entry : surfaces)
        n += entry.second->segments.size() + 1;
    return static_cast<int>(n);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(squares.size() + circles.size()); }

std::string PhysicsWorld::bodyLimitProblem() const
{
    if (bodyCount() < PhysicsLimits::maxBodies)
        return "";
    return "is past the limit of " + std::to_string(PhysicsLimits::maxBodies) + " boxes and discs in a level";
}

Surface& PhysicsWorld::surfaceOrFatal(const std::string& key)
{
    Surface* surface = surfaces.find(key);
    if (!surface)
        notFound("Surface", key);
    return *surface;
}

Surface* PhysicsWorld::getSurface(const std::string& key) { return &surfaceOrFatal(key); }

bool PhysicsWorld::hasSurface(const std::string& key) const { return surfaces.contains(key); }

bool PhysicsWorld::addSurfacePoint(const std::string& key, Vec2 point)
{
    Surface& surface = surfaceOrFatal(key);
    const Segment& last = *surface.segments.back();
    const Vec2 end(last.x2, last.y2);
    std::string problem = PhysicsLimits::segmentProblem(end, point);
    if (problem.empty() && groundPointCount() >= PhysicsLimits::maxGroundPoints)
        problem = "is past the limit of " + std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level";
    if (!problem.empty()) {
        logError("Ground line \"" + key + "\": " + segmentText(end, point) + " " + problem + "; skipped");
        return false;
    }
    surface.segments.push_back(makeSegment(end, point));
    return true;
}

std::array<float, 4> PhysicsWorld::getLastSegment(const std::string& key)
{
    const Segment& last = *surfaceOrFatal(key).segments.back();
    return {last.x1, last.y1, last.x2, last.y2};
}

void PhysicsWorld::removeLastSegment(const std::string& key)
{
    Surface& surface = surfaceOrFatal(key);
    if (surface.segments.size() < 2)
        return;
    surface.segments.pop_back();
}

void PhysicsWorld::removeFirstSegment(const std::string& key)
{
    Surface& surface = surfaceOrFatal(key);
    if (surface.segments.size() < 2)
        return;
    surface.segments.erase(surface.segments.begin());
}

void PhysicsWorld::destroySurface(const std::string& key)
{
    std::unique_ptr<Surface> surface = surfaces.take(key);
    if (!surface) {
        notFoundToDestroy("Surface", key);
        return;
    }
    for (auto& segment : surface->segments)
        segment.reset(); // in line order
}

void PhysicsWorld::clearSurfaces()
{
    for (auto& entry : surfaces)
        for (auto& segment : entry.second->segments)
            segment.reset();
    surfaces.clear();
}

// ---- Boxes ----

namespace {

std::unique_ptr<Square> makeSquare(b2World& world, RenderContext* rc, b2BodyType type, Vec2 centre, Vec2 halfSize,
                                   float angle, bool fixedRotation)
{
    auto square = std::make_unique<Square>();
    square->halfWidth = PhysicsWorld::sizeToMetres(halfSize.x);
    square->halfHeight = PhysicsWorld::sizeToMetres(halfSize.y);
    square->renderContext = rc;
    square->body = createBody(world, type, PhysicsWorld::positionToMetres(centre), angle, fixedRotation);
    return square;
}

} // namespace

namespace {

// A body Box2D cannot take (no area, no place, beyond the world range, a density or friction
// that breaks its solver, one too many for a level) is refused with an ERROR line and is absent,
// as a culled one is.
bool refused(const char* kind, const std::string& key, const std::string& problem)
{
    if (problem.empty())
        return false;
    logError(std::string(kind) + " with key \"" + key + "\" " + problem + "; not built");
    return true;
}

float boxArea(Vec2 halfSize)
{
    const float w = PhysicsWorld::sizeToMetres(halfSize.x), h = PhysicsWorld::sizeToMetres(halfSize.y);
    return (w > 0.0f && h > 0.0f) ? 4.0f * w * h : 0.0f;
}

float discArea(float radius)
{
    const float r = PhysicsWorld::sizeToMetres(radius);
    return r > 0.0f ? b2_pi * r * r : 0.0f;
}

// px from the centre to the farthest corner, whatever the angle.
float boxReach(Vec2 halfSize) { return std::hypot(halfSize.x, halfSize.y); }

} // namespace

Square* PhysicsWorld::createDynamicSquare(Vec2 centre, Vec2 halfSize, float angle, bool fixedRotation,
                                          const std::string& key, float density, float friction)
{
    if (squares.contains(key)) {
        remade("Square", key);
        destroySquare(key);
    }
    if (refused("Square", key, PhysicsLimits::shapeProblem(centre, boxReach(halfSize), angle, boxArea(halfSize))) ||
        refused("Square", key, PhysicsLimits::materialProblem(density, friction)) ||
        refused("Square", key, bodyLimitProblem()))
        return nullptr;
    auto square = makeSquare(*world, renderContext, b2_dynamicBody, centre, halfSize, angle, fixedRotation);
    b2PolygonShape box;
    box.SetAsBox(square->halfWidth, square->halfHeight);
    square->fixture = dynamicFixture(square->body, box, density, friction);
    return squares.insert(key, std::move(square));
}

Square* PhysicsWorld::createStaticSquare(Vec2 centre, Vec2 halfSize, float angle, const std::string& key)
{
    if (squares.contains(key)) {
        remade("Square", key);
        destroySquare(key);
    }
    if (refused("Square", key, PhysicsLimits::shapeProblem(centre, boxReach(halfSize), angle, boxArea(halfSize))) ||
        refused("Square", key, bodyLimitProblem()))
        return nullptr;
    auto square = makeSquare(*world, renderContext, b2_staticBody, centre, halfSize, angle, false);
    b2PolygonShape box;
    box.SetAsBox(square->halfWidth, square->halfHeight);
    square->fixture = square->body->CreateFixture(&box, 0.0f);
    return squares.insert(key, std::move(square));
}

bool PhysicsWorld::hasSquare(const std::string& key) const { return squares.contains(key); }

Square* PhysicsWorld::getSquare(const std::string& key)
{
    Square* square = squares.find(key);
    if (!square)
        notFound("Square", key);
    return square;
}

Square* PhysicsWorld::findSquare(const std::string& key) const { return squares.find(key); }

void PhysicsWorld::destroySquare(const std::string& key)
{
    if (!squares.take(key))
        notFoundToDestroy("Square", key);
}

void PhysicsWorld::clearSquares() { squares.clear(); }

// ---- Discs ----

namespace {

std::unique_ptr<Circle> makeCircle(b2World& world, RenderContext* rc, b2BodyType type, Vec2 centre, float radius,
                                   float angle, bool fixedRotation)
{
    auto circle = std::make_unique<Circle>();
    circle->radius = PhysicsWorld::sizeToMetres(radius);
    circle->renderContext = rc;
    circle->body = createBody(world, type, PhysicsWorld::positionToMetres(centre), angle, fixedRotation);
    return circle;
}

} // namespace

Circle* PhysicsWorld::createDynamicCircle(Vec2 centre, float radius, float angle, bool fixedRotation,
                                          const std::string& key, float density, float friction)
{
    if (circles.contains(key)) {
        remade("Circle", key);
        destroyCircle(key);
    }
    if (refused("Circle", key, PhysicsLimits::shapeProblem(centre, radius, angle, discArea(radius))) ||
        refused("Circle", key, PhysicsLimits::materialProblem(density, friction)) ||
        refused("Circle", key, bodyLimitProblem()))
        return nullptr;
    auto circle = makeCircle(*world, renderContext, b2_dynamicBody, centre, radius, angle, fixedRotation);
    b2CircleShape disc;
    disc.m_radius = circle->radius;
    circle->fixture = dynamicFixture(circle->body, disc, density, friction);
    return circles.insert(key, std::move(circle));
}

Circle* PhysicsWorld::createStaticCircle(Vec2 centre, float radius, float angle, const std::string& key)
{
    if (circles.contains(key)) {
        remade("Circle", key);
        destroyCircle(key);
    }
    if (refused("Circle", key, PhysicsLimits::shapeProblem(centre, radius, angle, discArea(radius))) ||
        refused("Circle", key, bodyLimitProblem()))
        return nullptr;
    auto circle = makeCircle(*world, renderContext, b2_staticBody, centre, radius, angle, false);
    b2CircleShape disc;
    disc.m_radius = circle->radius;
    circle->fixture = circle->body->CreateFixture(&disc, 0.0f);
    return circles.insert(key, std::move(circle));
}

bool PhysicsWorld::hasCircle(const std::string& key) const { return circles.contains(key); }

Circle* PhysicsWorld::getCircle(const std::string& key)
{
    Circle* circle = circles.find(key);
    if (!circle)
        notFound("Circle", key);
    return circle;
}

Circle* PhysicsWorld::findCircle(const std::string& key) const { return circles.find(key); }

void PhysicsWorld::destroyCircle(const std::string& key)
{
    if (!circles.take(key))
        notFoundToDestroy("Circle", key);
}

void PhysicsWorld::clearCircles() { circles.clear(); }

// ---- Capsules ----

Capsule* PhysicsWorld::createCapsule(Vec2 centre, Vec2 halfSize, const std::string& key)
{
    if (capsules.contains(key)) {
        remade("Capsule", key);
        destroyCapsule(key);
    }
    if (refused("Capsule", key, PhysicsLimits::shapeProblem(centre, boxReach(halfSize), 0.0f, boxArea(halfSize))))
        return nullptr;
    auto capsule = std::make_unique<Capsule>();
    const float hw = sizeToMetres(halfSize.x);
    const float hh = sizeToMetres(halfSize.y);
    capsule->halfWidth = hw;
    capsule->halfHeight = hh;
    capsule->renderContext = renderContext;
    capsule->body = createBody(*world, b2_dynamicBody, positionToMetres(centre), 0.0f, true);

    b2PolygonShape box;
    box.SetAsBox(hw, hh * 0.5f);
    capsule->boxFixture = dynamicFixture(capsule->body, box, 1.0f, 0.2f);
    b2CircleShape upper;
    upper.m_radius = hw;
    upper.m_p.Set(0.0f, hw - hh);
    capsule->upperFixture = dynamicFixture(capsule->body, upper, 1.0f, 0.2f);
    b2CircleShape lower;
    lower.m_radius = hw;
    lower.m_p.Set(0.0f, hh - hw);
    capsule->lowerFixture = dynamicFixture(capsule->body, lower, 1.0f, 0.2f);
    return capsules.insert(key, std::move(capsule));
}

Capsule* PhysicsWorld::getCapsule(const std::string& key)
{
    Capsule* capsule = capsules.find(key);
    if (!capsule)
        notFound("Capsule", key);
    return capsule;
}

Capsule* PhysicsWorld::findCapsule(const std::string& key) const { return capsules.find(key); }

void PhysicsWorld::destroyCapsule(const std::string& key)
{
    if (!capsules.take(key))
        notFoundToDestroy("Capsule", key);
}

void PhysicsWorld::clearCapsules() { capsules.clear(); }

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
