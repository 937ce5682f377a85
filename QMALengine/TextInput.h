#pragma once

#include <string>

#include "QMALengine/Color.h"
#include "QMALengine/Margins.h"
#include "QMALengine/TextInputCallbacks.h"

namespace QM {

// A one-field text editor. Its owner puts it into editing by setting `focused` (the GUISystem
// never does); while focused and visible it takes what is typed. Its two images live in the
// GUISystem's bitmap store under key + "_ti" (background) and key + "_ti_t" (text layer).
class TextInput {
public:
    // Text lines the vertical centring makes room for.
    int lines = 0;
    bool focused = false;
    // Only digits, '.' and a '-' typed into an empty text are taken.
    bool numeric = false;
    // A character is added only while the text is shorter than this.
    int maxLength = 0;
    std::string text;
    std::string fontKey;
    int sizeIndex = 0;
    // Allegro text alignment flag: always centred.
    int alignment = 1;
    Color colour;
    Margins margins{};
    float alpha = 1.0f;
    bool visible = true;
    TextInputCallbacks callbacks;

    // The characters an input takes: the letters, the digits, the blank and - _ ? ! . ,
    // (what level names and numbers are made of, and what the game's font is sure to draw).
    static bool isTypable(int unichar);
    // The text after one character event (Allegro's key code and code point) of the user's typing:
    // a typable character is added under the numeric filter and the length limit; else Backspace
    // takes the last character off and Delete or keypad Delete empties the text; anything else
    // leaves it as it is.
    static std::string applyTyped(std::string text, int keycode, int unichar, bool numeric, int maxLength);
};

} // namespace QM
