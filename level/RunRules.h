#pragma once

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

// Small rules of a run shared by the level objects, free of any window or store.
namespace run {

// Updates per second of play (QM::secondsToTicks turns the level file's delays into counts of them).
constexpr float ticksPerSecond = 60.0f;

// The unit vector from a to b; the zero vector when the two coincide or the length is not finite.
QM::Vec2 unitTowards(QM::Vec2 a, QM::Vec2 b);

// The direction from a to b in rad from +x, y down, in [-pi, pi]: the arc cosine of the x part of
// the unit vector, negative when b lies above a. Coinciding points give pi / 2 (the zero vector's
// arc cosine); a result that is not a number gives 0.
float angleTo(QM::Vec2 a, QM::Vec2 b);

// Whether two rectangles given by their top-left corners overlap; touching edges count. False when
// a value is not a number.
bool rectsTouch(const QM::Rect& a, const QM::Rect& b);

} // namespace run
