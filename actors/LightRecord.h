#pragma once

#include <string>

// One light's blinking; its position, colour, intensity and hardness live in the light system
// under `key`.
struct LightRecord {
    std::string key;
    // s; negative: the light does not blink.
    float delayOn = 0.0f;
    // s.
    float delayOff = 0.0f;
    // Intensity change per update while fading.
    float delaySpeed = 0.0f;
    bool delayFirstOn = false;
    // Run state, set when a run starts.
    int countdown = 0;
    bool phaseOn = false;
    bool holding = false;
    float savedIntensity = 0.0f;
};
