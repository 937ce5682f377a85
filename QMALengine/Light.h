#pragma once

namespace QM {

// A coloured point light. The shader reads intensity as the reach in world px and hardness
// as the shape of the fall-off.
struct Light {
    float x = 0.0f; // centre, world px
    float y = 0.0f;
    float r = 0.0f; // colour, 0..1
    float g = 0.0f;
    float b = 0.0f;
    float intensity = 0.0f;
    float hardness = 0.0f;
};

} // namespace QM
