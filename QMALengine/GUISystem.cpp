#include "QMALengine/GUISystem.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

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

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// Allegro's centred text flag, the one alignment the widgets use.
constexpr int centredText = ALLEGRO_ALIGN_CENTRE;

} // namespace

GUISystem::GUISystem(Input* input, RenderContext* renderContext, FontManager* fonts)
    : sprites(renderContext), bitmaps(renderContext), renderContext(renderContext), input(input), fonts(fonts)
{
}

void GUISystem::targetBackbuffer() const
{
    if (renderContext && renderContext->display && renderContext->display->display)
        al_set_target_backbuffer(renderContext->display->display);
}

// ---------------------------------------------------------------------------------------------
// Buttons

ButtonCallbacks& GUISystem::createButton(const Bitmap* source, const Rect& rect, const std::string& key, bool centred)
{
    if (buttons.contains(key)) {
        logInfo("Button with key " + quoted(key) + " remade");
        destroyButton(key);
    }
    if (!style.set)
        logInfo("GUISystem(" + quoted(key) + ") - You should use setNextButtonsFont(...) before creating Buttons.");

    auto button = std::make_unique<Button>();
    button->key = key;
    button->fontKey = style.fontKey;
    button->sizeIndex = style.sizeIndex;
    button->textColour = style.colour;
    button->styleSet = style.set;

    const float left = centred ? rect.x - rect.w * 0.5f : rect.x;
    const float top = centred ? rect.y - rect.h * 0.5f : rect.y;

    // The picture at the window px the button covers, so that it is drawn one px for one and its
    // caption is rasterised there (renderCaption).
    const ScreenScale screen = ScreenScale::of(renderContext);
    const NearestBitmaps nearest;
    const float pw = static_cast<float>(ScreenScale::length(rect.w, screen.x));
    const float ph = static_cast<float>(ScreenScale::length(rect.h, screen.y));
    ALLEGRO_BITMAP* image = al_create_bitmap(static_cast<int>(pw), static_cast<int>(ph));
    if (!image)
        fatalError("Button with key " + quoted(key) + " not created");
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    ScaledDraw::picture(source->image, *source->source, 0.0f, 0.0f, pw, ph);
    targetBackbuffer();

    auto picture = std::make_unique<Bitmap>(image, Rect(0.0f, 0.0f, pw, ph), Rect(left, top, rect.w, rect.h),
                                            std::string());
    picture->windowPixels = true;
    picture->cleanCopy = al_clone_bitmap(image);
    sprites.createScreenSpace(std::move(picture), Rect(left, top, rect.w, rect.h), key);

    return buttons.insert(key, std::move(button))->callbacks;
}

Button* GUISystem::getButton(const std::string& key) const
{
    Button* button = buttons.find(key);
    if (!button)
        fatalError("Button key " + quoted(key) + " not found");
    return button;
}

void GUISystem::destroyButton(const std::string& key)
{
    if (!buttons.contains(key)) {
        logInfo("Button with key " + quoted(key) + " not found to destroy");
        return;
    }
    sprites.destroy(key);
    buttons.take(key);
}

void GUISystem::setNextButtonsFont(const std::string& fontKey, int sizeIndex, const Color& colour)
{
    style.fontKey = fontKey;
    style.sizeIndex = sizeIndex;
    style.colour = colour;
    style.set = true;
}

void GUISystem::setButtonText(const std::string& key, const std::string& text, int lines)
{
    Button* button = getButton(key);
    button->text = text;
    button->lines = lines;
    if (button->styleSet)
        renderCaption(*button);
}

void GUISystem::setButtonTextStyle(const std::string& key, const std::string& fontKey, int sizeIndex,
                                   const Color& colour)
{
    Button* button = getButton(key);
    button->fontKey = fontKey;
    button->sizeIndex = sizeIndex;
    button->textColour = colour;
    button->styleSet = true;
    if (!button->text.empty())
        renderCaption(*button);
}

void GUISystem::setButtonTextMargins(const std::string& key, const Margins& margins)
{
    Button* button = getButton(key);
    button->textMargins = margins;
    setButtonText(key, button->text, button->lines);
}

void GUISystem::renderCaption(Button& button)
{
    const Rect d = *sprites.getRect(button.key);
    ExtBitmap* sprite = sprites.get(button.key);

    // The image that shows: the still picture, or the frame an animated sprite shows now.
    Bitmap* frame = sprite->bitmap.get();
    if (sprite->animated) {
        const std::vector<Bitmap*> frames = sprites.getFrames(button.key);
        if (sprite->frame >= 0 && static_cast<std::size_t>(sprite->frame) < frames.size())
            frame = frames[static_cast<std::size_t>(sprite->frame)];
    }
    // The band of the frame that takes the caption, in the frame's px. The margins are given in
    // the px of the picture at its design size: a frame made at the window's px scales them too.
    const Rect& s = *frame->source;
    const float perUnitX = d.w > 0.0f ? s.w / d.w : 1.0f;
    const float perUnitY = d.h > 0.0f ? s.h / d.h : 1.0f;
    const Margins& m = button.textMargins;
    const float bandW = s.w - (m[0] + m[2]) * perUnitX;
    const float bandH = s.h - (m[1] + m[3]) * perUnitY;

    // The caption laid out at the design size and rasterised at the band's own px: squeezed by the
    // margins, not clipped, and never resampled afterwards.
    const int layerW = ScreenScale::length(bandW, 1.0f), layerH = ScreenScale::length(bandH, 1.0f);
    const NearestBitmaps nearest;
    ALLEGRO_BITMAP* layer = al_create_bitmap(layerW > 0 ? layerW : 1, layerH > 0 ? layerH : 1);
    if (!layer)
        fatalError("Button with key " + quoted(button.key) + " not created");
    al_set_target_bitmap(layer);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    if (layerW > 0 && layerH > 0 && d.w > 0.0f && d.h > 0.0f) {
        // A one-line caption wider than the button is drawn at the largest smaller size that fits
        // it, rather than cut at both ends.
        const Vec2 scale(static_cast<float>(layerW) / d.w, static_cast<float>(layerH) / d.h);
        // Letters as large as the band allows both ways: margins that squeeze the band shrink them.
        const float glyphs = scale.x < scale.y ? scale.x : scale.y;
        const int size = button.lines == 1
                             ? fonts->fittingSize(button.fontKey, button.sizeIndex, button.text, d.w, scale, glyphs)
                             : button.sizeIndex;
        const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(button.fontKey, size)));
        const float total = static_cast<float>(button.lines) * lineHeight;
        const float y0 = d.h > total ? d.h * 0.5f - total * 0.5f : 0.0f;
        const PremultipliedBlend blend;
        fonts->drawScaledText(button.fontKey, size, button.textColour, Vec2(d.w * 0.5f, y0), d.w, centredText,
                              button.text, scale, glyphs);
    }

    // A frame that never had a caption has no clean copy yet: it is clean now.
    if (!frame->cleanCopy)
        frame->cleanCopy = al_clone_bitmap(frame->image);
    // Start again from the captionless picture, so only the newest caption shows.
    ALLEGRO_BITMAP* fresh = al_clone_bitmap(frame->cleanCopy);
    al_destroy_bitmap(frame->image);
    frame->image = fresh;

    al_set_target_bitmap(frame->image);
    if (layerW > 0 && layerH > 0) {
        const PremultipliedBlend blend;
        al_draw_bitmap(layer, std::round(m[0] * perUnitX), std::round(m[1] * perUnitY), 0);
    }
    targetBackbuffer();
    al_destroy_bitmap(layer);
}

void GUISystem::setAlpha(const std::string& key, float alpha)
{
    getButton(key);
    ExtBitmap* sprite = sprites.get(key);
    sprite->alpha = alpha;
    sprite->alphaStart = alpha;
    sprite->alphaActive = false;
}

void GUISystem::setColor(const std::string& key, const Color& colour)
{
    getButton(key);
    ExtBitmap* sprite = sprites.get(key);
    sprite->tint = {colour.r, colour.g, colour.b};
    sprite->tintStart = sprite->tint;
    sprite->tintActive = false;
}

void GUISystem::fadeTo(const std::string& key, float alpha)
{
    getButton(key);
    sprites.fadeTo(key, alpha, 0.02f, false, true, 0);
}

void GUISystem::colorTo(const std::string& key, const Color& colour, float step)
{
    getButton(key);
    sprites.colorTo(key, colour, step, false, false, true);
}

void GUISystem::setVisible(const std::string& key, bool visible)
{
    getButton(key);
    sprites.get(key)->visible = visible;
}

// ---------------------------------------------------------------------------------------------
// Update

void GUISystem::update()
{
    const Vec2 mouse = DesignMouse::of(*input);
    const bool leftPressed = input->mousePressed[1];
    updateButtons(mouse, leftPressed);
    sprites.update();
    updateTextInputs(mouse, leftPressed);
}

bool GUISystem::coversMouse() const
{
    const Vec2 mouse = DesignMouse::of(*input);
    for (const std::string& key : buttons.keys())
        if (sprites.get(key)->visible && DesignMouse::isOver(*sprites.getRect(key), mouse))
            return true;
    for (const std::string& key : inputs.keys())
        if (inputs.find(key)->visible && DesignMouse::isOver(*bitmaps.get(key + "_ti")->destination, mouse))
            return true;
    return false;
}

void GUISystem::updateButtons(Vec2 mouse, bool leftPressed)
{
    // Walk a copy of the keys: a callback may hide, show or restyle widgets while we walk.
    for (const std::string& key : buttons.keys()) {
        Button* button = buttons.find(key);
        if (!button)
            continue;
        ExtBitmap* sprite = sprites.get(key);
        if (!sprite->visible)
            continue;
        button->wasHovered = button->hovered;
        if (DesignMouse::isOver(*sprites.getRect(key), mouse)) {
            button->hovered = true;
            if (leftPressed) {
                button->callbacks.call(0, key);
                // The click may have removed or replaced this very button.
                button = buttons.find(key);
                if (!button)
                    continue;
            }
            if (!button->wasHovered)
                button->callbacks.call(1, key);
        } else {
            button->hovered = false;
            if (button->wasHovered)
                button->callbacks.call(2, key);
        }
    }
}

void GUISystem::updateTextInputs(Vec2 mouse, bool leftPressed)
{
    const bool enter = input->keyPressed[ALLEGRO_KEY_ENTER] || input->keyPressed[ALLEGRO_KEY_PAD_ENTER];
    const bool escape = input->keyPressed[ALLEGRO_KEY_ESCAPE];
    for (const std::string& key : inputs.keys()) {
        TextInput* field = inputs.find(key);
        if (!field || !field->visible)
            continue;
        if (leftPressed && DesignMouse::isOver(*bitmaps.get(key + "_ti")->destination, mouse))
            field->callbacks.call(0, key);
        // The click callback is where owners start editing, so look again.
        if (!field->focused || !field->visible)
            continue;
        // Everything typed since the last update, in the order typed (key repeat included).
        std::string text = field->text;
        for (const Input::TypedChar& typed : input->typed)
            text = TextInput::applyTyped(text, typed.keycode, typed.unichar, field->numeric, field->maxLength);
        setTextInputText(key, text);
        if (enter)
            field->callbacks.call(2, key);
        if (escape)
            field->callbacks.call(1, key);
    }
}

} // namespace QM
