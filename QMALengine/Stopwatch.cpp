/*
 * Measures time as a counter's current reading minus a remembered one, times seconds per count.
 */
#include "QMALengine/Stopwatch.h"

#include <utility>

#include "QMALengine/Platform.h"

namespace QM {

Stopwatch::Stopwatch()
    : clock(Platform::counter),
      secondsPerCount(1.0 / static_cast<double>(Platform::counterFrequency())),
      lastCount(Platform::counter())
{
}

void Stopwatch::setClock(Clock counter, double seconds)
{
    clock = std::move(counter);
    secondsPerCount = seconds;
    // The new counter is read at once, so elapsed time never mixes readings of two counters.
    lastCount = clock();
}

void Stopwatch::restart() { lastCount = clock(); }

double Stopwatch::elapsedSeconds() const { return static_cast<double>(clock() - lastCount) * secondsPerCount; }

float Stopwatch::elapsedMilliseconds() const { return static_cast<float>(elapsedSeconds()) * 1000.0f; }

} // namespace QM
