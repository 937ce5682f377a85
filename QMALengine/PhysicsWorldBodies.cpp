/*
 * Builds PhysicsWorld's boxes, discs and capsules and keeps them in their keyed stores. Each
 * create call first removes any record under the key, then asks bodyProblem whether Box2D can take
 * the shape and, for a moving body, its material, and then bodyRefused whether the level's limits
 * on count and moving width allow one more. A refusal logs an ERROR line, is counted in
 * squaresLeftOut or circlesLeftOut and returns nullptr. An accepted body gets a Box2D body and
 * fixture, and its record goes into the store. The get calls end in a fatal error when the key is
 * absent, the find calls return nullptr, and the clear calls empty a store and reset its left-out
 * counts.
 */
#include "QMALengine/PhysicsWorld.h"

// Boxes, discs and the capsule: their making within what Box2D can take (PhysicsLimits) and the
// level's limit on their number, and their keyed stores.

#include <cmath>

#include "QMALengine/Log.h"
#include "QMALengine/PhysicsLimits.h"

namespace QM {

namespace {

// A dynamic fixture: friction from the caller, no bounce, the default collision filter.
b2Fixture* dynamicFixture(b2Body* body, const b2Shape& shape, float density, float friction)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = 0.0f;
    // These are b2Filter's own default values, so these fixtures collide with every fixture that
    // keeps the defaults.
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    return body->CreateFixture(&def);
}

} // namespace

// Only boxes and discs count toward PhysicsLimits::maxBodies; capsules and shots do not.
int PhysicsWorld::bodyCount() const { return static_cast<int>(squares.size() + circles.size()); }

PhysicsWorld::Refusal PhysicsWorld::limitRefusal(int bodies, float moving, float width)
{
    // The count is checked first, so a body past both limits is reported as PastCount.
    if (bodies >= PhysicsLimits::maxBodies)
        return Refusal::PastCount;
    // A width of 0 marks a static body, which only the count limit can refuse. For example, moving
    // = 900 px and width = 200 px are refused when maxMovingWidth is below 1100.
    if (width > 0.0f && moving + width > PhysicsLimits::maxMovingWidth)
        return Refusal::PastWidth;
    return Refusal::None;
}

std::string PhysicsWorld::bodyLimitProblem(Refusal& why, float width) const
{
    // movingWidth() walks both stores, so it is summed only when the new body is moving.
    why = limitRefusal(bodyCount(), width > 0.0f ? movingWidth() : 0.0f, width);
    if (why == Refusal::PastCount)
        return "is past the limit of " + std::to_string(PhysicsLimits::maxBodies) + " boxes and discs in a level";
    if (why == Refusal::PastWidth)
        return "is past the limit of " + PhysicsLimits::shown(PhysicsLimits::maxMovingWidth) +
               " px of moving boxes and discs side by side in a level";
    return "";
}

void PhysicsWorld::BodiesLeftOut::add(Refusal why)
{
    switch (why) {
    case Refusal::NoArea: ++noArea; break;
    case Refusal::BeyondRange: ++beyondRange; break;
    case Refusal::Material: ++material; break;
    case Refusal::PastCount: ++pastCount; break;
    case Refusal::PastWidth: ++pastWidth; break;
    // None adds nothing, so callers may pass any result of bodyProblem or limitRefusal.
    case Refusal::None: break;
    }
}

float PhysicsWorld::movingWidth() const
{
    double width = 0.0;
    // Only dynamic bodies count. Sizes are stored in metres and are turned back to px for boxWidth
    // and discWidth, and the sum is kept in double.
    for (const auto& entry : squares)
        if (entry.second->body && entry.second->body->GetType() == b2_dynamicBody)
            width += PhysicsLimits::boxWidth(Vec2(toPixels(entry.second->halfWidth), toPixels(entry.second->halfHeight)));
    for (const auto& entry : circles)
        if (entry.second->body && entry.second->body->GetType() == b2_dynamicBody)
            width += PhysicsLimits::discWidth(toPixels(entry.second->radius));
    return static_cast<float>(width);
}

// ---- Boxes ----

namespace {

// The record of a box around body, which it takes over.
std::unique_ptr<Square> makeSquare(RenderContext* rc, b2Body* body, Vec2 halfSize)
{
    auto square = std::make_unique<Square>();
    // Half sizes are kept in metres; drawSquare multiplies them by 200 to get the full size in px.
    square->halfWidth = PhysicsWorld::sizeToMetres(halfSize.x);
    square->halfHeight = PhysicsWorld::sizeToMetres(halfSize.y);
    square->renderContext = rc;
    square->body = body;
    return square;
}

} // namespace

namespace {

// A body Box2D cannot take (no area, no place, beyond the world range, a density or friction
// that breaks its solver, one too many for a level) is refused with an ERROR line and is absent,
// as a culled one is.
bool refused(const char* kind, const std::string& key, const std::string& problem)
{
    // An empty text means the body is accepted.
    if (problem.empty())
        return false;
    logError(std::string(kind) + " with key \"" + key + "\" " + problem + "; not built");
    return true;
}

float boxArea(Vec2 halfSize)
{
    const float w = PhysicsWorld::sizeToMetres(halfSize.x), h = PhysicsWorld::sizeToMetres(halfSize.y);
    // A side of zero or less gives 0, which shapeProblem treats as no area. For example, a half
    // size of 50 x 25 px is 0.5 x 0.25 m, so the area is 4 * 0.5 * 0.25 = 0.5 m^2.
    return (w > 0.0f && h > 0.0f) ? 4.0f * w * h : 0.0f;
}

float discArea(float radius)
{
    const float r = PhysicsWorld::sizeToMetres(radius);
    // For example, a radius of 50 px is 0.5 m, so the area is pi * 0.25, about 0.785 m^2.
    return r > 0.0f ? b2_pi * r * r : 0.0f;
}

// px from the centre to the farthest corner, whatever the angle.
float boxReach(Vec2 halfSize) { return std::hypot(halfSize.x, halfSize.y); }

// Why Box2D cannot take a body of this bounding radius (px) and area (m^2), with the text of its
// ERROR line; shapeProblem's order: no area or place first, then the world range, then the
// material of a moving body.
PhysicsWorld::Refusal bodyProblem(Vec2 centre, float reach, float angle, float areaM2, bool moving, float density,
                                  float friction, std::string* problem)
{
    std::string why = PhysicsLimits::shapeProblem(centre, reach, angle, areaM2);
    PhysicsWorld::Refusal refusal = PhysicsWorld::Refusal::None;
    if (!why.empty()) {
        // shapeProblem has refused the shape. If the shape still has area and a finite place, the
        // world range is what it broke; otherwise it has no area or place.
        refusal = PhysicsLimits::hasPlace(centre, angle, areaM2) ? PhysicsWorld::Refusal::BeyondRange
                                                                 : PhysicsWorld::Refusal::NoArea;
    } else if (moving) {
        // Material is checked only once the shape passes, and only for moving bodies, so static
        // bodies ignore density and friction.
        why = PhysicsLimits::materialProblem(density, friction);
        if (!why.empty())
            refusal = PhysicsWorld::Refusal::Material;
    }
    // boxRefusal and discRefusal pass nullptr because they only need the reason.
    if (problem)
        *problem = why;
    return refusal;
}

} // namespace

PhysicsWorld::Refusal PhysicsWorld::boxRefusal(Vec2 centre, Vec2 halfSize, float angle, bool moving, float density,
                                               float friction)
{
    return bodyProblem(centre, boxReach(halfSize), angle, boxArea(halfSize), moving, density, friction, nullptr);
}

PhysicsWorld::Refusal PhysicsWorld::discRefusal(Vec2 centre, float radius, float angle, bool moving, float density,
                                                float friction)
{
    return bodyProblem(centre, radius, angle, discArea(radius), moving, density, friction, nullptr);
}

bool PhysicsWorld::bodyRefused(const char* kind, const std::string& key, Refusal why, std::string problem,
                               float movingWidth, BodiesLeftOut& leftOut)
{
    // A Box2D problem takes precedence. Only when there is none are the level's limits asked, and
    // their answer overwrites both why and problem.
    if (why == Refusal::None)
        problem = bodyLimitProblem(why, movingWidth);
    if (!refused(kind, key, problem))
        return false;
    leftOut.add(why);
    return true;
}

Square* PhysicsWorld::createDynamicSquare(Vec2 centre, Vec2 halfSize, float angle, bool fixedRotation,
                                          const std::string& key, float density, float friction)
{
    // The old record is removed before the limit check, so a remade key does not count against
    // maxBodies. If the new body is then refused, the key holds nothing.
    if (squares.contains(key)) {
        remade("Square", key);
        destroySquare(key);
    }
    std::string problem;
    const Refusal why =
        bodyProblem(centre, boxReach(halfSize), angle, boxArea(halfSize), true, density, friction, &problem);
    // The box's width in px counts against the moving-width limit.
    if (bodyRefused("Square", key, why, problem, PhysicsLimits::boxWidth(halfSize), squaresLeftOut))
        return nullptr;
    b2Body* body = createBody(*world, b2_dynamicBody, positionToMetres(centre), angle, fixedRotation);
    auto square = makeSquare(renderContext, body, halfSize);
    b2PolygonShape box;
    // SetAsBox takes half extents in metres, which makeSquare has already converted.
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
    std::string problem;
    const Refusal why = bodyProblem(centre, boxReach(halfSize), angle, boxArea(halfSize), false, 0.0f, 0.0f, &problem);
    if (bodyRefused("Square", key, why, problem, 0.0f, squaresLeftOut))
        return nullptr;
    b2Body* body = createBody(*world, b2_staticBody, positionToMetres(centre), angle, false);
    auto square = makeSquare(renderContext, body, halfSize);
    b2PolygonShape box;
    box.SetAsBox(square->halfWidth, square->halfHeight);
    // Density 0 suits a static body, and the fixture keeps Box2D's default friction and filter.
    square->fixture = square->body->CreateFixture(&box, 0.0f);
    return squares.insert(key, std::move(square));
}

bool PhysicsWorld::hasSquare(const std::string& key) const { return squares.contains(key); }

Square* PhysicsWorld::getSquare(const std::string& key)
{
    Square* square = squares.find(key);
    // notFound never returns, so the return is reached only with a record.
    if (!square)
        notFound("Square", key);
    return square;
}

Square* PhysicsWorld::findSquare(const std::string& key) const { return squares.find(key); }

void PhysicsWorld::destroySquare(const std::string& key)
{
    // take finds nothing for an absent key, so destroying an absent key only logs an INFO line.
    if (!squares.take(key))
        notFoundToDestroy("Square", key);
}

void PhysicsWorld::clearSquares()
{
    squares.clear();
    // Resetting the counts keeps squaresLeftOut counting only since this clear.
    squaresLeftOut = BodiesLeftOut();
}

// ---- Discs ----

namespace {

// The record of a disc around body, which it takes over.
std::unique_ptr<Circle> makeCircle(RenderContext* rc, b2Body* body, float radius)
{
    auto circle = std::make_unique<Circle>();
    circle->radius = PhysicsWorld::sizeToMetres(radius);
    circle->renderContext = rc;
    circle->body = body;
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
    std::string problem;
    // The radius serves as the reach because a disc's extent does not depend on its angle.
    const Refusal why = bodyProblem(centre, radius, angle, discArea(radius), true, density, friction, &problem);
    // The disc's width in px counts against the moving-width limit.
    if (bodyRefused("Circle", key, why, problem, PhysicsLimits::discWidth(radius), circlesLeftOut))
        return nullptr;
    b2Body* body = createBody(*world, b2_dynamicBody, positionToMetres(centre), angle, fixedRotation);
    auto circle = makeCircle(renderContext, body, radius);
    b2CircleShape disc;
    // m_radius is set from the record so that the fixture and the drawing use the same size in
    // metres.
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
    std::string problem;
    const Refusal why = bodyProblem(centre, radius, angle, discArea(radius), false, 0.0f, 0.0f, &problem);
    if (bodyRefused("Circle", key, why, problem, 0.0f, circlesLeftOut))
        return nullptr;
    b2Body* body = createBody(*world, b2_staticBody, positionToMetres(centre), angle, false);
    auto circle = makeCircle(renderContext, body, radius);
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

void PhysicsWorld::clearCircles()
{
    circles.clear();
    // Resetting the counts keeps circlesLeftOut counting only since this clear.
    circlesLeftOut = BodiesLeftOut();
}

// ---- Capsules ----

Capsule* PhysicsWorld::createCapsule(Vec2 centre, Vec2 halfSize, const std::string& key)
{
    if (capsules.contains(key)) {
        remade("Capsule", key);
        destroyCapsule(key);
    }
    // Capsules are checked only for shape and range, at angle 0. They have no material check, no
    // level limits and no left-out count.
    if (refused("Capsule", key, PhysicsLimits::shapeProblem(centre, boxReach(halfSize), 0.0f, boxArea(halfSize))))
        return nullptr;
    auto capsule = std::make_unique<Capsule>();
    const float hw = sizeToMetres(halfSize.x);
    const float hh = sizeToMetres(halfSize.y);
    capsule->halfWidth = hw;
    capsule->halfHeight = hh;
    capsule->renderContext = renderContext;
    // Fixed rotation keeps the capsule upright, which is why the angle is always 0.
    capsule->body = createBody(*world, b2_dynamicBody, positionToMetres(centre), 0.0f, true);

    b2PolygonShape box;
    // The middle box has half extents hw by hh / 2. The two circles of radius hw sit at y = ±(hh -
    // hw), so their outer edges reach exactly ±hh. For example, with hw = 0.2 and hh = 0.5 the box
    // spans ±0.25 and the circles span 0.1 to 0.5 on each side, so the parts overlap.
    box.SetAsBox(hw, hh * 0.5f);
    // Each of the three fixtures gets the same density 1 and friction 0.2, regardless of what the
    // caller wants.
    capsule->boxFixture = dynamicFixture(capsule->body, box, 1.0f, 0.2f);
    b2CircleShape upper;
    upper.m_radius = hw;
    // With y pointing down, a negative offset places this circle above the centre on screen.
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

// Capsules have no left-out counts, so clearing them only empties the store.
void PhysicsWorld::clearCapsules() { capsules.clear(); }

} // namespace QM
