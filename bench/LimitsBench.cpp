#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "BenchLevel.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsLimits.h"
#include "../tests/LongLevel.h"
#include "level/LevelLimits.h"

// The worst a level file can ask of the physics within the level limits (PhysicsLimits), played by
// the real game: the figures those limits are set from. The budget is 8 ms per tick (half of a
// 60 Hz frame, the rest for drawing) and 0.5 s from the start of the level to its first tick
// done. Counters: start_s (level load and first tick), median_ms and max_ms of the 300 ticks
// after it, the same in this thread's CPU time (cpu_*), and what was built. For figures pin the
// program to one core (taskset -c) and repeat (--benchmark_repetitions).

namespace {

using BenchLevel::playLevel;

// The ground a level may pile under the bodies: beyond the walled floor, segments lie on the floor
// and on each other until the ground grid takes no more. Along: back and forth over the whole
// floor, every segment under every body. Per cell: back and forth within each 512 px cell under
// the floor, a cell's own segments under the bodies resting in it (and both cells' under one on
// a border).
enum class Pile { None, Along, PerCell };

// A floor 2000 px wide, walled, and the player with every box and disc (40 x 40 px, by turns)
// in one spot on its middle, so that at first every body overlaps every other: the boxes push
// apart and settle in one pile, the discs roll off it along the floor and back from the walls.
LevelContents worstCase(int bodies, Pile pile)
{
    LevelContents c;
    c.player.centre = QM::Vec2(0.0f, 900.0f);
    c.cameraArea.area = QM::Rect(-1500.0f, -2000.0f, 3000.0f, 3500.0f);
    c.fallEdge.y = 3000.0f;
    c.gate.centre = QM::Vec2(5000.0f, 825.0f);
    SurfaceItem walls;
    walls.points = {QM::Vec2(-1000.0f, -2000.0f), QM::Vec2(-1000.0f, 1000.0f), QM::Vec2(1000.0f, 1000.0f),
                    QM::Vec2(1000.0f, -2000.0f)};
    c.surfaces.push_back(walls);
    // Each cell under the floor (columns -2 to 1 of 512 px) already holds the floor and, at the
    // ends, a wall: these lines bring it to the grid's limit exactly, so nothing is refused.
    const int perCell = QM::GroundGrid::maxPerCell;
    if (pile == Pile::Along) {
        SurfaceItem floor;
        for (int i = 0; i < perCell - 2 + 1; ++i)
            floor.points.emplace_back(i % 2 ? 1000.0f : -1000.0f, 1000.0f);
        c.surfaces.push_back(floor);
    } else if (pile == Pile::PerCell) {
        for (int column = -2; column <= 1; ++column) {
            const float left = std::max(-999.0f, static_cast<float>(column) * 512.0f + 1.0f);
            const float right = std::min(999.0f, static_cast<float>(column + 1) * 512.0f - 1.0f);
            const int taken = column == -2 || column == 1 ? 2 : 1;
            SurfaceItem floor;
            for (int i = 0; i < perCell - taken + 1; ++i)
                floor.points.emplace_back(i % 2 ? right : left, 1000.0f);
            c.surfaces.push_back(floor);
        }
    }
    c.surfaceCount = static_cast<int>(c.surfaces.size());
    const QM::Vec2 spot(-20.0f, 940.0f);
    for (int i = 0; i < bodies; ++i) {
        // Boxes and discs by turns while both kinds have room, then the kind that has.
        const bool disc = (i % 2 && static_cast<int>(c.circles.size()) < LevelLimits::maxCircles) ||
                          static_cast<int>(c.boxes.size()) >= LevelLimits::maxBoxes;
        if (disc)
            c.circles.push_back(BenchLevel::disc(spot, true));
        else
            c.boxes.push_back(BenchLevel::box(spot, true));
    }
    return c;
}

// Every other kind at its bound on the same spot: cameras that all see and shoot the player,
// levers, NPCs, the dialog cards the player stands in (all open at once), backgrounds and lights.
void addEveryKind(LevelContents& c)
{
    const QM::Vec2 spot(-20.0f, 900.0f);
    for (int i = 0; i < LevelLimits::maxCameras; ++i) {
        EnemyItem e;
        e.position = QM::Vec2(spot.x + static_cast<float>(i % 10) * 10.0f, 300.0f);
        e.headAngle = 1.5f;
        e.sightRadius = 2000.0f;
        c.enemies.push_back(e);
    }
    for (int i = 0; i < LevelLimits::maxLevers; ++i) {
        LeverItem l;
        l.topLeft = spot;
        l.delay = -1.0f;
        c.levers.push_back(l);
    }
    for (int i = 0; i < LevelLimits::maxNPCs; ++i) {
        NPCItem n;
        n.topLeft = QM::Vec2(spot.x, spot.y - 100.0f);
        n.type = i % 4;
        c.npcs.push_back(n);
    }
    for (int i = 0; i < LevelLimits::maxDialogs; ++i) {
        DialogItem d;
        d.area = QM::Rect(-500.0f, 0.0f, 1000.0f, 1000.0f);
        d.titleSize = 12;
        d.textSize = 8;
        d.title = "CARD_" + std::to_string(i);
        d.text = "Every_card_opens_at_once.";
        d.delay = -1.0f;
        c.dialogs.push_back(d);
    }
    for (int i = 0; i < LevelLimits::maxBackgrounds; ++i) {
        BackgroundItem b;
        b.path = "Editor/Backgrounds/Vokra/level" + std::to_string(1 + i % 4) + "-" + std::to_string(1 + i % 2) + ".png";
        b.rect = QM::Rect(-960.0f, 0.0f, 1920.0f, 1080.0f);
        c.backgrounds.push_back(b);
    }
    for (int i = 0; i < QM::LightSystem::maxLights; ++i) {
        LightItem l;
        l.position = spot;
        l.colour = QM::Color(1.0f, 0.5f, 0.5f, 1.0f);
        l.intensity = 1000.0f;
        l.hardness = 1.0f;
        l.delayOn = 0.5f;
        l.delayOff = 0.5f;
        l.delaySpeed = 0.5f;
        l.delayFirstOn = true;
        c.lights.push_back(l);
    }
}

void playWorstCase(benchmark::State& state, int bodies, Pile pile) { playLevel(state, worstCase(bodies, pile)); }

// Boxes and discs in one spot on a plain walled floor (four ground points): at the limit and at
// half of it. To measure past the limit, raise PhysicsLimits::maxBodies and add the counts here.
void BM_WorstCaseBodies(benchmark::State& state) { playWorstCase(state, static_cast<int>(state.range(0)), Pile::None); }
BENCHMARK(BM_WorstCaseBodies)
    ->Arg(QM::PhysicsLimits::maxBodies / 2)
    ->Arg(QM::PhysicsLimits::maxBodies)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// As much ground as the grid takes under the floor's cells, along the floor (0) or cell by cell
// (1), with as many boxes and discs as a level may hold and the player in one spot on it.
void BM_WorstCaseGround(benchmark::State& state)
{
    playWorstCase(state, QM::PhysicsLimits::maxBodies, state.range(0) == 0 ? Pile::Along : Pile::PerCell);
}
BENCHMARK(BM_WorstCaseGround)->Arg(0)->Arg(1)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every kind at its bound at once, piled at the player's start on the worst ground; ticks only
// (0) or with a frame drawn after each (1).
void BM_WorstCaseEverything(benchmark::State& state)
{
    LevelContents c = worstCase(QM::PhysicsLimits::maxBodies, Pile::PerCell);
    addEveryKind(c);
    playLevel(state, c, state.range(0) == 1);
}
BENCHMARK(BM_WorstCaseEverything)->Arg(0)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
// Frames of a software renderer are slow: fewer of them.
BENCHMARK(BM_WorstCaseEverything)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The long level (tests/LongLevel.h): 150,000 px with every kind spread along it; frames drawn.
void BM_LongLevel(benchmark::State& state) { playLevel(state, long_level::contents(), true); }
BENCHMARK(BM_LongLevel)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

