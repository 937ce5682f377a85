#pragma once

#include <string>
#include <utility>

// One security camera. Its position is the centre of its head sprite and its two angles are
// those of its head and holder sprites, all in the cameras' own sprite store.
struct EnemyRecord {
    EnemyRecord(std::string headKey, std::string holderKey, float sightRadius)
        : headKey(std::move(headKey)), holderKey(std::move(holderKey)), sightRadius(sightRadius)
    {
    }

    std::string headKey;
    std::string holderKey;
    // World px.
    float sightRadius = 0.0f;
    // Hits left; the camera is active while above 0.
    int hitPoints = 5;
    // Updates until the camera may fire again.
    int shotCooldown = 60;
    // rad; the head's angle at the start of a run, given back at its end.
    float savedHeadAngle = 0.0f;
};
