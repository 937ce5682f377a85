#include "QMALengine/GUISystem.h"

// Text labels and text inputs: making them, their text rendered once into a bitmap of their own
// when it changes, and drawing them.

#include <memory>
#include <utility>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Log.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/ScaledDraw.h"
#include "QMALengine/ScreenScale.h"

namespace QM {

namespace {

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

} // namespace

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
    // A label one line high keeps its text on that line: one wider than the label shrinks to fit it
    // rather than wrap onto a line below the label, where it would be cut off.
    int size = label.sizeIndex;
    const float designLine = static_cast<float>(al_get_font_line_height(fonts->get(label.fontKey, size)));
    if (r.h < 2.0f * designLine && label.text.find('\n') == std::string::npos)
        size = fonts->fittingSize(label.fontKey, size, label.text, width);
    const float lineHeight = static_cast<float>(al_get_font_line_height(fonts->get(label.fontKey, size)));
    const float y = r.h > lineHeight ? r.h * 0.5f - lineHeight * 0.5f : label.margins[1];
    // Laid out in design units, rasterised at the layer's window px.
    Bitmap* layer = bitmaps.get(key + "_tl_t");
    al_set_target_bitmap(layer->image);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    fonts->drawScaledText(label.fontKey, size, label.colour, Vec2(r.w * 0.5f, y), width, label.alignment, label.text,
                          layerScale(*layer), ScreenScale::of(renderContext).text());
    targetBackbuffer();
}

void GUISystem::setTextLabelVisible(const std::string& key, bool visible) { getTextLabel(key)->visible = visible; }

void GUISystem::drawTextLabel(const std::string& key) const
{
    const TextLabel* label = getTextLabel(key);
    if (!label->visible)
        return;
    const Color tint(1.0f, 1.0f, 1.0f, label->alpha);
    bitmaps.drawScreenAtDest(key + "_tl", tint);
    bitmaps.drawScreenAtDest(key + "_tl_t", tint);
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
    const bool oneLine = field.lines == 1;
    const int size = oneLine ? fonts->fittingSize(field.fontKey, field.sizeIndex, field.text, width) : field.sizeIndex;
    ALLEGRO_FONT* font = fonts->get(field.fontKey, size);
    const float lineHeight = static_cast<float>(al_get_font_line_height(font));
    const float total = static_cast<float>(field.lines) * lineHeight;
    const float y = r.h > total ? r.h * 0.5f - total * 0.5f : field.margins[1];
    // Laid out in design units, rasterised at the layer's window px.
    Bitmap* layer = bitmaps.get(key + "_ti_t");
    const Vec2 scale = layerScale(*layer);
    const float glyphs = ScreenScale::of(renderContext).text();
    al_set_target_bitmap(layer->image);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.0f));
    if (oneLine && static_cast<float>(al_get_text_width(font, field.text.c_str())) > width)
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
    const Color tint(1.0f, 1.0f, 1.0f, field->alpha);
    bitmaps.drawScreenAtDest(key + "_ti", tint);
    bitmaps.drawScreenAtDest(key + "_ti_t", tint);
}

} // namespace QM
