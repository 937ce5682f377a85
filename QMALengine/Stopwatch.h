#pragma once

#include <cstdint>

namespace QM {

// Elapsed time from the monotonic counter since creation or the last restart.
class Stopwatch {
public:
    Stopwatch();
    void restart();
    double elapsedSeconds() const;
    // The seconds narrowed to a 32-bit float, then times 1000 in 32-bit float.
    float elapsedMilliseconds() const;

    double secondsPerCount;
    std::int64_t lastCount;
};

} // namespace QM
