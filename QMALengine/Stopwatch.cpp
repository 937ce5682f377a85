#include "QMALengine/Stopwatch.h"

#include "QMALengine/Platform.h"

namespace QM {

Stopwatch::Stopwatch()
    : secondsPerCount(1.0 / static_cast<double>(Platform::counterFrequency())), lastCount(Platform::counter())
{
}

void Stopwatch::restart() { lastCount = Platform::counter(); }

double Stopwatch::elapsedSeconds() const
{
    return static_cast<double>(Platform::counter() - lastCount) * secondsPerCount;
}

float Stopwatch::elapsedMilliseconds() const { return static_cast<float>(elapsedSeconds()) * 1000.0f; }

} // namespace QM
