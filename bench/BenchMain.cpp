#include <benchmark/benchmark.h>

#include "QMALengine/DisplayPreset.h"

// The benchmark program's own window size, for the benchmarks that draw.
const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::Window1280x720;

BENCHMARK_MAIN();
