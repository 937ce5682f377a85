/*
 * Implements the run's small geometry rules: unitTowards normalises the difference vector, angleTo
 * gets a signed angle from its x part alone, and rectsTouch compares centre distances with summed
 * half sizes.
 */
#include "level/RunRules.h"

#include <cmath>

namespace run {

QM::Vec2 unitTowards(QM::Vec2 a, QM::Vec2 b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Catches zero, NaN and infinite lengths alike.
    if (!(length > 0.0f) || !std::isfinite(length))
        return QM::Vec2(0.0f, 0.0f);
    return QM::Vec2(dx / length, dy / length);
}

float angleTo(QM::Vec2 a, QM::Vec2 b)
{
    const QM::Vec2 d = unitTowards(a, b);
    float angle = std::acos(d.x);
    if (std::isnan(angle))
        angle = 0.0f;
    if (b.y - a.y < 0.0f)
        angle = -angle;
    return angle;
}

bool rectsTouch(const QM::Rect& a, const QM::Rect& b)
{
    return std::fabs((a.x + a.w / 2.0f) - (b.x + b.w / 2.0f)) <= a.w / 2.0f + b.w / 2.0f &&
           std::fabs((a.y + a.h / 2.0f) - (b.y + b.h / 2.0f)) <= a.h / 2.0f + b.h / 2.0f;
}

} // namespace run
