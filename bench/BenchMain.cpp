#include <benchmark/benchmark.h>

#include "QMALengine/Display.h"
#include "QMALengine/DisplayPreset.h"

// The benchmark program's own window size: the game benchmarks draw full HD frames.
const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::Window1920x1080;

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
