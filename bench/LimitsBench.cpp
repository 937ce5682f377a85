#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "BenchGame.h"
#include "BenchLevel.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"

// The worst a level file can ask of the physics within the level limits (PhysicsLimits), played by
// the real game: the figures those limits are set from. The budget is 8 ms per tick (half of a
// 60 Hz frame, the rest for drawing) and 0.5 s from the start of the level to its first tick
// done. Counters: start_s (level load and first tick), median_ms and max_ms of the 300 ticks
// after it, the same in this thread's CPU time (cpu_*), and what was built. For figures pin the
// program to one core (taskset -c) and repeat (--benchmark_repetitions).

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// CPU time of this thread, s: on a busy machine a truer figure of the work than the clock.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double maxOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// A floor 2000 px wide, walled, and the player with every box and disc (40 x 40 px, half of each)
// in one spot on its middle, so that at first every body overlaps every other: the boxes push
// apart and settle in one pile, the discs roll off it along the floor and back from the walls.
// groundPoints >= 4: the rest beyond the walled floor's four go back and forth along the floor,
// every segment lying on all the others, so that whatever rests or rolls there touches them all.
LevelContents worstCase(int bodies, int groundPoints)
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
    SurfaceItem floor;
    for (int i = 4; i < groundPoints; ++i)
        floor.points.emplace_back(i % 2 ? 1000.0f : -1000.0f, 1000.0f);
    if (floor.points.size() >= 2)
        c.surfaces.push_back(floor);
    c.surfaceCount = static_cast<int>(c.surfaces.size());
    const QM::Vec2 spot(-20.0f, 940.0f);
    for (int i = 0; i < bodies; ++i) {
        if (i % 2)
            c.circles.push_back(BenchLevel::disc(spot, true));
        else
            c.boxes.push_back(BenchLevel::box(spot, true));
    }
    return c;
}

void playWorstCase(benchmark::State& state, int bodies, int groundPoints)
{
    if (!BenchLevel::inSourceFolder(state))
        return;
    BenchGame game;
    TempLevel level(worstCase(bodies, groundPoints));
    const Clock::time_point start = Clock::now();
    const double startCpu = threadCpuSeconds();
    game.play(level.path);
    game.tick();
    state.counters["start_s"] = secondsSince(start);
    state.counters["start_cpu_s"] = threadCpuSeconds() - startCpu;
    std::vector<double> ticks, cpu;
    for (auto _ : state) {
        const Clock::time_point tickStart = Clock::now();
        const double tickCpu = threadCpuSeconds();
        game.tick();
        cpu.push_back((threadCpuSeconds() - tickCpu) * 1000.0);
        const double seconds = secondsSince(tickStart);
        state.SetIterationTime(seconds);
        ticks.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = BenchLevel::median(ticks);
    state.counters["max_ms"] = maxOf(ticks);
    state.counters["cpu_median_ms"] = BenchLevel::median(cpu);
    state.counters["cpu_max_ms"] = maxOf(cpu);
    state.counters["ticks"] = static_cast<double>(ticks.size());
    state.counters["bodies"] = game.physics->bodyCount();
    state.counters["ground_points"] = game.physics->groundPointCount();
    game.leaveLevel();
}

// Boxes and discs in one spot on a plain walled floor (four ground points): at the limit and at
// half of it. To measure past the limit, raise PhysicsLimits::maxBodies and add the counts here.
void BM_WorstCaseBodies(benchmark::State& state) { playWorstCase(state, static_cast<int>(state.range(0)), 4); }
BENCHMARK(BM_WorstCaseBodies)
    ->Arg(QM::PhysicsLimits::maxBodies / 2)
    ->Arg(QM::PhysicsLimits::maxBodies)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every ground point a level may hold (and half of them) on one floor, with as many boxes and
// discs as it may hold and the player in one spot on it.
void BM_WorstCaseGround(benchmark::State& state)
{
    playWorstCase(state, QM::PhysicsLimits::maxBodies, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_WorstCaseGround)
    ->Arg(QM::PhysicsLimits::maxGroundPoints / 2)
    ->Arg(QM::PhysicsLimits::maxGroundPoints)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
