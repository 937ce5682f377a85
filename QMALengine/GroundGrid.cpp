#include "QMALengine/GroundGrid.h"

#include <cmath>

namespace QM {

namespace {

std::int64_t cellIndex(double v) { return static_cast<std::int64_t>(std::floor(v / GroundGrid::cellSize)); }

} // namespace

template <typename Visit>
void GroundGrid::forEachCell(Vec2 p, Vec2 q, Visit visit)
{
    // A walk over the cells in double precision (Amanatides and Woo): from p's cell, step into the
    // neighbour whose border the segment reaches first; on a corner step both ways, visiting the
    // two cells beside the corner as well, since a body resting there touches both.
    const double x0 = p.x, y0 = p.y, x1 = q.x, y1 = q.y;
    std::int64_t cx = cellIndex(x0), cy = cellIndex(y0);
    const std::int64_t ex = cellIndex(x1), ey = cellIndex(y1);
    const double dx = x1 - x0, dy = y1 - y0;
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const double c = cellSize;
    const double inf = INFINITY;
    double tx = sx == 0 ? inf : ((static_cast<double>(cx) + (sx > 0 ? 1 : 0)) * c - x0) / dx;
    double ty = sy == 0 ? inf : ((static_cast<double>(cy) + (sy > 0 ? 1 : 0)) * c - y0) / dy;
    const double stepX = sx == 0 ? inf : c / std::fabs(dx);
    const double stepY = sy == 0 ? inf : c / std::fabs(dy);
    visit(keyOf(cx, cy));
    // Never more steps than the cells between the two ends: rounding cannot make the walk run on.
    std::int64_t left = std::llabs(ex - cx) + std::llabs(ey - cy);
    while (left > 0 && (cx != ex || cy != ey)) {
        if (tx < ty) {
            cx += sx;
            tx += stepX;
            --left;
        } else if (ty < tx) {
            cy += sy;
            ty += stepY;
            --left;
        } else {
            visit(keyOf(cx + sx, cy));
            visit(keyOf(cx, cy + sy));
            cx += sx;
            cy += sy;
            tx += stepX;
            ty += stepY;
            left -= 2;
        }
        visit(keyOf(cx, cy));
    }
}

std::string GroundGrid::problem(Vec2 p, Vec2 q) const
{
    std::size_t cells = 0;
    bool full = false;
    forEachCell(p, q, [&](std::int64_t key) {
        ++cells;
        const auto found = counts.find(key);
        if (found != counts.end() && found->second >= maxPerCell)
            full = true;
    });
    if (full)
        return "is past the limit of " + std::to_string(maxPerCell) + " ground segments in one spot of " +
               std::to_string(static_cast<int>(cellSize)) + " x " + std::to_string(static_cast<int>(cellSize)) + " px";
    if (entries + cells > maxCellEntries)
        return "is past the limit of ground a level may hold";
    return {};
}

void GroundGrid::add(Vec2 p, Vec2 q)
{
    forEachCell(p, q, [&](std::int64_t key) {
        ++counts[key];
        ++entries;
    });
}

void GroundGrid::remove(Vec2 p, Vec2 q)
{
    forEachCell(p, q, [&](std::int64_t key) {
        const auto found = counts.find(key);
        if (found == counts.end())
            return;
        --entries;
        if (--found->second == 0)
            counts.erase(found);
    });
}

void GroundGrid::clear()
{
    counts.clear();
    entries = 0;
}

int GroundGrid::countAt(Vec2 point) const
{
    const auto found = counts.find(keyOf(cellIndex(point.x), cellIndex(point.y)));
    return found == counts.end() ? 0 : found->second;
}

} // namespace QM
