/*
 * Checks the font store, which keeps one table per size index from 0 to 100 mapping keys to open
 * fonts. Index i is the font at i x 3 points. load opens only index 5 and keeps the path. get
 * opens any other index from that path the first time it is asked for and keeps it. Indices
 * outside 5 to 100 are clamped with an INFO line. Missing files and keys end fatally, a second
 * load remakes the key, and destroy takes the key out of every table. Drawing is checked by
 * counting inked pixels in a memory bitmap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include "MediaTestImages.h"
#include "QMALengine/Camera.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

namespace {

const char* const fontPath = "/usr/share/fonts/truetype/clear-sans/ClearSans-Regular.ttf";

class FontStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test font comes from a system package, and a test without it is skipped, not failed.
        if (!std::filesystem::exists(fontPath))
            GTEST_SKIP() << "no test font at " << fontPath << " (package fonts-clear-sans)";
        testing_support::startAllegro();
    }

    // The camera comes first because the context takes its address.
    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
};

// The line height of the font at the given points, loaded on its own.
int lineHeightAt(int points)
{
    // A font opened on its own gives a reference line height to compare with the store's font.
    ALLEGRO_FONT* font = al_load_ttf_font(fontPath, points, 0);
    const int height = al_get_font_line_height(font);
    al_destroy_font(font);
    return height;
}

TEST_F(FontStore, LoadOpensTheSmallestSizeAndEveryOtherOpensWhenFirstAskedFor)
{
    QM::FontManager fonts(&context);
    fonts.load(fontPath, "font");
    // Right after load, only index 5 holds the key.
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(fonts.sizeTables[static_cast<std::size_t>(i)].contains("font"), i == 5) << "size index " << i;

    // Every third point size from 15 to 300, each the font at its own size, opened once and kept.
    for (int i = 5; i <= 100; ++i) {
        ALLEGRO_FONT* font = fonts.get("font", i);
        ASSERT_NE(font, nullptr);
        // For example, index 5 must match 15 points and index 100 must match 300 points.
        EXPECT_EQ(al_get_font_line_height(font), lineHeightAt(i * 3)) << "size index " << i;
        EXPECT_EQ(fonts.sizeTables[static_cast<std::size_t>(i)].find("font"), font) << "size index " << i;
        // A second get returns the same pointer, so sizes are opened once.
        EXPECT_EQ(fonts.get("font", i), font) << "size index " << i;
    }
    // Indices below 5 stay empty even after every get.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(fonts.sizeTables[static_cast<std::size_t>(i)].empty());
}

TEST_F(FontStore, ASizeThatNoLongerOpensIsFatalWithTheLoadMessage)
{
    // A copy of the font is used so it can be deleted once some sizes are open.
    const std::string copy = testing_support::makeScratchDir("fonts") + "/gone.ttf";
    std::filesystem::copy_file(fontPath, copy);
    QM::FontManager fonts(&context);
    fonts.load(copy, "font");
    ALLEGRO_FONT* opened = fonts.get("font", 8);
    std::filesystem::remove(copy);
    // A size open already stays; a new one needs the file.
    EXPECT_EQ(fonts.get("font", 8), opened);
    // Opening a new size later fails with the same message a failed load gives.
    EXPECT_FATAL(fonts.get("font", 20), "Font path \"" + copy + "\" not found or initialization fails");
}

TEST_F(FontStore, SizeIndicesOutsideTheTablesAreClampedWithAnInfoLine)
{
    QM::FontManager fonts(&context);
    fonts.load(fontPath, "font");
    struct Case {
        int index;
        int tableUsed;
        std::string line;
    };
    // Each case is the index asked for, the table it should land in, and the INFO line expected.
    // Both -3 and 4 clamp to 5, and both 101 and 1000 clamp to 100.
    const Case cases[] = {
        {4, 5, "INFO: Font with key \"font\" size lower than minimum font size - 5\n"},
        {-3, 5, "INFO: Font with key \"font\" size lower than minimum font size - 5\n"},
        {5, 5, ""},
        {100, 100, ""},
        {101, 100, "INFO: Font with key \"font\" size higher than maximum font size - 100\n"},
        {1000, 100, "INFO: Font with key \"font\" size higher than maximum font size - 100\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        ALLEGRO_FONT* font = fonts.get("font", c.index);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.index;
        EXPECT_EQ(font, fonts.sizeTables[static_cast<std::size_t>(c.tableUsed)].find("font")) << c.index;
    }
}

TEST_F(FontStore, MissingFileAndMissingKeyAreFatal)
{
    QM::FontManager fonts(&context);
    const std::string missing = testing_support::makeScratchDir("fonts") + "/none.ttf";
    // A failed load leaves no entry in any table.
    EXPECT_FATAL(fonts.load(missing, "font"), "Font path \"" + missing + "\" not found or initialization fails");
    for (const auto& table : fonts.sizeTables)
        EXPECT_TRUE(table.empty());

    EXPECT_FATAL(fonts.get("font", 8), "Font with key \"font\" not found");
    // The clamp line comes before the box.
    testing::internal::CaptureStdout();
    EXPECT_FATAL(fonts.get("font", 2), "Font with key \"font\" not found");
    // The clamp INFO line is printed first, then the ERROR line for the missing key.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "INFO: Font with key \"font\" size lower than minimum font size - 5\n"
              "ERROR: Font with key \"font\" not found\n");
    EXPECT_FATAL(fonts.drawText("font", 8, QM::Color::white(), QM::Vec2(0, 0), 0, "x"), "Font with key \"font\" not found");
}

TEST_F(FontStore, ReloadRemakesAndDestroyEmptiesEveryTable)
{
    QM::FontManager fonts(&context);
    fonts.load(fontPath, "font");
    fonts.load(fontPath, "other");
    testing::internal::CaptureStdout();
    fonts.load(fontPath, "font");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Font with key \"font\" remade\n");
    // Loading the key again replaces it, so index 5 still holds two keys, not three.
    EXPECT_EQ(fonts.sizeTables[5].size(), 2u);
    fonts.get("font", 50);
    fonts.get("other", 50);
    fonts.get("other", 100);
    EXPECT_EQ(fonts.sizeTables[50].size(), 2u);

    fonts.destroy("font");
    for (const auto& table : fonts.sizeTables)
        EXPECT_FALSE(table.contains("font"));
    // Destroying one key leaves the other key's open sizes in place.
    EXPECT_TRUE(fonts.sizeTables[5].contains("other"));
    testing::internal::CaptureStdout();
    fonts.destroy("font");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Font with key \"font\" not found to destroy\n");
    EXPECT_TRUE(fonts.sizeTables[100].contains("other"));
    // A destroyed key is gone for the sizes not opened yet too.
    EXPECT_FATAL(fonts.get("font", 30), "Font with key \"font\" not found");
}

TEST_F(FontStore, TextLandsInTheCurrentTargetAndWraps)
{
    QM::FontManager fonts(&context);
    fonts.load(fontPath, "font");
    const int oldFlags = al_get_new_bitmap_flags();
    // A memory bitmap can have its pixels read back with no display. The old flags go back so
    // later bitmaps are not affected.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* target = al_create_bitmap(400, 400);
    al_set_new_bitmap_flags(oldFlags);
    al_set_target_bitmap(target);

    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += media_test::bytes(al_get_pixel(target, x, y)).a > 0;
        return ink;
    };
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    fonts.drawText("font", 12, QM::Color(1, 1, 1, 1), QM::Vec2(200, 10), ALLEGRO_ALIGN_CENTRE, "MMMM");
    const int lineHeight = al_get_font_line_height(fonts.get("font", 12));
    // Centre alignment at x 200 should leave ink on both sides of 200.
    EXPECT_GT(inkIn(100, 10, 200, 10 + lineHeight), 0);
    EXPECT_GT(inkIn(200, 10, 300, 10 + lineHeight), 0);
    // A single line leaves nothing below one line height.
    EXPECT_EQ(inkIn(0, 10 + lineHeight, 400, 400), 0);

    // Four words that do not fit in 120 px wrap onto more lines below the first.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    fonts.drawMultilineText("font", 12, QM::Color(1, 1, 1, 1), QM::Vec2(10, 10), 120.0f, ALLEGRO_ALIGN_LEFT,
                            "wrap these words now");
    // Wrapped words are expected in the second and third line bands.
    EXPECT_GT(inkIn(0, 10 + lineHeight, 400, 10 + 3 * lineHeight), 0);
    // A width of 120 from x 10 ends at 130, so there is no ink from 140 on.
    EXPECT_EQ(inkIn(140, 0, 400, 400), 0);
    al_destroy_bitmap(target);
}

} // namespace
