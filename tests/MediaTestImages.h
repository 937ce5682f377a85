#pragma once

// Small pictures and probes for the media tests: images are painted in memory and saved into the
// test's scratch folder, and draws are checked by reading back what landed at a world point.

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/Rect.h"

namespace media_test {

struct Patch {
    QM::Rect rect; // image px
    ALLEGRO_COLOR colour;
};

inline ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

// A w x h PNG filled with background and then the patches, in order. Returns the path.
inline std::string writeImage(const std::string& path, int w, int h, ALLEGRO_COLOR background,
                              const std::vector<Patch>& patches = {})
{
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    al_set_new_bitmap_flags(oldFlags);
    ALLEGRO_BITMAP* oldTarget = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(background);
    for (const Patch& p : patches)
        al_draw_filled_rectangle(p.rect.x, p.rect.y, p.rect.x + p.rect.w, p.rect.y + p.rect.h, p.colour);
    al_save_bitmap(path.c_str(), image);
    al_set_target_bitmap(oldTarget);
    al_destroy_bitmap(image);
    return path;
}

// 8-bit channels of a colour, for exact comparisons.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
inline Rgba bytes(ALLEGRO_COLOR c)
{
    unsigned char r, g, b, a;
    al_unmap_rgba(c, &r, &g, &b, &a);
    return Rgba{r, g, b, a};
}
inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The solid colours the test pictures are painted in, as read back.
inline const Rgba red{255, 0, 0, 255};
inline const Rgba green{0, 255, 0, 255};
inline const Rgba blue{0, 0, 255, 255};

// Runs a draw call with a tiny transparent memory picture as target whose pixel (1, 1) covers the
// world square [x, x + 1) x [y, y + 1), and returns what landed there (alpha 0: nothing).
inline Rgba probe(float x, float y, const std::function<void()>& drawCall)
{
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* target = al_create_bitmap(3, 3);
    al_set_new_bitmap_flags(oldFlags);
    ALLEGRO_BITMAP* oldTarget = al_get_target_bitmap();
    al_set_target_bitmap(target);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    ALLEGRO_TRANSFORM t;
    al_identity_transform(&t);
    al_translate_transform(&t, 1.0f - x, 1.0f - y);
    al_use_transform(&t);
    drawCall();
    const Rgba seen = bytes(al_get_pixel(target, 1, 1));
    if (oldTarget)
        al_set_target_bitmap(oldTarget);
    al_destroy_bitmap(target);
    return seen;
}

// A sheet of columns x rows frames of fw x fh px, frame i painted frameColour(i).
inline ALLEGRO_COLOR frameColour(int i) { return al_map_rgb(10 + i * 3, 200 - i * 2, (i * 37) % 256); }
inline std::string writeSheet(const std::string& path, int columns, int rows, int fw, int fh)
{
    std::vector<Patch> patches;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            patches.push_back(Patch{QM::Rect(static_cast<float>(column * fw), static_cast<float>(row * fh),
                                             static_cast<float>(fw), static_cast<float>(fh)),
                                    frameColour(row * columns + column)});
    return writeImage(path, columns * fw, rows * fh, al_map_rgb(0, 0, 0), patches);
}

inline bool drawsAt(float x, float y, const std::function<void()>& drawCall) { return probe(x, y, drawCall).a != 0; }

} // namespace media_test
