#pragma once

#include <string>

// One level of a pack file: the level file to play, its button text and whether it can be started.
struct Level {
    std::string path;
    std::string name;
    bool unlocked = false;
};
