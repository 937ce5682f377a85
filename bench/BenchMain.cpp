#include <benchmark/benchmark.h>

#include "QMALengine/Display.h"
#include "QMALengine/DisplayPreset.h"

// The benchmark program's own window size, fixed when it is compiled (bench/CMakeLists.txt): the
// game benchmarks draw full HD frames, or 1280 x 720 px ones in vokra_bench_1280x720. As the game's,
// a window shrinks to fit the screen less 65 px of height: full HD needs a screen 1145 px tall.
#ifndef VOKRA_DISPLAY_PRESET
#define VOKRA_DISPLAY_PRESET Window1920x1080
#endif
const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::VOKRA_DISPLAY_PRESET;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Allegro ends before main returns, while the OpenGL driver's libraries are still whole.
    QM::shutDownCore();
    return 0;
}
