#include "QMALengine/GUISystem.h"

// Text labels and text inputs: making them, their text rendered once into a bitmap of their own
// when it changes, and drawing them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Log.h"
#include "QMALengine/NearestBitmaps.h"
#include "QMALengine/PremultipliedBlend.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/ScaledDraw.h"
#include "QMALengine/ScreenScale.h"

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

} // namespace

const Vec2 GUISystem::bandPadding(10.0f, 3.0f);

void GUISystem::makeBackground(const std::string& bitmapKey, const Rect& rect, const Bitmap* picture)
{
    // At the window px it covers: the picture is resampled once, here, and drawn one px for one.
    Bitmap* background = bitmaps.createForWindow(rect, bitmapKey);
    al_set_target_bitmap(background->image);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    // The picture's own region, wherever it starts in its image.
    if (picture)
        ScaledDraw::picture(picture->image, *picture->source, 0.0f, 0.0f, background->source->w,
                            background->source->h);
    targetBackbuffer();
}

Vec2 GUISystem::layerScale(const Bitmap& layer) const
{
    const Rect& d = *layer.destination;
    const Rect& s = *layer.source;
    return Vec2(d.w > 0.0f ? s.w / d.w : 1.0f, d.h > 0.0f ? s.h / d.h : 1.0f);
}

void GUISystem::createTextLabel(const Rect& rect, const std::string& fontKey, int sizeIndex, const Color& colour,
                                const std::string& text, const std::string& key, const Margins& margins)
{
    makeLabel(rect, fontKey, sizeIndex, colour, text, nullptr, key, margins);
}

void GUISystem::createImageTextLabel(const Rect& rect, const std::string& fontKey, const Color& colour,
                                     const std::string& text, const Bitmap* image, const std::string& key,
                                     const Margins& margins)
{
    makeLabel(rect, fontKey, 10, colour, text, image, key, margins);
}

void GUISystem::makeLabel(const Rect& rect, const std::string& fontKey, int sizeIndex, const Color& colour,
                          const std::string& text, const Bitmap* picture, const std::string& key,
                          const Margins& margins)
{
    if (labels.contains(key)) {
        logInfo("TextLabel with key " + quoted(key) + " remade");
        destroyTextLabel(key);
    }
    const Rect place(rect.x - rect.w * 0.5f, rect.y - rect.h * 0.5f, rect.w, rect.h);
    makeBackground(key + "_tl", place, picture);
    bitmaps.createForWindow(place, key + "_tl_t");

    auto label = std::make_unique<TextLabel>();
    label->fontKey = fontKey;
    label->sizeIndex = sizeIndex;
    label->colour = colour;
    label->margins = margins;
    label->text = text;
    TextLabel* stored = labels.insert(key, std::move(label));
    // Creation always renders, the empty text included.
    renderLabelText(key, *stored);
}

TextLabel* GUISystem::getTextLabel(const std::string& key) const
{
    TextLabel* label = labels.find(key);
    if (!label)
        fatalError("TextLabel key " + quoted(key) + " not found");
    return label;
}

void GUISystem::destroyTextLabel(const std::string& key)
{
    if (!labels.contains(key)) {
        logInfo("TextLabel with key " + quoted(key) + " not found to destroy");
        return;
    }
    bitmaps.destroy(key + "_tl");
    bitmaps.destroy(key + "_tl_t");
    labels.take(key);
}

void GUISystem::setTextLabelText(const std::string& key, const std::string& text)
{
    TextLabel* label = getTextLabel(key);
    if (label->text == text)
        return;
    label->text = text;
    renderLabelText(key, *label);
}

void GUISystem::renderLabelText(const std::string& key, TextLabel& label)
{
    const Rect r = *bitmaps.get(key + "_tl")->destination;
    const float width = r.w - label.margins[2] - label.margins[0];
    const bool banded = label.backing.a > 0.0f;
    // A band's text is narrower by the band's padding, so that the band stays within the margins.
    const float wrapWidth = banded ? std::max(1.0f, width - 2.0f * bandPadding.x) : width;
    // Fitted and broken into lines by the letters as they are drawn at the window's px.
    const Vec2 scale = layerScale(*bitmaps.get(key + "_tl"));
    const float glyphs = ScreenScale::of(renderContext).text();
    // A label one line high keeps its text on that line: one wider than the label shrinks to fit it
    // rather than wrap onto a line below the label, where it would be cut off. A banded one grows
    // instead (placeBandLayer).
    int size = label.sizeIndex;
    const float designLine = static_cast<float>(al_get_font_line_height(fonts->get(label.fontKey, size)));
    if (!banded && r.h < 2.0f * designLine && label.text.find('\n') == std::string::npos)
        size = fonts->fittingSize(label.fontKey, size, label.text, width, scale, glyphs);
    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(label.fontKey, size)));
    float y = r.h > lineHeight ? r.h * 0.5f - lineHeight * 0.5f : label.margins[1];
    // The letters' size over the size index's: below 1 only where a label kept in place needs it.
    float shrink = 1.0f;
    const bool keptInPlace = banded && label.keptInPlace;
    Bitmap* layer = bitmaps.get(key + "_tl_t");
    std::vector<std::string> lines;
    if (keptInPlace) {
        y = bandPadding.y;
        if (!label.text.empty())
            shrink = keptInPlaceShrink(label, size, wrapWidth, scale, glyphs, r.h - 2.0f * bandPadding.y, lines);
        placeBandLayer(key + "_tl_t", *layer, r, 0.0f);
    } else if (banded && !label.text.empty()) {
        lines = fonts->wrapLines(label.fontKey, size, wrapWidth, label.text, scale, glyphs);
        placeBandLayer(key + "_tl_t", *layer, r, y + static_cast<float>(lines.size()) * lineHeight + bandPadding.y);
    } else if (banded) {
        placeBandLayer(key + "_tl_t", *layer, r, 0.0f);
    }
    // Laid out in design units, rasterised at the layer's window px.
    al_set_target_bitmap(layer->image);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    if (!lines.empty())
        drawBand(label, size, *layer, y, lineHeight * shrink, lines, glyphs * shrink);
    {
        const PremultipliedBlend blend;
        if (keptInPlace) {
            // The lines as they were fitted, shrink times as far apart as at the label's size.
            for (const std::string& line : lines) {
                fonts->drawScaledLine(label.fontKey, size, label.colour, Vec2(r.w * 0.5f, y), label.alignment, line,
                                      layerScale(*layer), glyphs * shrink);
                y += lineHeight * shrink;
            }
        } else {
            fonts->drawScaledText(label.fontKey, size, label.colour, Vec2(r.w * 0.5f, y), wrapWidth,
                                  label.alignment, label.text, layerScale(*layer), glyphs);
        }
    }
    targetBackbuffer();
}

float GUISystem::keptInPlaceShrink(const TextLabel& label, int sizeIndex, float wrapWidth, Vec2 scale,
                                   float glyphScale, float room, std::vector<std::string>& lines)
{
    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(label.fontKey, sizeIndex)));
    // The letters' px at the label's size, then one px less at a time: smaller letters fit more
    // words on a line, so that fewer lines, closer together, fit the room.
    const float fullPx = static_cast<float>(FontManager::scaledPixels(sizeIndex, 1.0f)) * glyphScale;
    int px = FontManager::scaledPixels(sizeIndex, glyphScale);
    float shrink = 1.0f;
    lines = fonts->wrapLines(label.fontKey, sizeIndex, wrapWidth, label.text, scale, glyphScale);
    while (static_cast<float>(lines.size()) * lineHeight * shrink > room && px > 1) {
        --px;
        shrink = static_cast<float>(px) / fullPx;
        lines = fonts->wrapLines(label.fontKey, sizeIndex, wrapWidth, label.text, scale, glyphScale * shrink);
    }
    return shrink;
}

void GUISystem::placeBandLayer(const std::string& layerKey, Bitmap& layer, const Rect& label, float needed)
{
    Rect place = label;
    if (needed > label.h) {
        place.h = needed;
        // Kept on the 1080 design units of the screen, as far as the label leaves room above it.
        const float over = label.y + needed - 1080.0f;
        if (over > 0.0f)
            place.y -= std::min(over, std::max(label.y, 0.0f));
    }
    if (*layer.destination == place)
        return;
    const ScreenScale::Pixels px = ScreenScale::of(renderContext).pixels(place);
    const NearestBitmaps nearest;
    ALLEGRO_BITMAP* image = al_create_bitmap(px.w, px.h);
    if (!image)
        fatalError("Bitmap with key " + quoted(layerKey) + " not created");
    al_destroy_bitmap(layer.image);
    layer.image = image;
    *layer.source = Rect(0.0f, 0.0f, static_cast<float>(px.w), static_cast<float>(px.h));
    *layer.destination = place;
}

void GUISystem::drawBand(const TextLabel& label, int sizeIndex, const Bitmap& layer, float top, float lineHeight,
                         const std::vector<std::string>& lines, float glyphScale)
{
    const Vec2 k = layerScale(layer);
    float widest = 0.0f;
    for (const std::string& line : lines)
        widest = std::max(widest, fonts->drawnWidth(label.fontKey, sizeIndex, line, k, glyphScale));
    // Design units, around the lines as the label centres them, within the label's margins.
    const float w = layer.destination->w;
    const float left = std::max(label.margins[0], w * 0.5f - widest * 0.5f - bandPadding.x);
    const float right = std::min(w - label.margins[2], w * 0.5f + widest * 0.5f + bandPadding.x);
    const float bottom = top + static_cast<float>(lines.size()) * lineHeight + bandPadding.y;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_BLENDER);
    // The band's own colour and alpha, premultiplied as the layer holds them, not blended with the
    // clear layer: the text goes over it.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    const Color& c = label.backing;
    al_draw_filled_rectangle(std::round(left * k.x), std::round(std::max(0.0f, top - bandPadding.y) * k.y),
                             std::round(right * k.x), std::round(bottom * k.y),
                             al_map_rgba_f(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
    al_restore_state(&state);
}

void GUISystem::setTextLabelBacking(const std::string& key, const Color& backing)
{
    TextLabel* label = getTextLabel(key);
    label->backing = backing;
    renderLabelText(key, *label);
}

void GUISystem::setTextLabelKeptInPlace(const std::string& key, bool kept)
{
    TextLabel* label = getTextLabel(key);
    label->keptInPlace = kept;
    renderLabelText(key, *label);
}

void GUISystem::setTextLabelVisible(const std::string& key, bool visible) { getTextLabel(key)->visible = visible; }

void GUISystem::drawTextLabel(const std::string& key) const
{
    const TextLabel* label = getTextLabel(key);
    if (!label->visible)
        return;
    bitmaps.drawScreenAtDest(key + "_tl", Color(1.0f, 1.0f, 1.0f, label->alpha));
    const PremultipliedBlend blend;
    bitmaps.drawScreenAtDest(key + "_tl_t", Color(label->alpha, label->alpha, label->alpha, label->alpha));
}

TextInputCallbacks& GUISystem::createTextInput(const Rect& rect, int lines, int maxLength, const std::string& fontKey,
                                               int sizeIndex, const Color& colour, const Bitmap* image,
                                               const std::string& key, bool numeric, const std::string& text,
                                               bool centred, const Margins& margins)
{
    if (inputs.contains(key)) {
        logInfo("TextInput with key " + quoted(key) + " remade");
        bitmaps.destroy(key + "_ti");
        bitmaps.destroy(key + "_ti_t");
        inputs.take(key);
    }
    const Rect place = centred ? Rect(rect.x - rect.w * 0.5f, rect.y - rect.h * 0.5f, rect.w, rect.h) : rect;
    makeBackground(key + "_ti", place, image);
    bitmaps.createForWindow(place, key + "_ti_t");

    auto field = std::make_unique<TextInput>();
    field->lines = lines;
    field->maxLength = maxLength;
    field->numeric = numeric;
    field->fontKey = fontKey;
    field->sizeIndex = sizeIndex;
    field->colour = colour;
    field->margins = margins;
    field->text = text;
    TextInput* stored = inputs.insert(key, std::move(field));
    // Creation always renders, the empty text included; the text is the given one from the start,
    // so there is no change to report.
    renderInputText(key, *stored);
    return stored->callbacks;
}

TextInput* GUISystem::getTextInput(const std::string& key) const
{
    TextInput* field = inputs.find(key);
    if (!field)
        fatalError("TextInput key " + quoted(key) + " not found");
    return field;
}

void GUISystem::setTextInputText(const std::string& key, const std::string& text)
{
    TextInput* field = getTextInput(key);
    if (field->text == text)
        return;
    field->text = text;
    field->callbacks.call(3, key);
    renderInputText(key, *field);
}

void GUISystem::renderInputText(const std::string& key, TextInput& field)
{
    const Rect r = *bitmaps.get(key + "_ti")->destination;
    const float width = r.w - field.margins[2] - field.margins[0];
    // One line wider than the field shrinks to fit it; past the smallest size it shows its end,
    // where the typing goes, cut at the left only.
    // Laid out in design units, rasterised at the layer's window px; fitted by the letters as they
    // are drawn there.
    Bitmap* layer = bitmaps.get(key + "_ti_t");
    const Vec2 scale = layerScale(*layer);
    const float glyphs = ScreenScale::of(renderContext).text();
    const bool oneLine = field.lines == 1;
    const int size = oneLine ? fonts->fittingSize(field.fontKey, field.sizeIndex, field.text, width, scale, glyphs)
                             : field.sizeIndex;
    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(field.fontKey, size)));
    const float total = static_cast<float>(field.lines) * lineHeight;
    const float y = r.h > total ? r.h * 0.5f - total * 0.5f : field.margins[1];
    al_set_target_bitmap(layer->image);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    const PremultipliedBlend blend;
    if (oneLine && fonts->drawnWidth(field.fontKey, size, field.text, scale, glyphs) > width)
        fonts->drawScaledLine(field.fontKey, size, field.colour, Vec2(r.w - field.margins[2], y), ALLEGRO_ALIGN_RIGHT,
                              field.text, scale, glyphs);
    else
        fonts->drawScaledText(field.fontKey, size, field.colour, Vec2(r.w * 0.5f, y), width, field.alignment,
                              field.text, scale, glyphs);
    targetBackbuffer();
}

std::string GUISystem::getTextInputText(const std::string& key) const { return getTextInput(key)->text; }

void GUISystem::setTextInputVisible(const std::string& key, bool visible) { getTextInput(key)->visible = visible; }

void GUISystem::setTextInputAlpha(const std::string& key, float alpha) { getTextInput(key)->alpha = alpha; }

void GUISystem::drawTextInput(const std::string& key) const
{
    const TextInput* field = getTextInput(key);
    if (!field->visible)
        return;
    bitmaps.drawScreenAtDest(key + "_ti", Color(1.0f, 1.0f, 1.0f, field->alpha));
    const PremultipliedBlend blend;
    bitmaps.drawScreenAtDest(key + "_ti_t", Color(field->alpha, field->alpha, field->alpha, field->alpha));
}

} // namespace QM
