/*
 * Plain-float geometry helpers for the editors: point distance, the direction between two points,
 * a cheap overlap test of a turned rectangle against an upright one, and a mouse-over-panel test;
 * no state is shared.
 */
#include "game/EditorGeometry.h"

#include <algorithm>
#include <cmath>

namespace editor {

float distance(QM::Vec2 a, QM::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

float angleTo(QM::Vec2 a, QM::Vec2 b)
{
    const QM::Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    float nx = 0.0f;
    // A zero length leaves nx at 0, so a == b gives acos(0) = pi/2.
    if (length != 0.0f)
        nx = (1.0f / length) * d.x;
    float angle = std::acos(nx);
    // Rounding can push nx just past ±1, where acos gives NaN.
    if (std::isnan(angle))
        angle = 0.0f;
    // acos only covers 0 to pi, so the sign of the y step picks the half: b = (0, -5) from the
    // origin gives pi/2, then -pi/2.
    if (b.y - a.y < 0.0f)
        angle = -angle;
    return angle;
}

bool rectsOverlapRotated(const QM::Rect& rect, const QM::Rect& other, float angle)
{
    const QM::Vec2 cA(rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f);
    const QM::Vec2 cB(other.x + other.w / 2.0f, other.y + other.h / 2.0f);
    const float hw = rect.w / 2.0f;
    const float hh = rect.h / 2.0f;
    const float ohw = other.w / 2.0f;
    const float ohh = other.h / 2.0f;

    // Far apart: further than both half diagonals together.
    const QM::Vec2 between = cB - cA;
    const float distance = std::sqrt(between.x * between.x + between.y * between.y);
    // The negated <= makes a NaN in any size return false.
    if (!(distance <= std::sqrt(hw * hw + hh * hh) + std::sqrt(ohw * ohw + ohh * ohh)))
        return false;

    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The corners of rect turned about cA; their extremes give its axis-aligned bounds.
    const float xs[4] = {cA.x + (c * hw - s * hh), cA.x + (c * hw + s * hh), cA.x - (c * hw - s * hh),
                         cA.x - (c * hw + s * hh)};
    const float ys[4] = {cA.y + (s * hw + c * hh), cA.y + (s * hw - c * hh), cA.y - (s * hw + c * hh),
                         cA.y - (s * hw - c * hh)};
    const float left = *std::min_element(xs, xs + 4);
    const float right = *std::max_element(xs, xs + 4);
    const float top = *std::min_element(ys, ys + 4);
    const float bottom = *std::max_element(ys, ys + 4);

    const float boxCentreX = (left + right) / 2.0f;
    const float boxCentreY = (top + bottom) / 2.0f;
    return std::fabs(boxCentreX - cB.x) <= (right - left) / 2.0f + ohw &&
           std::fabs(boxCentreY - cB.y) <= (bottom - top) / 2.0f + ohh;
}

bool isOverPanel(float mx, float my, const QM::Rect& panel)
{
    // The area runs from x 0 to panel.x, so its centre is halfW; the 0.5 terms test the 1 x 1
    // square at (mx, my).
    const float halfW = panel.x * 0.5f;
    const float halfH = panel.h * 0.5f;
    return !(std::fabs(mx + 0.5f - halfW) <= halfW + 0.5f && std::fabs(my + 0.5f - (panel.y + halfH)) <= halfH + 0.5f);
}

} // namespace editor
