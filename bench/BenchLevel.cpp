/*
 * Implements the shared benchmark helpers: entering the source folder, medians and maxima of
 * timings, memory read from /proc/self/status, thread CPU time, a level played tick by tick with
 * its counters, and level contents built for benchmarks. playLevel first checks the working
 * folder, then writes the contents with TempLevel, plays that file with BenchGame and times each
 * tick. TempLevel writes the contents through LevelFormat into a new mkdtemp folder, and its
 * destructor removes the file and then the folder.
 */
#include "BenchLevel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <unistd.h>

#include "BenchGame.h"
#include "QMALengine/PhysicsWorld.h"
#include "level/ImportExport.h"
#include "level/LevelFormat.h"

namespace BenchLevel {

bool inSourceFolder(benchmark::State& state)
{
    // chdir changes the working directory of the whole process, so every later benchmark in the
    // run also starts there.
    if (::chdir(VOKRA_SOURCE_DIR) == 0)
        return true;
    state.SkipWithError("source folder not found");
    return false;
}

// The values are taken by copy, so sorting leaves the caller's vector as it was. For example, {3,
// 1, 2} gives 2, and {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

double memoryMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon keeps a field from matching a longer name that starts with it. The figure is in kB
    // and stod stops at the unit, so "VmHWM:  20480 kB" gives 20480 / 1024 = 20 MiB, and an absent
    // field gives 0.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0.0;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double maxOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

} // namespace

void playLevel(benchmark::State& state, const LevelContents& contents, bool drawFrames)
{
    if (!inSourceFolder(state))
        return;
    BenchGame game;
    TempLevel level(contents);
    const Clock::time_point start = Clock::now();
    const double startCpu = threadCpuSeconds();
    game.play(level.path);
    // The first tick falls inside start_s, so the timed loop never includes the level's first
    // update.
    game.tick();
    state.counters["start_s"] = secondsSince(start);
    state.counters["start_cpu_s"] = threadCpuSeconds() - startCpu;
    std::vector<double> ticks, cpu, frames;
    for (auto _ : state) {
        const Clock::time_point tickStart = Clock::now();
        const double tickCpu = threadCpuSeconds();
        game.tick();
        cpu.push_back((threadCpuSeconds() - tickCpu) * 1000.0);
        const double seconds = secondsSince(tickStart);
        // With UseManualTime only the tick's wall time is reported; the frame drawn below stays
        // out of it.
        state.SetIterationTime(seconds);
        ticks.push_back(seconds * 1000.0);
        if (drawFrames) {
            const Clock::time_point frameStart = Clock::now();
            game.frame();
            frames.push_back(secondsSince(frameStart) * 1000.0);
        }
    }
    if (drawFrames)
        state.counters["frame_median_ms"] = median(frames);
    // This is 1 when the import left a notice of objects left out.
    state.counters["left_out"] = game.importExport->leftOutNotice.empty() ? 0.0 : 1.0;
    state.counters["median_ms"] = median(ticks);
    state.counters["max_ms"] = maxOf(ticks);
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["cpu_max_ms"] = maxOf(cpu);
    state.counters["ticks"] = static_cast<double>(ticks.size());
    state.counters["bodies"] = game.physics->bodyCount();
    state.counters["ground_points"] = game.physics->groundPointCount();
    state.counters["peak_MiB"] = memoryMiB("VmHWM");
    game.leaveLevel();
}

LevelContents flatGround()
{
    LevelContents c;
    c.player.centre = QM::Vec2(-600.0f, 900.0f);
    c.cameraArea.area = QM::Rect(-1000.0f, -3000.0f, 13000.0f, 4200.0f);
    c.fallEdge.y = 3000.0f;
    c.gate.centre = QM::Vec2(11500.0f, 825.0f);
    SurfaceItem ground;
    // The four points wall the ground at x = -1000 and 12000 and put its top at y = 1000, below
    // the player's centre at y = 900.
    ground.points = {QM::Vec2(-1000.0f, -3000.0f), QM::Vec2(-1000.0f, 1000.0f), QM::Vec2(12000.0f, 1000.0f),
                     QM::Vec2(12000.0f, -3000.0f)};
    c.surfaces.push_back(ground);
    c.surfaceCount = 1;
    return c;
}

namespace {

PropItem prop(const char* path, QM::Vec2 topLeft, bool dynamic)
{
    PropItem p;
    p.path = path;
    p.isDynamic = dynamic;
    p.rect = QM::Rect(topLeft.x, topLeft.y, 40.0f, 40.0f);
    p.density = 1.0f;
    p.friction = 0.5f;
    p.delay = -1.0f;
    return p;
}

} // namespace

BoxItem box(QM::Vec2 topLeft, bool dynamic) { return BoxItem{prop("Editor/Boxes/Vokra/block1.png", topLeft, dynamic)}; }

CircleItem disc(QM::Vec2 topLeft, bool dynamic)
{
    return CircleItem{prop("Editor/Circles/Vokra/level1circle.png", topLeft, dynamic)};
}

} // namespace BenchLevel

TempLevel::TempLevel(const LevelContents& contents)
{
    // mkdtemp replaces the XXXXXX in place; if it fails, path stays empty.
    char folder[] = "/tmp/vokra-bench.XXXXXX";
    if (::mkdtemp(folder))
        path = std::string(folder) + "/level.txt";
    std::ofstream out(path);
    for (const QM::Line& line : LevelFormat::writeLines(contents))
        out << line.getText() << "\n";
}

TempLevel::~TempLevel()
{
    // The file goes first, because rmdir only removes an empty folder.
    std::remove(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
}
