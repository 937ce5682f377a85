#pragma once

#include <string>

#include "QMALengine/Color.h"
#include "QMALengine/Margins.h"

namespace QM {

// A text shown over an optional image in a rectangle of the design space. Its two images live in
// the GUISystem's bitmap store under key + "_tl" (background) and key + "_tl_t" (text layer).
class TextLabel {
public:
    std::string fontKey;
    int sizeIndex = 0;
    // Allegro text alignment flag: always centred.
    int alignment = 1;
    // Used at the next render of the text.
    Color colour;
    Margins margins{};
    std::string text;
    float alpha = 1.0f;
    bool visible = true;
    // A band behind the text, so that it reads over whatever is drawn under it; an alpha of 0 is
    // none. A label with a band wraps a long text at its width rather than shrink it, and its text
    // layer grows down (up, at the foot of the screen) to hold every line. Set with
    // GUISystem::setTextLabelBacking.
    Color backing{0.0f, 0.0f, 0.0f, 0.0f};
    // A banded label that keeps to its rectangle rather than grow (a heading above it, the screen's
    // foot below): its lines start at its top and, when they would reach past its foot, are drawn
    // smaller until they fit. Set with GUISystem::setTextLabelKeptInPlace.
    bool keptInPlace = false;
};

} // namespace QM
