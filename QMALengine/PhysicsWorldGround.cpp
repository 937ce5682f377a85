#include "QMALengine/PhysicsWorld.h"

// Ground lines: static two-sided segments, refused where Box2D cannot take them (PhysicsLimits).

#include <algorithm>

#include "QMALengine/Log.h"
#include "QMALengine/PhysicsLimits.h"

namespace QM {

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

} // namespace QM
