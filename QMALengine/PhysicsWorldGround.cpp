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
    groundGrid.add(p, q);
    segment->grid = &groundGrid;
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
    // Points the level's limits still take; a line needs two of them.
    const std::size_t room = static_cast<std::size_t>(std::max(0, PhysicsLimits::maxGroundPoints - groundPointCount()));
    auto surface = std::make_unique<Surface>();
    surface->renderContext = renderContext;
    // A point whose segment Box2D cannot take, or the limits refuse, is dropped: the line goes on
    // from the point before it.
    std::size_t kept = 0;
    Vec2 last;
    std::size_t skipped = 0, pastLimit = 0;
    // Points Box2D could not take that follow no point the limits cut.
    int unbuildable = 0;
    bool cut = false;
    std::string firstSkipped, firstPastLimit;
    for (const Vec2& point : points) {
        std::string problem;
        bool limit = false;
        if (kept == 0) {
            if (!PhysicsLimits::isInRange(point)) {
                problem = "point " + pointText(point) + " reaches beyond the world range of +-" +
                          PhysicsLimits::shown(PhysicsLimits::worldRange) + " px";
            } else if (room < 2) {
                problem = "point " + pointText(point) + " is past the limit of " +
                          std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level";
                limit = true;
            }
        } else if (std::string why = PhysicsLimits::segmentProblem(last, point); !why.empty()) {
            problem = segmentText(last, point) + " " + why;
        } else if (kept >= room) {
            problem = segmentText(last, point) + " is past the limit of " +
                      std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level";
            limit = true;
        } else if (std::string full = groundGrid.problem(last, point); !full.empty()) {
            problem = segmentText(last, point) + " " + full;
            limit = true;
        }
        if (problem.empty()) {
            if (kept > 0)
                surface->segments.push_back(makeSegment(last, point));
            last = point;
            ++kept;
            cut = false;
        } else if (limit) {
            if (pastLimit++ == 0)
                firstPastLimit = problem;
            cut = true;
        } else {
            if (skipped++ == 0)
                firstSkipped = problem;
            // After a point the limits cut, the next one often repeats the line's end: lost to
            // the cut all the same.
            if (!cut)
                ++unbuildable;
        }
    }
    if (skipped > 0)
        logError(name + ": " + std::to_string(skipped) + " of " + std::to_string(points.size()) +
                 " points skipped (the first: " + firstSkipped + ")");
    if (pastLimit > 0)
        logError(name + ": " + std::to_string(pastLimit) + " points past the level limits skipped (the first: " +
                 firstPastLimit + ")");
    // What the line lost, as the person is told: a lone start left without its segment goes with
    // the limits once they cut into the line, else with the points Box2D could not take.
    const std::size_t built = surface->segments.empty() ? 0 : surface->segments.size() + 1;
    const int lost = static_cast<int>(points.size() - built);
    if (pastLimit == 0)
        unbuildable = lost;
    groundLeftOut.unbuildable += unbuildable;
    groundLeftOut.pastLimit += lost - unbuildable;
    if (surface->segments.empty()) {
        logError(name + " has no segment left; not built");
        return nullptr;
    }
    return surfaces.insert(key, std::move(surface));
}

std::string PhysicsWorld::groundLimitProblem(Vec2 p, Vec2 q, int newPoints) const
{
    if (groundPointCount() + newPoints > PhysicsLimits::maxGroundPoints)
        return "is past the limit of " + std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level";
    return groundGrid.problem(p, q);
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

bool PhysicsWorld::addSurfacePoint(const std::string& key, Vec2 point) { return growSurface(key, point, false); }

bool PhysicsWorld::addSurfacePointAtStart(const std::string& key, Vec2 point) { return growSurface(key, point, true); }

bool PhysicsWorld::growSurface(const std::string& key, Vec2 point, bool atStart)
{
    Surface& surface = surfaceOrFatal(key);
    const Segment& first = *surface.segments.front();
    const Segment& last = *surface.segments.back();
    // The new segment keeps the line's direction: from the new point to the start, or from the
    // end to the new point.
    const Vec2 p = atStart ? point : Vec2(last.x2, last.y2);
    const Vec2 q = atStart ? Vec2(first.x1, first.y1) : point;
    std::string problem = PhysicsLimits::segmentProblem(p, q);
    if (problem.empty())
        problem = groundLimitProblem(p, q);
    if (!problem.empty()) {
        logError("Ground line \"" + key + "\": " + segmentText(p, q) + " " + problem + "; skipped");
        return false;
    }
    if (atStart)
        surface.segments.insert(surface.segments.begin(), makeSegment(p, q));
    else
        surface.segments.push_back(makeSegment(p, q));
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
    groundLeftOut = GroundLeftOut();
}

} // namespace QM
