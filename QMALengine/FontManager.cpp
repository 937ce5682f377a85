#include "QMALengine/FontManager.h"

#include <cmath>
#include <iterator>

#include <allegro5/allegro_ttf.h>

#include "QMALengine/Log.h"
#include "QMALengine/NearestBitmaps.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

ALLEGRO_FONT* FontManager::loadFile(const std::string& path, int px)
{
    // Text is always drawn at the px it was made at: glyphs sampled nearest land on whole px
    // wherever a line starts, where filtered ones would blur across two.
    const NearestBitmaps nearest;
    return al_load_ttf_font(path.c_str(), px, 0);
}

FontManager::FontManager(RenderContext* renderContext) : renderContext(renderContext) {}

FontManager::~FontManager()
{
    pixelFonts.clear();
    for (KeyedMap<ALLEGRO_FONT, FontDeleter>& table : sizeTables)
        table.clear();
}

ALLEGRO_FONT* FontManager::open(const std::string& path, const std::string& key, int sizeIndex)
{
    ALLEGRO_FONT* font = loadFile(path, sizeIndex * 3);
    if (!font)
        fatalError("Font path " + quoted(path) + " not found or initialization fails");
    return sizeTables[static_cast<std::size_t>(sizeIndex)].insert(key, std::unique_ptr<ALLEGRO_FONT, FontDeleter>(font));
}

void FontManager::load(const std::string& path, const std::string& key)
{
    if (paths.count(key)) {
        logInfo("Font with key " + quoted(key) + " remade");
        destroy(key);
    }
    // The smallest size at once: a file that cannot be read is found out here, not mid-game.
    open(path, key, minSizeIndex);
    paths[key] = path;
}

ALLEGRO_FONT* FontManager::get(const std::string& key, int sizeIndex)
{
    if (sizeIndex < minSizeIndex) {
        logInfo("Font with key " + quoted(key) + " size lower than minimum font size - " +
                std::to_string(minSizeIndex));
        sizeIndex = minSizeIndex;
    } else if (sizeIndex > maxSizeIndex) {
        logInfo("Font with key " + quoted(key) + " size higher than maximum font size - " +
                std::to_string(maxSizeIndex));
        sizeIndex = maxSizeIndex;
    }
    if (ALLEGRO_FONT* font = sizeTables[static_cast<std::size_t>(sizeIndex)].find(key))
        return font;
    const auto known = paths.find(key);
    if (known == paths.end())
        fatalError("Font with key " + quoted(key) + " not found");
    return open(known->second, key, sizeIndex);
}

void FontManager::destroy(const std::string& key)
{
    if (!paths.erase(key)) {
        logInfo("Font with key " + quoted(key) + " not found to destroy");
        return;
    }
    for (KeyedMap<ALLEGRO_FONT, FontDeleter>& table : sizeTables)
        table.take(key);
    for (auto it = pixelFonts.begin(); it != pixelFonts.end();)
        it = it->first.first == key ? pixelFonts.erase(it) : std::next(it);
}

int FontManager::fittingSize(const std::string& key, int sizeIndex, const std::string& text, float width, Vec2 scale,
                             float glyphScale)
{
    // An index outside the tables is left for get to clamp and report.
    if (sizeIndex < minSizeIndex || sizeIndex > maxSizeIndex)
        return sizeIndex;
    // First as the design font fits it: the sizes it leaves out are never tried drawn, so that only
    // the fonts of the sizes drawn are opened.
    int size = sizeIndex;
    while (size > minSizeIndex && drawnWidth(key, size, text) > width)
        --size;
    // A field's outer 2 % on either side is where its frame is drawn: a line drawn reaches into it
    // only as far as the design layout does, whose letters are narrower (hinting rounds small
    // letters up to whole px): a text that stays clear of the frame at the design size stays clear
    // of it on any window.
    const auto fits = [&](int s) {
        const float drawn = drawnWidth(key, s, text, scale, glyphScale);
        return drawn <= width && (drawn <= 0.96f * width || drawn <= drawnWidth(key, s, text));
    };
    while (size > minSizeIndex && !fits(size))
        --size;
    return size;
}

ALLEGRO_FONT* FontManager::drawnFont(const std::string& key, int sizeIndex, float glyphScale)
{
    return getPixels(key, scaledPixels(sizeIndex, glyphScale));
}

float FontManager::drawnWidth(const std::string& key, int sizeIndex, const std::string& text, Vec2 scale,
                              float glyphScale)
{
    const float px = static_cast<float>(al_get_text_width(drawnFont(key, sizeIndex, glyphScale), text.c_str()));
    return scale.x > 0.0f ? px / scale.x : px;
}

void FontManager::drawText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, int flags,
                           const std::string& text)
{
    al_draw_text(get(key, sizeIndex), al_map_rgba_f(colour.r, colour.g, colour.b, colour.a), position.x, position.y,
                 flags, text.c_str());
}

void FontManager::drawMultilineText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position,
                                    float maxWidth, int flags, const std::string& text)
{
    al_draw_multiline_text(get(key, sizeIndex), al_map_rgba_f(colour.r, colour.g, colour.b, colour.a), position.x,
                           position.y, maxWidth, 0.0f, flags, text.c_str());
}

ALLEGRO_FONT* FontManager::getPixels(const std::string& key, int px)
{
    if (px % 3 == 0 && px / 3 >= minSizeIndex && px / 3 <= maxSizeIndex)
        return get(key, px / 3);
    const std::pair<std::string, int> id(key, px);
    const auto found = pixelFonts.find(id);
    if (found != pixelFonts.end())
        return found->second.get();
    const auto known = paths.find(key);
    if (known == paths.end())
        fatalError("Font with key " + quoted(key) + " not found");
    ALLEGRO_FONT* font = loadFile(known->second, px);
    if (!font)
        fatalError("Font path " + quoted(known->second) + " not found or initialization fails");
    pixelFonts.emplace(id, std::unique_ptr<ALLEGRO_FONT, FontDeleter>(font));
    return font;
}

int FontManager::scaledPixels(int sizeIndex, float scale)
{
    const int index = sizeIndex < minSizeIndex ? minSizeIndex : (sizeIndex > maxSizeIndex ? maxSizeIndex : sizeIndex);
    const float px = static_cast<float>(index * 3) * scale;
    // A window of a thousandth of the design size still gets letters of one px; NaN likewise.
    if (!(px >= 1.0f))
        return 1;
    return px > 3000.0f ? 3000 : static_cast<int>(std::lround(px));
}

std::vector<std::string> FontManager::wrapLines(const std::string& key, int sizeIndex, float maxWidth,
                                                const std::string& text, Vec2 scale, float glyphScale)
{
    std::vector<std::string> lines;
    al_do_multiline_text(
        drawnFont(key, sizeIndex, glyphScale), scale.x > 0.0f ? maxWidth * scale.x : maxWidth, text.c_str(),
        [](int, const char* line, int size, void* extra) {
            static_cast<std::vector<std::string>*>(extra)->emplace_back(line, static_cast<std::size_t>(size));
            return true;
        },
        &lines);
    return lines;
}

void FontManager::drawScaledText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position,
                                 float maxWidth, int flags, const std::string& text, Vec2 scale, float glyphScale)
{
    if (scale.x == 1.0f && scale.y == 1.0f && glyphScale == 1.0f) {
        drawMultilineText(key, sizeIndex, colour, position, maxWidth, flags, text);
        return;
    }
    const float lineHeight = static_cast<float>(al_get_font_line_height(get(key, sizeIndex)));
    float y = position.y;
    for (const std::string& line : wrapLines(key, sizeIndex, maxWidth, text, scale, glyphScale)) {
        drawScaledLine(key, sizeIndex, colour, Vec2(position.x, y), flags, line, scale, glyphScale);
        y += lineHeight;
    }
}

void FontManager::drawScaledLine(const std::string& key, int sizeIndex, const Color& colour, Vec2 position,
                                 int flags, const std::string& text, Vec2 scale, float glyphScale)
{
    if (scale.x == 1.0f && scale.y == 1.0f && glyphScale == 1.0f) {
        drawText(key, sizeIndex, colour, position, flags, text);
        return;
    }
    ALLEGRO_FONT* font = drawnFont(key, sizeIndex, glyphScale);
    // On whole px, as the design font's glyphs sit on whole design px.
    al_draw_text(font, al_map_rgba_f(colour.r, colour.g, colour.b, colour.a), std::round(position.x * scale.x),
                 std::round(position.y * scale.y), flags, text.c_str());
}

} // namespace QM
