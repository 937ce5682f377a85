#include "level/LevelLimits.h"

namespace LevelLimits {

std::string counted(int count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace LevelLimits
