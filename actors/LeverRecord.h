#pragma once

#include <string>

// One lever. Its top-left corner, size (90 x 150 px) and angle live in its sprite under `key`.
struct LeverRecord {
    std::string key;
    // s; above 0 the lever switches itself off this long after it was used.
    float delay = 0.0f;
    bool on = false;
    // Updates left before an on lever with a delay switches off.
    int countdown = 0;
};
