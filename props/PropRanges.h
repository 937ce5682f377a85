#pragma once

#include <string>

#include "QMALengine/Rect.h"

// What the Boxes and Circles panels let a level maker give an object: only what the physics world
// builds (QM::PhysicsLimits), so that no edit is kept that play then leaves out. Each refusal has
// a notice for the tab, in whole numbers.
class PropRanges {
public:
    // rect as the editor keeps it (top-left and size, world px); a disc's radius is half its width.
    // The physics world builds the body whatever its angle: every part within the world range.
    static bool placeBuilds(const QM::Rect& rect, bool round);
    // px this object counts toward QM::PhysicsLimits::maxMovingWidth while it moves.
    static float movingWidth(const QM::Rect& rect, bool round);
    // A moving body's density (kg/m^2) and friction.
    static bool densityBuilds(float density);
    static bool frictionBuilds(float friction);

    static std::string positionNotice();
    static std::string sizeNotice();
    static std::string densityNotice();
    static std::string frictionNotice();
    static std::string movingWidthNotice();
};
