#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "BenchGame.h"
#include "actors/Enemies.h"
#include "actors/Lights.h"
#include "props/Boxes.h"
#include "level/LevelFormat.h"

// Benchmarks of the whole game at 1920 x 1080 (the benchmark program's window): drawing the
// shipped levels, one tick of a heavy level, and starting levels of many objects. They need a
// display: run under Xvfb. Frame and tick times are reported as medians (ms) in the counters;
// for figures give a longer --benchmark_min_time (6s draws about 300 frames of a level).

namespace {

using Clock = std::chrono::steady_clock;

bool inSourceFolder(benchmark::State& state)
{
    if (::chdir(VOKRA_SOURCE_DIR) == 0)
        return true;
    state.SkipWithError("source folder not found");
    return false;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

// CPU time of every thread of this process (the renderer's too), s.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory of this process in MiB: now (VmRSS) or its peak so far (VmHWM).
double memoryMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0.0;
}

// A level file written to a folder of its own under /tmp; removed with the object.
class TempLevel {
public:
    explicit TempLevel(const LevelContents& contents)
    {
        char folder[] = "/tmp/vokra-bench.XXXXXX";
        if (::mkdtemp(folder))
            path = std::string(folder) + "/level.txt";
        std::ofstream out(path);
        for (const QM::Line& line : LevelFormat::writeLines(contents))
            out << line.getText() << "\n";
    }
    ~TempLevel()
    {
        std::remove(path.c_str());
        ::rmdir(path.substr(0, path.rfind('/')).c_str());
    }
    TempLevel(const TempLevel&) = delete;
    TempLevel& operator=(const TempLevel&) = delete;
    std::string path;
};

// A flat ground line from x = -1000 to 12000 px at y = 1000, walled at both ends, the player on
// its left end and the gate on its right.
LevelContents flatGround()
{
    LevelContents c;
    c.player.centre = QM::Vec2(-600.0f, 900.0f);
    c.cameraArea.area = QM::Rect(-1000.0f, -3000.0f, 13000.0f, 4200.0f);
    c.fallEdge.y = 3000.0f;
    c.gate.centre = QM::Vec2(11500.0f, 825.0f);
    SurfaceItem ground;
    ground.points = {QM::Vec2(-1000.0f, -3000.0f), QM::Vec2(-1000.0f, 1000.0f), QM::Vec2(12000.0f, 1000.0f),
                     QM::Vec2(12000.0f, -3000.0f)};
    c.surfaces.push_back(ground);
    c.surfaceCount = 1;
    return c;
}

BoxItem box(QM::Vec2 topLeft, bool dynamic)
{
    BoxItem b;
    b.prop.path = "Editor/Boxes/Vokra/block1.png";
    b.prop.isDynamic = dynamic;
    b.prop.rect = QM::Rect(topLeft.x, topLeft.y, 40.0f, 40.0f);
    b.prop.density = 1.0f;
    b.prop.friction = 0.5f;
    b.prop.delay = -1.0f;
    return b;
}

EnemyItem camera(QM::Vec2 position)
{
    EnemyItem e;
    e.position = position;
    e.sightRadius = 3000.0f;
    return e;
}

// 500 dynamic boxes (40 x 40 px) in ten loose rows 200 to 920 px over the ground, so that they fall,
// land and stack ten high; 100 lights along it and 20 cameras above the player that see it.
LevelContents heavyLevel()
{
    LevelContents c = flatGround();
    for (int i = 0; i < 500; ++i)
        c.boxes.push_back(box(QM::Vec2(100.0f + static_cast<float>(i % 50) * 60.0f,
                                       700.0f - static_cast<float>(i / 50) * 80.0f),
                              true));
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

// One update of the heavy level (500 dynamic boxes, 100 lights, 20 cameras seeing the player),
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
    state.counters["boxes"] = static_cast<double>(game.boxes->records.size());
    state.counters["lights"] = static_cast<double>(game.lights->records.size());
    state.counters["cameras"] = static_cast<double>(game.enemies->records.size());
    game.leaveLevel();
}
BENCHMARK(BM_HeavyLevelTick)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

// Starting a level of 2,000 objects of one kind: static boxes (range 0) or cameras (range 1),
// in a grid. Counters: resident memory after the start and its growth over the menu.
void BM_StartLevel2000Objects(benchmark::State& state)
{
    if (!inSourceFolder(state))
        return;
    BenchGame game;
    LevelContents contents = flatGround();
    for (int i = 0; i < 2000; ++i) {
        const QM::Vec2 at(100.0f + static_cast<float>(i % 100) * 110.0f, 800.0f - static_cast<float>(i / 100) * 150.0f);
        if (state.range(0) == 0)
            contents.boxes.push_back(box(at, false));
        else
            contents.enemies.push_back(camera(at));
    }
    TempLevel level(contents);
    const double menu = memoryMiB("VmRSS");
    double after = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        game.play(level.path);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        after = std::max(after, memoryMiB("VmRSS"));
        state.PauseTiming();
        game.leaveLevel();
        state.ResumeTiming();
    }
    state.counters["rss_MiB"] = after;
    state.counters["growth_MiB"] = after - menu;
    state.SetLabel(state.range(0) == 0 ? "boxes" : "cameras");
}
BENCHMARK(BM_StartLevel2000Objects)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
