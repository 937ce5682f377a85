#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The game's TrueType fonts, at every third point size from 15 to 300. A size is asked for by its
// size index, points / 3: index 5 is 15 pt, 100 is 300 pt. Each size is opened the first time it is
// asked for and kept from then on: the screens use a handful of the 96.
class FontManager {
public:
    static constexpr int minSizeIndex = 5;
    static constexpr int maxSizeIndex = 100;

    explicit FontManager(RenderContext* renderContext);
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Opens the file at 15 pt at once (a file that does not open is fatal here) and remembers the
    // path for the other sizes.
    void load(const std::string& path, const std::string& key);
    // An index outside 5 .. 100 is clamped, with an INFO line. A size not open yet is opened now;
    // failing that is fatal, as in load.
    ALLEGRO_FONT* get(const std::string& key, int sizeIndex);
    void destroy(const std::string& key);

    // Positions in px of the current drawing target; flags are Allegro's alignment flags.
    void drawText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, int flags,
                  const std::string& text);
    // The largest size index from sizeIndex down to the smallest at which the text, as one line,
    // fits width design px both as the design font sets it and as drawScaledLine draws it at scale
    // and glyphScale: drawn at most width wide, and within its outer 2 % (a frame's) no wider than
    // at the design size; the smallest when even that is wider. An index outside 5 .. 100 comes
    // back as it is.
    int fittingSize(const std::string& key, int sizeIndex, const std::string& text, float width,
                    Vec2 scale = Vec2(1.0f, 1.0f), float glyphScale = 1.0f);
    // The width of text as one line, in design px, as drawScaledLine draws it: the font at the
    // design size times glyphScale, on a target of scale.x px a design px across. The letters of a
    // small font are relatively wider than the design font's (hinting rounds them up to whole px),
    // so text that fits at the design size may not fit drawn smaller.
    float drawnWidth(const std::string& key, int sizeIndex, const std::string& text, Vec2 scale = Vec2(1.0f, 1.0f),
                     float glyphScale = 1.0f);
    // Wrapped at maxWidth px and at line breaks, with the font's own line height.
    void drawMultilineText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, float maxWidth,
                           int flags, const std::string& text);

    // The font of key made at px px (a design size index stands for 3 px a step). Sizes of whole
    // size indices are the tables' own fonts; the others are opened when first asked for and kept.
    ALLEGRO_FONT* getPixels(const std::string& key, int px);
    // The px of size index sizeIndex (clamped as get clamps it) at the given scale, at least 1.
    static int scaledPixels(int sizeIndex, float scale);
    // The text as drawMultilineText lays it out at its design size (the design font's line height),
    // drawn in px of the current target with the font at the design size times glyphScale, each
    // line at its design position times scale (across, down): the design layout on a window of
    // that scale, rasterised there. The lines are broken where the drawn letters reach maxWidth
    // design px (wrapLines). A scale of (1, 1) with glyphScale 1 is drawMultilineText itself.
    void drawScaledText(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, float maxWidth,
                        int flags, const std::string& text, Vec2 scale, float glyphScale);
    // The same for one line that is never broken (drawText).
    void drawScaledLine(const std::string& key, int sizeIndex, const Color& colour, Vec2 position, int flags,
                        const std::string& text, Vec2 scale, float glyphScale);
    // The lines drawMultilineText makes of text at maxWidth px; with a scale, the lines
    // drawScaledText draws, broken by the drawn letters' widths at maxWidth design px.
    std::vector<std::string> wrapLines(const std::string& key, int sizeIndex, float maxWidth, const std::string& text,
                                       Vec2 scale = Vec2(1.0f, 1.0f), float glyphScale = 1.0f);

    RenderContext* renderContext;
    // Table i holds the fonts of size index i opened so far (tables 0 .. 4 stay empty); each table
    // keeps its keys in insertion order (KeyedMap).
    std::array<KeyedMap<ALLEGRO_FONT, FontDeleter>, maxSizeIndex + 1> sizeTables;
    // The file of every loaded key, for the sizes still to be opened.
    std::map<std::string, std::string> paths;
    // Fonts at px sizes between the tables' steps (a window smaller or larger than the design
    // space), by key and px.
    std::map<std::pair<std::string, int>, std::unique_ptr<ALLEGRO_FONT, FontDeleter>> pixelFonts;

private:
    // The font drawScaledLine draws size index sizeIndex with at glyphScale.
    ALLEGRO_FONT* drawnFont(const std::string& key, int sizeIndex, float glyphScale);
    // The file at px px with glyphs drawn unfiltered; nullptr when it does not open.
    static ALLEGRO_FONT* loadFile(const std::string& path, int px);
    // Opens the file of key at size index i into table i; fatal when it does not open.
    ALLEGRO_FONT* open(const std::string& path, const std::string& key, int sizeIndex);
};

} // namespace QM
