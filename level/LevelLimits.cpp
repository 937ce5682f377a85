/*
 * Formats the counts and bounds that the left-out and range notices show.
 */
#include "level/LevelLimits.h"

#include <cmath>

#include "QMALengine/PhysicsLimits.h"

namespace LevelLimits {

std::string counted(int count, const std::string& one, const std::string& many)
{
    // Only exactly 1 takes the singular: 0 gives "0 boxes".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// llround gives a whole number, so 1e6f prints as "1000000", never in exponent form.
std::string whole(float value) { return std::to_string(std::llround(value)); }

std::string rangeNotice(const std::string& what)
{
    return what + ": the whole body within +-" + whole(QM::PhysicsLimits::worldRange) + " px";
}

} // namespace LevelLimits
