#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "BenchGame.h"
#include "BenchLevel.h"
#include "QMALengine/PhysicsLimits.h"
#include "level/LevelLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "actors/Enemies.h"
#include "actors/Lights.h"
#include "props/Boxes.h"

// Benchmarks of the whole game in the benchmark program's window (1920 x 1080, or 1280 x 720 in
// vokra_bench_1280x720): drawing the menu, the editor and the shipped levels, one tick of a heavy
// level, and starting levels of many objects. They need a display: run under Xvfb. Frame and tick
// times are reported as medians (ms) in the counters; for figures give a longer
// --benchmark_min_time (6s draws about 300 frames of a level).

namespace {

using BenchLevel::box;
using BenchLevel::disc;
using BenchLevel::flatGround;
using BenchLevel::inSourceFolder;
using BenchLevel::median;
using Clock = std::chrono::steady_clock;

// CPU time of every thread of this process (the renderer's too), s.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}


EnemyItem camera(QM::Vec2 position)
{
    EnemyItem e;
    e.position = position;
    e.sightRadius = 3000.0f;
    return e;
}

// As many dynamic boxes and discs (40 x 40 px) as a level may hold in loose rows of 50, 260 px and
// more over the ground, so that they fall, land and stack; 100 lights along it and 20 cameras
// above the player that see it.
LevelContents heavyLevel()
{
    LevelContents c = flatGround();
    for (int i = 0; i < LevelLimits::maxBoxes + LevelLimits::maxCircles; ++i) {
        const QM::Vec2 at(100.0f + static_cast<float>(i % 50) * 60.0f, 700.0f - static_cast<float>(i / 50) * 80.0f);
        if (i < LevelLimits::maxBoxes)
            c.boxes.push_back(box(at, true));
        else
            c.circles.push_back(disc(at, true));
    }
    for (int i = 0; i < 100; ++i) {
        LightItem l;
        l.position = QM::Vec2(-900.0f + static_cast<float>(i) * 40.0f, 600.0f);
        l.colour = QM::Color(1.0f, 0.8f, 0.6f);
        l.intensity = 400.0f;
        l.hardness = 1.0f;
        l.delayOn = -1.0f;
        c.lights.push_back(l);
    }
    for (int i = 0; i < 20; ++i)
        c.enemies.push_back(camera(QM::Vec2(-950.0f + static_cast<float>(i) * 40.0f, 300.0f)));
    return c;
}

// The shipped pack's levels, in order.
const char* const shippedLevels[] = {
    "Resources/LevelPacks/Intake/level_1.txt", "Resources/LevelPacks/Intake/level_2.txt",
    "Resources/LevelPacks/Intake/level_3.txt", "Resources/LevelPacks/Intake/level_4.txt",
    "Resources/LevelPacks/Intake/level_5.txt",
};

// Frames drawn and shown, ticking once between frames (not timed) so that what moves is live.
// Counters: the median frame and the CPU of all threads per frame, ms.
void drawFrames(benchmark::State& state, BenchGame& game)
{
    for (int i = 0; i < 60; ++i)
        game.tick();
    game.frame();
    std::vector<double> frames;
    double cpu = 0.0;
    for (auto _ : state) {
        game.tick();
        const double cpuStart = processCpuSeconds();
        const Clock::time_point start = Clock::now();
        game.frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu += processCpuSeconds() - cpuStart;
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = median(frames);
    state.counters["cpu_ms"] = frames.empty() ? 0.0 : cpu * 1000.0 / static_cast<double>(frames.size());
}

// A level in play, started and run for a second before the frames.
void drawFrames(benchmark::State& state, const std::string& path)
{
    BenchGame game;
    game.play(path);
    drawFrames(state, game);
    game.leaveLevel();
}

// The main menu as it shows after start-up, the pointer off its buttons.
void BM_DrawMenuFrame(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    BenchGame game;
    drawFrames(state, game);
}
BENCHMARK(BM_DrawMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The editor as the main menu's "Create level" opens it (an empty map, the Import/Export panel),
// the pointer off its buttons.
void BM_DrawEditorFrame(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    BenchGame game;
    game.onCreateLevelClick("main_button_1");
    drawFrames(state, game);
}
BENCHMARK(BM_DrawEditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawShippedLevelFrame(benchmark::State& state)
{
    if (inSourceFolder(state))
        drawFrames(state, shippedLevels[state.range(0)]);
}
BENCHMARK(BM_DrawShippedLevelFrame)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heavy level, lit by its 100 lights.
void BM_DrawHeavyLevelFrame(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    TempLevel level(heavyLevel());
    drawFrames(state, level.path);
}
BENCHMARK(BM_DrawHeavyLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// One update of the heavy level (a level's limit of dynamic boxes, 100 lights, 20 cameras seeing the player),
// over its first 10 s of game time (600 updates): the boxes falling, landing and settling.
void BM_HeavyLevelTick(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    BenchGame game;
    TempLevel level(heavyLevel());
    game.play(level.path);
    std::vector<double> ticks;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        game.tick();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ticks.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = median(ticks);
    state.counters["boxes"] = static_cast<double>(game.physics->bodyCount());
    state.counters["lights"] = static_cast<double>(game.lights->records.size());
    state.counters["cameras"] = static_cast<double>(game.enemies->records.size());
    game.leaveLevel();
}
BENCHMARK(BM_HeavyLevelTick)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

// Starting a level of N objects of one kind in a grid, timed from the level file to the first
// frame's state. Counters: what was built, resident memory after the start and its growth over
// the menu.
void startLevelOf(benchmark::State& state, const LevelContents& contents)
{
    BenchGame game;
    TempLevel level(contents);
    const double menu = BenchLevel::memoryMiB("VmRSS");
    double after = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        game.play(level.path);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        after = std::max(after, BenchLevel::memoryMiB("VmRSS"));
        state.counters["boxes"] = static_cast<double>(game.physics->bodyCount());
        state.counters["cameras"] = static_cast<double>(game.enemies->records.size());
        state.PauseTiming();
        game.leaveLevel();
        state.ResumeTiming();
    }
    state.counters["rss_MiB"] = after;
    state.counters["growth_MiB"] = after - menu;
}

QM::Vec2 gridPlace(int i)
{
    return QM::Vec2(100.0f + static_cast<float>(i % 100) * 110.0f, 800.0f - static_cast<float>(i / 100) * 150.0f);
}

// Static boxes: as many as a level may hold.
void BM_StartLevelStaticBoxes(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    LevelContents contents = flatGround();
    for (int i = 0; i < state.range(0); ++i)
        contents.boxes.push_back(box(gridPlace(i), false));
    startLevelOf(state, contents);
}
BENCHMARK(BM_StartLevelStaticBoxes)->Arg(LevelLimits::maxBoxes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Cameras: as many as a level may hold.
void BM_StartLevelCameras(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    LevelContents contents = flatGround();
    for (int i = 0; i < state.range(0); ++i)
        contents.enemies.push_back(camera(gridPlace(i)));
    startLevelOf(state, contents);
}
BENCHMARK(BM_StartLevelCameras)->Arg(LevelLimits::maxCameras)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
