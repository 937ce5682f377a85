#include "props/PropRanges.h"

#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "level/LevelLimits.h"

namespace {

using QM::PhysicsLimits;
using LevelLimits::whole;

} // namespace

bool PropRanges::placeBuilds(const QM::Rect& rect, bool round)
{
    // As the module hands its bodies over: the centre of the rectangle, half its size. The shape
    // alone decides; a moving body's material is checked apart.
    const QM::Vec2 centre(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
    const QM::Vec2 half(rect.w * 0.5f, rect.h * 0.5f);
    const QM::PhysicsWorld::Refusal why = round ? QM::PhysicsWorld::discRefusal(centre, half.x, 0.0f, false, 0.0f, 0.0f)
                                                : QM::PhysicsWorld::boxRefusal(centre, half, 0.0f, false, 0.0f, 0.0f);
    return why == QM::PhysicsWorld::Refusal::None;
}

float PropRanges::movingWidth(const QM::Rect& rect, bool round)
{
    return round ? PhysicsLimits::discWidth(rect.w * 0.5f)
                 : PhysicsLimits::boxWidth(QM::Vec2(rect.w * 0.5f, rect.h * 0.5f));
}

// Each with the other at a value the physics takes, so that only the one asked about decides.
bool PropRanges::densityBuilds(float density) { return PhysicsLimits::materialProblem(density, 0.0f).empty(); }

bool PropRanges::frictionBuilds(float friction) { return PhysicsLimits::materialProblem(0.0f, friction).empty(); }

std::string PropRanges::positionNotice() { return LevelLimits::rangeNotice("Position"); }

std::string PropRanges::sizeNotice() { return LevelLimits::rangeNotice("Size"); }

std::string PropRanges::densityNotice() { return "Density: 0 to " + whole(PhysicsLimits::maxDensity); }

std::string PropRanges::frictionNotice() { return "Friction: 0 to " + whole(PhysicsLimits::maxFriction); }

std::string PropRanges::movingWidthNotice()
{
    return "Moving boxes and discs: " + whole(PhysicsLimits::maxMovingWidth) + " px wide in all at most";
}
