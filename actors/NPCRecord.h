#pragma once

#include <string>

// One NPC, a 200 x 300 px figure standing at its top-left corner (x, y), world px.
struct NPCRecord {
    std::string key;
    float x = 0.0f;
    float y = 0.0f;
    // Which of the four figures, 0 to 3.
    int type = 0;
    // Drawn mirrored left to right.
    bool invert = false;
};
