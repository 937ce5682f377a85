/*
 * Builds dialog cards from designs and runs them each update. A design cuts a page and a CLOSE
 * button out of one image in the bitmap store and stamps CLOSE on the button. createCard renders
 * the title and wrapped text into a new page sized to the card's window px, and it builds the
 * card's own CLOSE image at the px that button covers. update handles hover, countdowns and clicks
 * of open cards and reports them through each card's callbacks. draw shows the page and a full- or
 * half-alpha CLOSE. Every rendering step ends by retargeting the backbuffer.
 */
#include "QMALengine/DialogSystem.h"

#include <memory>
#include <utility>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/DesignMouse.h"
#include "QMALengine/Display.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/Log.h"
#include "QMALengine/NearestBitmaps.h"
#include "QMALengine/PremultipliedBlend.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/ScaledDraw.h"
#include "QMALengine/ScreenScale.h"
#include "QMALengine/Vec2.h"

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// x of a text line on a page p px wide for an Allegro alignment flag.
float alignedX(int alignment, float pageWidth, float sideMargin)
{
    // On a 500 px page with side margin 10, left gives 10, right gives 490, and any other flag
    // gives 250, the middle.
    if (alignment == ALLEGRO_ALIGN_LEFT)
        return sideMargin;
    if (alignment == ALLEGRO_ALIGN_RIGHT)
        return pageWidth - sideMargin;
    return pageWidth * 0.5f;
}

// The card's rect is top-left based, so CLOSE sits at the card's corner plus its offset. Its size
// is closeRect's own.
Rect absoluteClose(const Card& card)
{
    return Rect(card.rect.x + card.closeRect.x, card.rect.y + card.closeRect.y, card.closeRect.w,
                card.closeRect.h);
}

// A page of its own holding the design's picture at the window px of the card's rectangle (design
// units), for drawing one px for one: a new image of the design's flags and format, the design's
// px written into it as they are (no blending) by the renderer. At the design's own size that is
// one draw and the page's own 1.2 MB, where a clone would read the px back from the video card and
// keep a second clean copy: some 30 ms and 2.4 MB a card.
std::unique_ptr<Bitmap> pageFor(const Bitmap& background, const Rect& rect, const ScreenScale& screen)
{
    const ScreenScale::Pixels px = screen.pixels(rect);
    ALLEGRO_STATE state;
    // Saving the new-bitmap parameters, the target and the blender lets the single restore at the
    // end undo every change made below.
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    // Drawn one px for one: its own px sampled, not filtered.
    al_set_new_bitmap_flags(al_get_bitmap_flags(background.image) &
                            ~(ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR | ALLEGRO_MIPMAP));
    al_set_new_bitmap_format(al_get_bitmap_format(background.image));
    ALLEGRO_BITMAP* image = al_create_bitmap(px.w, px.h);
    if (!image)
        fatalError("Dialog card page could not be made");
    al_set_target_bitmap(image);
    // This blender multiplies the source by one and the destination by zero, so each px, alpha
    // included, replaces what the new image held.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    const Rect& s = *background.source;
    // When the sizes match exactly, the region is copied straight. Otherwise ScaledDraw stretches
    // the source region over the whole page.
    if (static_cast<float>(px.w) == s.w && static_cast<float>(px.h) == s.h)
        al_draw_bitmap_region(background.image, s.x, s.y, s.w, s.h, 0.0f, 0.0f, 0);
    else
        ScaledDraw::picture(background.image, s, 0.0f, 0.0f, static_cast<float>(px.w), static_cast<float>(px.h));
    al_restore_state(&state);
    // The page's source is the whole new image, and its second rect is the card's rect in design
    // units.
    auto page = std::make_unique<Bitmap>(
        image, Rect(0.0f, 0.0f, static_cast<float>(px.w), static_cast<float>(px.h)), rect, background.path);
    page->windowPixels = true;
    return page;
}

// Design px of the picture to px of a page made of it, across and down.
Vec2 pageScale(const Bitmap& page, const Rect& designSource)
{
    // A zero or negative design size falls back to 1 instead of dividing by zero. A 750 px page
    // made from a 500 px design gives 1.5.
    return Vec2(designSource.w > 0.0f ? page.source->w / designSource.w : 1.0f,
                designSource.h > 0.0f ? page.source->h / designSource.h : 1.0f);
}

// Its result is passed with the per-axis scale as one factor for the glyph size.
float smaller(Vec2 v) { return v.x < v.y ? v.x : v.y; }

} // namespace

DialogSystem::DialogSystem(Input* input, RenderContext* renderContext, FontManager* fonts)
    : bitmaps(renderContext), renderContext(renderContext), input(input), fonts(fonts)
{
}

void DialogSystem::targetBackbuffer() const
{
    if (renderContext && renderContext->display && renderContext->display->display)
        al_set_target_backbuffer(renderContext->display->display);
}

void DialogSystem::createDesign(const std::string& path, const std::string& fontKey, const std::string& key,
                                const Color& captionColour)
{
    // An existing key is destroyed first, so its two store images are freed before new ones are
    // loaded under the same names.
    if (designs.contains(key)) {
        logInfo("Design with key " + quoted(key) + " remade");
        destroyDesign(key);
    }
    bitmaps.loadRegion(path, Rect(0.0f, 0.0f, 500.0f, 500.0f), key + "_bg");
    Bitmap* close = bitmaps.loadRegion(path, Rect(0.0f, 500.0f, 300.0f, 100.0f), key + "_close");

    auto design = std::make_unique<Design>();
    design->fontKey = fontKey;
    design->closeColour = captionColour;

    // The line height at size index 20 places the caption's top half a line above the button's
    // middle, centring it vertically.
    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(fontKey, 20)));
    // The caption is drawn into the image itself, so a copy without it is kept first, and any
    // earlier copy is freed. createCard rescales from that copy.
    if (close->cleanCopy)
        al_destroy_bitmap(close->cleanCopy);
    close->cleanCopy = al_clone_bitmap(close->image);
    // The target is the whole loaded image, and s offsets the caption into the button's region
    // within it.
    al_set_target_bitmap(close->image);
    const Rect& s = *close->source;
    fonts->drawText(fontKey, 20, captionColour, Vec2(s.x + s.w * 0.5f, s.y + s.h * 0.5f - lineHeight * 0.5f),
                    ALLEGRO_ALIGN_CENTRE, "CLOSE");
    targetBackbuffer();

    designs.insert(key, std::move(design));
}

Design* DialogSystem::getDesign(const std::string& key) const
{
    Design* design = designs.find(key);
    // A missing key is fatal instead of returning null, so callers dereference the result
    // directly.
    if (!design)
        fatalError("Dialog Design key " + quoted(key) + " not found");
    return design;
}

void DialogSystem::destroyDesign(const std::string& key)
{
    if (!designs.contains(key)) {
        logInfo("Design with key " + quoted(key) + " not found to destroy");
        return;
    }
    // Cards already made keep their own page and CLOSE image, and draw uses only those.
    bitmaps.destroy(key + "_bg");
    bitmaps.destroy(key + "_close");
    designs.take(key);
}

CardCallbacks& DialogSystem::createCard(const std::string& designKey, const Rect& rect, const std::string& title,
                                        const std::string& text, const std::string& key)
{
    if (cards.contains(key)) {
        logInfo("Card with key " + quoted(key) + " remade");
        destroyCard(key);
    }
    auto card = std::make_unique<Card>();
    card->designKey = designKey;
    card->rect = rect;
    // CLOSE starts 27.5% across and 82.5% down and covers 45% by 15% of the card. A 500 x 500 card
    // gets (137.5, 412.5, 225, 75).
    card->closeRect = Rect(0.275f * rect.w, 0.825f * rect.h, 0.45f * rect.w, 0.15f * rect.h);

    // An unknown design is fatal here, before any image is made for the card.
    const Design* design = getDesign(designKey);
    const ScreenScale screen = ScreenScale::of(renderContext);
    const Bitmap& background = *bitmaps.get(designKey + "_bg");
    // The page is stored under the card's own key, which is where destroyCard and draw look for
    // it.
    Bitmap* page = bitmaps.bitmaps.insert(key, pageFor(background, rect, screen));
    // The layout is in the design picture's px; it is rasterised at the page's.
    const float p = background.source->w;
    const Vec2 scale = pageScale(*page, *background.source);

    al_set_target_bitmap(page->image);
    const PremultipliedBlend blend;
    const Margins& m = design->margins;
    fonts->drawScaledLine(design->fontKey, design->titleSizeIndex, design->titleColour,
                          Vec2(alignedX(design->titleAlignment, p, m[0]), m[1]), design->titleAlignment, title, scale,
                          smaller(scale));
    // The text starts 100 px below m[3] and wraps at the page width less both side margins: 480
    // for p 500 and a margin of 10.
    fonts->drawScaledText(design->fontKey, design->textSizeIndex, design->textColour,
                          Vec2(alignedX(design->textAlignment, p, m[2]), m[3] + 100.0f), p - 2.0f * m[2],
                          design->textAlignment, text, scale, smaller(scale));

    // CLOSE, written again at the px the button covers on this card.
    const Bitmap& close = *bitmaps.get(designKey + "_close");
    const Rect closeAt = absoluteClose(*card);
    const ScreenScale::Pixels closePx = screen.pixels(closeAt);
    ALLEGRO_BITMAP* closeImage = nullptr;
    {
        // The block scope ends this object's life before anything is drawn into the new image.
        const NearestBitmaps nearest;
        closeImage = al_create_bitmap(closePx.w, closePx.h);
    }
    if (!closeImage)
        fatalError("Dialog card page could not be made");
    al_set_target_bitmap(closeImage);
    // The image starts fully transparent before the button picture is stretched over it.
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    const Rect& cs = *close.source;
    // The copy without a caption is stretched here so that CLOSE can be drawn again at this size.
    // Without such a copy, the captioned image is used.
    ScaledDraw::picture(close.cleanCopy ? close.cleanCopy : close.image, cs, 0.0f, 0.0f,
                        static_cast<float>(closePx.w), static_cast<float>(closePx.h));
    card->closeImage = std::make_unique<Bitmap>(
        closeImage, Rect(0.0f, 0.0f, static_cast<float>(closePx.w), static_cast<float>(closePx.h)), closeAt, close.path);
    card->closeImage->windowPixels = true;
    const Vec2 closeScale = pageScale(*card->closeImage, cs);
    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(design->fontKey, 20)));
    // This uses the same centring as createDesign, in design px, carried onto the new image by
    // closeScale.
    fonts->drawScaledLine(design->fontKey, 20, design->closeColour, Vec2(cs.w * 0.5f, cs.h * 0.5f - lineHeight * 0.5f),
                          ALLEGRO_ALIGN_CENTRE, "CLOSE", closeScale, smaller(closeScale));
    targetBackbuffer();

    // The stored card's callbacks are returned for chaining. The card starts closed, with
    // countdown -1.
    return cards.insert(key, std::move(card))->callbacks;
}

Card* DialogSystem::getCard(const std::string& key) const
{
    Card* card = cards.find(key);
    if (!card)
        fatalError("Dialog Card key " + quoted(key) + " not found");
    return card;
}

void DialogSystem::destroyCard(const std::string& key)
{
    if (!cards.contains(key)) {
        logInfo("Card with key " + quoted(key) + " not found to destroy");
        return;
    }
    bitmaps.destroy(key);
    cards.take(key);
}

void DialogSystem::update()
{
    const Vec2 mouse = DesignMouse::of(*input);
    // Allegro numbers mouse buttons from 1, and 1 is the left button.
    const bool leftPressed = input->mousePressed[1];
    // Walk a copy of the keys: the callbacks close cards and may do more.
    for (const std::string& key : cards.keys()) {
        Card* card = cards.find(key);
        if (!card || !card->open)
            continue;
        card->hovered = DesignMouse::isOver(absoluteClose(*card), mouse);
        // A countdown of 3 goes 3, 2, 1, 0 over three updates, and the card closes on the fourth.
        if (card->countdown > 0) {
            --card->countdown;
        } else if (card->countdown == 0) {
            card->countdown = -1;
            // The card is closed and disarmed before slot 2 runs, so that callback finds it
            // already shut and may reopen or rearm it.
            card->open = false;
            card->callbacks.call(2, key);
            // The callback may have destroyed the card, so the card is looked up again instead of
            // keeping the old pointer.
            card = cards.find(key);
            if (!card)
                continue;
        }
        // Closing on a click is the owner's work, in slot 1.
        if (leftPressed && card->hovered)
            card->callbacks.call(1, key);
    }
}

bool DialogSystem::coversMouse() const
{
    const Vec2 mouse = DesignMouse::of(*input);
    for (const std::string& key : cards.keys()) {
        // The keys come from the map itself, and nothing is removed during this loop, so every
        // lookup finds its card.
        const Card* card = cards.find(key);
        if (card->open && (DesignMouse::isOver(card->rect, mouse) || DesignMouse::isOver(absoluteClose(*card), mouse)))
            return true;
    }
    return false;
}

void DialogSystem::draw(const std::string& key) const
{
    const Card* card = getCard(key);
    if (!card->open)
        return;
    bitmaps.drawScreen(key, card->rect);
    // CLOSE is drawn fully opaque while hovered and at half alpha otherwise.
    const ALLEGRO_COLOR tint = card->hovered ? al_map_rgba_f(1.0f, 1.0f, 1.0f, 1.0f) : al_map_rgba_f(1.0f, 1.0f, 1.0f, 0.5f);
    bitmaps.drawScreenBitmap(*card->closeImage, absoluteClose(*card), tint);
}

} // namespace QM
