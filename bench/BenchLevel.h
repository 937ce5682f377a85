#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QMALengine/Vec2.h"
#include "level/LevelItems.h"

// What the game benchmarks share: the source folder they read the data from, medians, and level
// files written for them to /tmp.
namespace BenchLevel {

// Into the source folder, or the benchmark skipped with the reason.
bool inSourceFolder(benchmark::State& state);

double median(std::vector<double> values);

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
