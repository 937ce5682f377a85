#pragma once

#include <cstdint>
#include <functional>

namespace QM {

// Elapsed time from a counter since creation or the last restart. The counter is the system's
// monotonic one unless its owner gives another (tests move time on without waiting).
class Stopwatch {
public:
    // Counts now, at secondsPerCount seconds each.
    using Clock = std::function<std::int64_t()>;

    Stopwatch();
    // Starts over on the given counter.
    void setClock(Clock counter, double secondsPerCount);
    void restart();
    double elapsedSeconds() const;
    // The seconds narrowed to a 32-bit float, then times 1000 in 32-bit float.
    float elapsedMilliseconds() const;

    Clock clock;
    double secondsPerCount;
    std::int64_t lastCount;
};

} // namespace QM
