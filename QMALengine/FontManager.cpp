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

ALLEGRO_FONT* FontManager::open(const std::string& path, const std::string& key, int sizeIndex)
{
    ALLEGRO_FONT* font = al_load_ttf_font(path.c_str(), sizeIndex * 3, 0);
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
}

int FontManager::fittingSize(const std::string& key, int sizeIndex, const std::string& text, float width)
{
    // An index outside the tables is left for get to clamp and report.
    if (sizeIndex < minSizeIndex || sizeIndex > maxSizeIndex)
        return sizeIndex;
    int size = sizeIndex;
    while (size > minSizeIndex && static_cast<float>(al_get_text_width(get(key, size), text.c_str())) > width)
        --size;
    return size;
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
