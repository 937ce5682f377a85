#pragma once

#include <string>

#include "QMALengine/Color.h"

namespace QM {

// The caption style a GUISystem gives the buttons it creates next (setNextButtonsFont).
class ButtonStyle {
public:
    std::string fontKey;
    // Font size index: points / 3.
    int sizeIndex = 0;
    Color colour;
    bool set = false;
};

} // namespace QM
