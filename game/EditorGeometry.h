#pragma once

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

// Geometry the object editors share: world px, y down, angles in rad.
namespace editor {

// How far apart a and b are.
float distance(QM::Vec2 a, QM::Vec2 b);

// The direction from a to b: 0 along +x, pi/2 straight down, -pi/2 straight up, pi to the left
// (also for b level with a on its left). a == b gives pi/2.
float angleTo(QM::Vec2 a, QM::Vec2 b);

// Whether rect, turned by angle about its centre, meets other (not turned); (x, y) of both is the
// top-left corner. The turned rectangle is taken by its axis-aligned bounds, so a point just off a
// corner of it still counts; touching edges meet; a NaN anywhere gives false.
bool rectsOverlapRotated(const QM::Rect& rect, const QM::Rect& other, float angle);

// Whether the mouse at (mx, my), design units, is off the editing area {0, panel.y, panel.x,
// panel.h} (over the top bar or the side panel): the 1 x 1 square at the mouse that touches the
// area counts as inside.
bool isOverPanel(float mx, float my, const QM::Rect& panel);

} // namespace editor
