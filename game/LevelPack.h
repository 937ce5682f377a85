#pragma once

#include <string>
#include <vector>

#include "game/Level.h"

// One line of the pack list with the levels of its pack file.
struct LevelPack {
    std::vector<Level> levels;
    std::string path;
    // As shown: the written name with '_' turned into blanks.
    std::string name;
};
