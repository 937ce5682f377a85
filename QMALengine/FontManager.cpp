#include "QMALengine/FontManager.h"

#include <allegro5/allegro_ttf.h>

#include "QMALengine/Log.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

FontManager::FontManager(RenderContext* renderContext) : renderContext(renderContext) {}

FontManager::~FontManager()
{
    for (KeyedMap<ALLEGRO_FONT, FontDeleter>& table : sizeTables)
        table.clear();
}

void FontManager::load(const std::string& path, const std::string& key)
{
    if (sizeTables[minSizeIndex].contains(key)) {
        logInfo("Font with key " + quoted(key) + " remade");
        destroy(key);
    }
    for (int points = minSizeIndex * 3; points <= maxSizeIndex * 3; points += 3) {
        ALLEGRO_FONT* font = al_load_ttf_font(path.c_str(), points, 0);
        if (!font)
            fatalError("Font path " + quoted(path) + " not found or initialization fails");
        sizeTables[static_cast<std::size_t>(points / 3)].insert(key, std::unique_ptr<ALLEGRO_FONT, FontDeleter>(font));
    }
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
    ALLEGRO_FONT* font = sizeTables[static_cast<std::size_t>(sizeIndex)].find(key);
    if (!font)
        fatalError("Font with key " + quoted(key) + " not found");
    return font;
}

void FontManager::destroy(const std::string& key)
{
    if (!sizeTables[minSizeIndex].contains(key)) {
        logInfo("Font with key " + quoted(key) + " not found to destroy");
        return;
    }
    for (KeyedMap<ALLEGRO_FONT, FontDeleter>& table : sizeTables)
        table.take(key);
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

} // namespace QM
