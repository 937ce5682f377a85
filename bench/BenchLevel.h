#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QMALengine/Vec2.h"
#include "level/LevelItems.h"

// What the game benchmarks share: the source folder they read the data from, medians, memory,
// level files written for them to /tmp and a level played tick by tick.
namespace BenchLevel {

// Into the source folder, or the benchmark skipped with the reason.
bool inSourceFolder(benchmark::State& state);

double median(std::vector<double> values);

// MiB of this process's resident memory: now (field VmRSS) or its peak so far (VmHWM). A peak is
// the figure of one benchmark only when that one runs alone (--benchmark_filter).
double memoryMiB(const char* field);

// CPU time of this thread, s: on a busy machine a truer figure of the work than the clock.
double threadCpuSeconds();

// The level played by the real game: start_s (level load and first tick), then one tick per
// iteration, timed by the clock (median_ms, max_ms) and in this thread's CPU time (cpu_*); with
// drawFrames a frame drawn after each tick (frame_median_ms, not in the tick's time). Counters
// also: what was built (bodies, ground_points), whether anything was left out (left_out) and
// the process's peak memory (peak_MiB).
void playLevel(benchmark::State& state, const LevelContents& contents, bool drawFrames = false);

// A flat ground line from x = -1000 to 12000 px at y = 1000, walled at both ends, the player on
// its left end and the gate on its right.
LevelContents flatGround();

// A box or disc of 40 x 40 px by its top-left corner: density 1, friction 0.5, no touch delay.
BoxItem box(QM::Vec2 topLeft, bool dynamic);
CircleItem disc(QM::Vec2 topLeft, bool dynamic);

} // namespace BenchLevel

// A level file written to a folder of its own under /tmp; removed with the object.
class TempLevel {
public:
    explicit TempLevel(const LevelContents& contents);
    ~TempLevel();
    TempLevel(const TempLevel&) = delete;
    TempLevel& operator=(const TempLevel&) = delete;
    std::string path;
};
