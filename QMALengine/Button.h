#pragma once

#include <string>

#include "QMALengine/ButtonCallbacks.h"
#include "QMALengine/Color.h"
#include "QMALengine/Margins.h"

namespace QM {

// A clickable screen widget. Its picture is the sprite under the same key in its GUISystem's
// sprite store, with the caption stamped into the image; callers read `key` and fill `callbacks`
// and change the rest only through the GUISystem.
class Button {
public:
    std::string key;
    std::string text;
    std::string fontKey;
    // Captions are rendered only once a style has been given.
    bool styleSet = false;
    int sizeIndex = 0;
    // Caption lines the vertical centring makes room for.
    int lines = 0;
    Color textColour;
    // The band of the image, in its own px, that the caption layer is squeezed into.
    Margins textMargins{};
    // Whether the mouse was over the button at the last update, and before it.
    bool hovered = false;
    bool wasHovered = false;
    ButtonCallbacks callbacks;
};

} // namespace QM
