#pragma once

#include <memory>
#include <string>

#include "QMALengine/Bitmap.h"
#include "QMALengine/ButtonCallbacks.h"
#include "QMALengine/Rect.h"

namespace QM {

// A card's reports, each called with the card's key: 1 its CLOSE button was clicked, 2 its
// countdown ran out (after it closed itself). Slot 0 is not used by cards.
using CardCallbacks = ButtonCallbacks;

// One dialog page shown over the game. Its picture, rendered once, lives in the DialogSystem's
// bitmap store under the card's own key. Owners open and close it by writing `open` and arm it
// by writing `countdown`.
class Card {
public:
    // Shown, hit-tested and counting down only while open.
    bool open = false;
    // The mouse was over the CLOSE button at the last update.
    bool hovered = false;
    std::string designKey;
    // Where the page is drawn: top-left corner and size in design units.
    Rect rect;
    // The CLOSE button relative to the top-left corner of rect, in design units.
    Rect closeRect;
    // Updates left before the card closes by itself; -1 for none.
    int countdown = -1;
    // A tick count kept for the owner; the card system never reads it.
    int countdownStart = -1;
    CardCallbacks callbacks;
    // The card's CLOSE button with its caption, made at the window px of closeRect.
    std::unique_ptr<Bitmap> closeImage;
};

} // namespace QM
