#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "level/LevelItems.h"

// Pictures and frames for the background drawing tests: what a view of 1920 x 1080 px shows.
namespace testing_support {

// A 64 x 64 picture of one colour; with a hole, its middle pixel is fully transparent.
inline void savePicture(const std::string& path, ALLEGRO_COLOR colour, bool hole)
{
    ALLEGRO_BITMAP* image = al_create_bitmap(64, 64);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(colour);
    if (hole)
        al_put_pixel(32, 32, al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(target);
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image)) << path;
    al_destroy_bitmap(image);
}

inline BackgroundItem backgroundAt(const char* path, QM::Rect rect, float angle)
{
    BackgroundItem b;
    b.path = path;
    b.rect = rect;
    b.angle = angle;
    return b;
}

// A 1920 x 1080 bitmap to draw into in place of the display, and its pixels after a drawing.
class ViewPixels {
public:
    ViewPixels() : target(al_create_bitmap(1920, 1080)) {}
    ~ViewPixels() { al_destroy_bitmap(target); }
    ViewPixels(const ViewPixels&) = delete;
    ViewPixels& operator=(const ViewPixels&) = delete;

    bool ready() const { return target != nullptr; }

    // The pixels draw leaves on black, row by row.
    std::vector<std::uint32_t> of(const std::function<void()>& draw)
    {
        ALLEGRO_BITMAP* before = al_get_target_bitmap();
        al_set_target_bitmap(target);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        draw();
        ALLEGRO_LOCKED_REGION* locked = al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < 1080; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(locked->data) +
                                                                     static_cast<std::ptrdiff_t>(y) * locked->pitch);
            out.insert(out.end(), row, row + 1920);
        }
        al_unlock_bitmap(target);
        al_set_target_bitmap(before);
        return out;
    }

    static std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }

private:
    ALLEGRO_BITMAP* target;
};

} // namespace testing_support
