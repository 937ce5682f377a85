#pragma once

#include <array>
#include <memory>
#include <string>

#include <allegro5/allegro_font.h>

#include "QMALengine/Color.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Vec2.h"

namespace QM {

// Frees an Allegro font held by a store.
struct FontDeleter {
    void operator()(ALLEGRO_FONT* font) const { al_destroy_font(font); }
};

// The game's TrueType fonts, each loaded once at every size it may be drawn in. A size is asked
// for by its size index, points / 3: index 5 is 15 pt, 100 is 300 pt.
class FontManager {
public:
    static constexpr int minSizeIndex = 5;
    static constexpr int maxSizeIndex = 100;

    explicit FontManager(RenderContext* renderContext);
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Loads the file at 15, 18, ..., 300 pt; the first size that fails is fatal (the sizes loaded
    // before it stay).
    void load(const std::string& path, const std::string& key);
    // An index outside 5 .. 100 is clamped, with an INFO line.
    ALLEGRO_FONT* get(const std::string& key, int sizeIndex);
    void destroy(const std::string& key);

    // Positions in px of the current drawing target; flags are Allegro's alignment flags.
    void drawText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, int flags,
                  const std::string& text);
    // Wrapped at maxWidth px and at line breaks, with the font's own line height.
    void drawMultilineText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, float maxWidth,
                           int flags, const std::string& text);

    RenderContext* renderContext;
    // Table i holds the fonts of size index i (tables 0 .. 4 stay empty); each table keeps its keys
    // in insertion order (KeyedMap).
    std::array<KeyedMap<ALLEGRO_FONT, FontDeleter>, maxSizeIndex + 1> sizeTables;
};

} // namespace QM
