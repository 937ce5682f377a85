#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BenchLevel.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/PhysicsLimits.h"
#include "level/LevelLimits.h"

// The worst the moving-width bound and the ground grid allow together, played by the real game
// (budget and counters as in LimitsBench.cpp). A moving body touches every ground segment under
// it, so the cost per tick is the segments under all moving bodies: ground piled as densely as
// the grid takes (maxPerCell segments in every 512 px cell), as far as the level's ground points
// reach, and the moving bodies side by side over it, as wide in all as the bound lets them be.
// Frictionless on a slope, the bodies slide the whole time and never fall asleep; with friction
// on level ground they come to rest (what a level of plain crates and platforms does).

namespace {

constexpr float cell = QM::GroundGrid::cellSize;

// The ground's line: y = 1000 px at x = 0, falling by slope px per px to the right.
struct Ground {
    float slope;
    float y(float x) const { return 1000.0f + x * slope; }
    QM::Vec2 at(float x) const { return QM::Vec2(x, y(x)); }
};

// px per px: the slope sliding bodies go down (1 in 10: about 1 m/s^2 without friction, so that
// after 300 ticks they have slid some 1,250 px and are still on the pile).
constexpr float slidingSlope = 0.1f;

// perCell segments on one line in each of the cell columns from x = 0 (a line back and forth
// between 1 px inside the column's sides), as many columns as the points left allow; a wall and a
// run-in on the left, a run-out and a wall on the right, in cells of their own.
void addPiledGround(LevelContents& c, const Ground& ground, int perCell)
{
    SurfaceItem left;
    left.points = {QM::Vec2(-1000.0f, ground.y(-1000.0f) - 3000.0f), ground.at(-1000.0f), ground.at(-1.0f)};
    c.surfaces.push_back(left);
    const int pointsLeft = QM::PhysicsLimits::maxGroundPoints - 3 - 3;
    const int columns = pointsLeft / (perCell + 1);
    for (int column = 0; column < columns; ++column) {
        const float x0 = static_cast<float>(column) * cell + 1.0f, x1 = static_cast<float>(column + 1) * cell - 1.0f;
        SurfaceItem pile;
        for (int i = 0; i <= perCell; ++i)
            pile.points.push_back(ground.at(i % 2 ? x1 : x0));
        c.surfaces.push_back(pile);
    }
    const float end = static_cast<float>(columns) * cell;
    SurfaceItem right;
    right.points = {ground.at(end + 1.0f), ground.at(end + 40000.0f),
                    QM::Vec2(end + 40000.0f, ground.y(end + 40000.0f) - 3000.0f)};
    c.surfaces.push_back(right);
    c.surfaceCount = static_cast<int>(c.surfaces.size());
}

// bodies flat boxes (platforms 25 times as long as high, at least 10 px high), past the level's
// bound on boxes discs, whose bounding diameters add up to a hair under totalWidth px, side by
// side from x = 2 px with 2 px between, a pixel above the ground: sliding, frictionless down the
// slope, or coming to rest (friction 0.5, level ground). The player on the run-in.
LevelContents wideBodies(int bodies, int perCell, float totalWidth, bool sliding)
{
    const Ground ground{sliding ? slidingSlope : 0.0f};
    LevelContents c;
    c.player.centre = QM::Vec2(-600.0f, ground.y(-600.0f) - 100.0f);
    c.cameraArea.area = QM::Rect(-2000.0f, -6000.0f, 200000.0f, 40000.0f);
    c.fallEdge.y = 30000.0f;
    c.gate.centre = QM::Vec2(150000.0f, -5000.0f);
    addPiledGround(c, ground, perCell);
    // A hair under the share, so that rounding never refuses the last one.
    const float width = totalWidth / static_cast<float>(bodies) * 0.999f;
    // A box's width is its diagonal: length^2 (1 + 1/625) = width^2.
    const float length = width / std::sqrt(1.0f + 1.0f / 625.0f);
    const float height = std::max(10.0f, length / 25.0f);
    float x = 2.0f;
    const float angle = std::atan(ground.slope);
    for (int i = 0; i < bodies; ++i) {
        const bool disc = i >= LevelLimits::maxBoxes;
        const float along = disc ? width : length, across = disc ? width : height;
        const float mid = x + along / 2.0f;
        // Turned to the slope, its bottom a pixel above the ground.
        const QM::Vec2 centre(mid + std::sin(angle) * (across / 2.0f + 1.0f),
                              ground.y(mid) - std::cos(angle) * (across / 2.0f + 1.0f));
        PropItem p;
        p.path = disc ? "Editor/Circles/Vokra/level1circle.png" : "Editor/Boxes/Vokra/block1.png";
        p.isDynamic = true;
        p.rect = QM::Rect(centre.x - along / 2.0f, centre.y - across / 2.0f, along, across);
        p.angle = angle;
        p.density = 1.0f;
        p.friction = sliding ? 0.0f : 0.5f;
        p.delay = -1.0f;
        if (disc)
            c.circles.push_back(CircleItem{p});
        else
            c.boxes.push_back(BoxItem{p});
        x += along + 2.0f;
    }
    return c;
}

// Arguments: moving bodies, ground segments piled per cell, their width in all (px), sliding (1)
// or coming to rest (0).
void BM_WorstCaseWideBodies(benchmark::State& state)
{
    BenchLevel::playLevel(state, wideBodies(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                            static_cast<float>(state.range(2)), state.range(3) == 1));
}
constexpr long widthBound = static_cast<long>(QM::PhysicsLimits::maxMovingWidth);
BENCHMARK(BM_WorstCaseWideBodies)
    ->Args({8, QM::GroundGrid::maxPerCell, widthBound, 1})
    ->Args({64, QM::GroundGrid::maxPerCell, widthBound, 1})
    ->Args({QM::PhysicsLimits::maxBodies, QM::GroundGrid::maxPerCell, widthBound, 1})
    ->Args({8, QM::GroundGrid::maxPerCell, widthBound, 0})
    ->Args({QM::PhysicsLimits::maxBodies, QM::GroundGrid::maxPerCell, widthBound, 0})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
