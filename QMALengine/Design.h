#pragma once

#include <string>

#include "QMALengine/Color.h"
#include "QMALengine/Margins.h"

namespace QM {

// The look that dialog cards share: the font, sizes, colours, alignments and margins. Its images
// live in the DialogSystem's bitmap store under key + "_bg" (the 500 x 500 page) and key +
// "_close" (the 300 x 100 CLOSE button). Owners write the fields before each card they make; a
// card takes the values in force when it is made.
class Design {
public:
    std::string fontKey;
    // Font size indices: points / 3.
    int titleSizeIndex = 20;
    int textSizeIndex = 15;
    Color titleColour = Color::white();
    Color textColour = Color::white();
    // Allegro alignment flags: 0 left at the side margin, 1 centred on the page, 2 right at the
    // page width less the side margin.
    int titleAlignment = 1;
    int textAlignment = 1;
    // In page px: [0] side margin of the title, [1] y of the title, [2] side margin of the text,
    // [3] y of the text less 100.
    Margins margins{10.0f, 10.0f, 10.0f, 10.0f};
    // The colour of CLOSE, as the design was made with it.
    Color closeColour = Color::white();
};

} // namespace QM
