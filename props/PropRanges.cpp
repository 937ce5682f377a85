#include "props/PropRanges.h"

#include <cmath>

#include "QMALengine/PhysicsLimits.h"

namespace {

using QM::PhysicsLimits;

constexpr float pi = 3.14159265f;
constexpr float metresPerPx = 0.01f;

bool within(float v, float high) { return std::isfinite(v) && v >= 0.0f && v <= high; }

// The bounds are whole numbers of px or kg/m^2: "1000000", never "1e+06".
std::string whole(float value) { return std::to_string(std::lround(value)); }

} // namespace

bool PropRanges::placeBuilds(const QM::Rect& rect, bool round)
{
    // As the module hands its bodies over: the centre of the rectangle, half its size.
    const QM::Vec2 centre(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
    const float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    if (round) {
        const float r = hw * metresPerPx;
        return PhysicsLimits::shapeProblem(centre, hw, 0.0f, pi * r * r).empty();
    }
    const float area = 4.0f * (hw * metresPerPx) * (hh * metresPerPx);
    return PhysicsLimits::shapeProblem(centre, std::hypot(hw, hh), 0.0f, area).empty();
}

float PropRanges::movingWidth(const QM::Rect& rect, bool round)
{
    return round ? PhysicsLimits::discWidth(rect.w * 0.5f)
                 : PhysicsLimits::boxWidth(QM::Vec2(rect.w * 0.5f, rect.h * 0.5f));
}

bool PropRanges::densityBuilds(float density) { return within(density, PhysicsLimits::maxDensity); }

bool PropRanges::frictionBuilds(float friction) { return within(friction, PhysicsLimits::maxFriction); }

std::string PropRanges::positionNotice()
{
    return "Position: the whole body within +-" + whole(PhysicsLimits::worldRange) + " px";
}

std::string PropRanges::sizeNotice()
{
    return "Size: the whole body within +-" + whole(PhysicsLimits::worldRange) + " px";
}

std::string PropRanges::densityNotice() { return "Density: 0 to " + whole(PhysicsLimits::maxDensity); }

std::string PropRanges::frictionNotice() { return "Friction: 0 to " + whole(PhysicsLimits::maxFriction); }

std::string PropRanges::movingWidthNotice()
{
    return "Moving boxes and discs: " + whole(PhysicsLimits::maxMovingWidth) + " px wide in all at most";
}
