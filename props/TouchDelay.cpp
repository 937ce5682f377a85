#include "props/TouchDelay.h"

#include <limits>

namespace TouchDelay {

int ticks(float seconds)
{
    const float count = seconds * 60.0f;
    if (!(count > 0.0f)) // negative, zero or not a number
        return 0;
    // 2^31, the first float past the largest int: converting it or more would be undefined.
    if (count >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    return static_cast<int>(count);
}

} // namespace TouchDelay
