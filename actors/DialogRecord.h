#pragma once

#include <string>

#include "QMALengine/Rect.h"

// One dialog: a trigger area in the world and the card it opens. `key` also names the card in
// the dialogs' own card system.
struct DialogRecord {
    std::string key;
    // World px, (x, y) the top-left corner.
    QM::Rect triggerArea;
    // Font size indices (points / 3).
    int titleSize = 0;
    int textSize = 0;
    std::string title;
    std::string text;
    // s; above 0 the card closes itself after int(delay x 60) updates.
    float delay = 0.0f;
    // The card has opened in the current run.
    bool triggered = false;
};
