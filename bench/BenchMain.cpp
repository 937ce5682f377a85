#include <benchmark/benchmark.h>

#include "QMALengine/DisplayPreset.h"

// The benchmark program's own window size: the game benchmarks draw full HD frames.
const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::Window1920x1080;

BENCHMARK_MAIN();
