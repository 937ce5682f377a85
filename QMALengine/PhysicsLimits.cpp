/*
 * Checks positions, sizes and materials against what Box2D can build. Each check answers with an
 * empty string or the reason it refuses. `shown` formats the numbers in those reasons the same way
 * in every locale.
 */
#include "QMALengine/PhysicsLimits.h"

#include <cmath>
#include <cstdio>

#include <locale.h>

namespace QM {

namespace {

// Areas at or below this are refused by `hasPlace`.
constexpr float boxEpsilon = 1.1920929e-7f; // m^2: Box2D's b2_epsilon, the least area it builds

// NaN and infinities fail here, as do values outside the closed range.
bool within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

} // namespace

std::string PhysicsLimits::shown(float value)
{
    // The C locale is made once. `uselocale` switches only the calling thread and is restored
    // right after formatting.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char buffer[32];
    const locale_t previous = uselocale(cLocale);
    // `%g` keeps 6 significant digits, so `worldRange` prints as "1e+06".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    uselocale(previous);
    return buffer;
}

// A box of half size (30, 40) has a 50 px half diagonal, so it counts 100 px.
float PhysicsLimits::boxWidth(Vec2 halfSize) { return 2.0f * std::hypot(halfSize.x, halfSize.y); }

bool PhysicsLimits::isInRange(Vec2 point)
{
    return within(point.x, -worldRange, worldRange) && within(point.y, -worldRange, worldRange);
}

bool PhysicsLimits::hasPlace(Vec2 centre, float angle, float areaM2)
{
    // A NaN area fails the comparison and is refused.
    return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(angle) && areaM2 > boxEpsilon;
}

std::string PhysicsLimits::shapeProblem(Vec2 centre, float boundingRadius, float angle, float areaM2)
{
    if (!hasPlace(centre, angle, areaM2))
        return "has no area or no place";
    // Every corner stays inside the range whatever the angle.
    const float reach = worldRange - boundingRadius;
    // Reach is the range less the radius: a radius of 100 allows centres within +-999,900. A
    // radius above the range, or a NaN one, fails the first test.
    if (!(boundingRadius <= worldRange) || !within(centre.x, -reach, reach) || !within(centre.y, -reach, reach))
        return "reaches beyond the world range of +-" + shown(worldRange) + " px";
    return "";
}

std::string PhysicsLimits::materialProblem(float density, float friction)
{
    if (!within(density, 0.0f, maxDensity))
        return "has density " + shown(density) + " outside 0 to " + shown(maxDensity);
    if (!within(friction, 0.0f, maxFriction))
        return "has friction " + shown(friction) + " outside 0 to " + shown(maxFriction);
    return "";
}

std::string PhysicsLimits::segmentProblem(Vec2 p, Vec2 q)
{
    if (!isInRange(p) || !isInRange(q))
        return "reaches beyond the world range of +-" + shown(worldRange) + " px";
    // In double: the difference of two floats in range is exact there.
    const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    // From (0, 0) to (0.3, 0.3) the length is about 0.42 px, below 0.5, so the segment is refused.
    if (std::sqrt(dx * dx + dy * dy) < minSegmentLength)
        return "is shorter than " + shown(minSegmentLength) + " px";
    return "";
}

} // namespace QM
