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
#include "QMALengine/RenderContext.h"
#include "QMALengine/Vec2.h"

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// x of a text line on a page p px wide for an Allegro alignment flag.
float alignedX(int alignment, float pageWidth, float sideMargin)
{
    if (alignment == ALLEGRO_ALIGN_LEFT)
        return sideMargin;
    if (alignment == ALLEGRO_ALIGN_RIGHT)
        return pageWidth - sideMargin;
    return pageWidth * 0.5f;
}

Rect absoluteClose(const Card& card)
{
    return Rect(card.rect.x + card.closeRect.x, card.rect.y + card.closeRect.y, card.closeRect.w,
                card.closeRect.h);
}

// A page of its own holding the design's picture: a new image of the same size, flags and format,
// the design's pixels written into it as they are (no blending) by the renderer. A clone would
// read them back from the video card and write them again, and keep a second clean copy: some
// 30 ms and 2.4 MB a card, where this costs one draw and the page's own 1.2 MB.
std::unique_ptr<Bitmap> blankPage(const Bitmap& background)
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_new_bitmap_flags(al_get_bitmap_flags(background.image));
    al_set_new_bitmap_format(al_get_bitmap_format(background.image));
    ALLEGRO_BITMAP* image =
        al_create_bitmap(al_get_bitmap_width(background.image), al_get_bitmap_height(background.image));
    if (!image)
        fatalError("Dialog card page could not be made");
    al_set_target_bitmap(image);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap(background.image, 0.0f, 0.0f, 0);
    al_restore_state(&state);
    return std::make_unique<Bitmap>(image, *background.source, *background.destination, background.path);
}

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
    if (designs.contains(key)) {
        logInfo("Design with key " + quoted(key) + " remade");
        destroyDesign(key);
    }
    bitmaps.loadRegion(path, Rect(0.0f, 0.0f, 500.0f, 500.0f), key + "_bg");
    Bitmap* close = bitmaps.loadRegion(path, Rect(0.0f, 500.0f, 300.0f, 100.0f), key + "_close");

    auto design = std::make_unique<Design>();
    design->fontKey = fontKey;

    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(fontKey, 20)));
    if (close->cleanCopy)
        al_destroy_bitmap(close->cleanCopy);
    close->cleanCopy = al_clone_bitmap(close->image);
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
    card->closeRect = Rect(0.275f * rect.w, 0.825f * rect.h, 0.45f * rect.w, 0.15f * rect.h);

    const Design* design = getDesign(designKey);
    Bitmap* page = bitmaps.bitmaps.insert(key, blankPage(*bitmaps.get(designKey + "_bg")));
    const float p = page->source->w;

    al_set_target_bitmap(page->image);
    const Margins& m = design->margins;
    fonts->drawText(design->fontKey, design->titleSizeIndex, design->titleColour,
                    Vec2(alignedX(design->titleAlignment, p, m[0]), m[1]), design->titleAlignment, title);
    fonts->drawMultilineText(design->fontKey, design->textSizeIndex, design->textColour,
                             Vec2(alignedX(design->textAlignment, p, m[2]), m[3] + 100.0f), p - 2.0f * m[2],
                             design->textAlignment, text);
    targetBackbuffer();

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
    const bool leftPressed = input->mousePressed[1];
    // Walk a copy of the keys: the callbacks close cards and may do more.
    for (const std::string& key : cards.keys()) {
        Card* card = cards.find(key);
        if (!card || !card->open)
            continue;
        card->hovered = DesignMouse::isOver(absoluteClose(*card), mouse);
        if (card->countdown > 0) {
            --card->countdown;
        } else if (card->countdown == 0) {
            card->countdown = -1;
            card->open = false;
            card->callbacks.call(2, key);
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
    const Color tint = card->hovered ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 0.5f);
    bitmaps.drawScreenTinted(card->designKey + "_close", absoluteClose(*card), tint);
}

} // namespace QM
