#pragma once

#include <string>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Card.h"
#include "QMALengine/Color.h"
#include "QMALengine/Design.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Rect.h"

namespace QM {

class FontManager;
class Input;
class RenderContext;

// Dialog cards: pages of a title and a wrapped text, rendered once into a copy of a design's
// background, drawn in the 1920 x 1080 design space with a CLOSE button at their foot and an
// optional countdown after which they close by themselves.
class DialogSystem {
public:
    DialogSystem(Input* input, RenderContext* renderContext, FontManager* fonts);
    DialogSystem(const DialogSystem&) = delete;
    DialogSystem& operator=(const DialogSystem&) = delete;

    // Cuts the page (0, 0, 500, 500) and the CLOSE button (0, 500, 300, 100) out of the image
    // file and writes "CLOSE" on the button in the given colour.
    void createDesign(const std::string& path, const std::string& fontKey, const std::string& key,
                      const Color& captionColour);
    Design* getDesign(const std::string& key) const;
    void destroyDesign(const std::string& key);

    // rect: where the page is drawn, top-left corner and size in design units. The card is made
    // closed, without countdown; its page is rendered now with the design's current settings.
    CardCallbacks& createCard(const std::string& designKey, const Rect& rect, const std::string& title,
                              const std::string& text, const std::string& key);
    Card* getCard(const std::string& key) const;
    void destroyCard(const std::string& key);

    // Once per game update: hover, countdowns and CLOSE clicks of the open cards.
    void update();
    // Whether the mouse is over an open card (its page or its CLOSE) now: a left press there is
    // the card's, and the owner's own use of the press should leave it alone.
    bool coversMouse() const;
    // Draws the card when it is open.
    void draw(const std::string& key) const;

    // The design images and the card pages.
    BitmapManager bitmaps;
    RenderContext* renderContext;
    Input* input;
    FontManager* fonts;
    // Insertion-ordered (KeyedMap): cards update and draw in the order they were made.
    KeyedMap<Card> cards;
    KeyedMap<Design> designs;

private:
    void targetBackbuffer() const;
};

} // namespace QM
