#pragma once

#include <string>

// One box or circle: its physics values and its run state. Position, size and angle live in the
// object's sprite, which its module keeps under `key`; its body during a run is "b_" + key for a
// box and "c_" + key for a circle.
struct BoxRecord {
    std::string key;
    bool isDynamic = false;
    bool rotationFix = false;
    float density = 0.0f;
    float friction = 0.0f;
    // s; negative: no touch delay.
    float delay = 0.0f;
    // Updates left before a touched object crumbles.
    int delayFrames = 0;
    bool touched = false;
    bool destroyed = false;
};
