#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <allegro5/allegro_font.h>

#include "GuiTestRig.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/GUISystem.h"

// Texts wider than their widget: a smaller size that fits, and past the smallest size the end of
// a typed text.
namespace {

using gui_test::Rig;

// The columns (or rows) first and last of an image where it differs from a reference of the same
// size; -1, -1 when it does not.
std::pair<int, int> inkSpan(const std::vector<unsigned char>& image, const std::vector<unsigned char>& reference,
                            int width, bool rows)
{
    int first = -1, last = -1;
    for (std::size_t i = 0; i < image.size(); i += 4) {
        bool differs = false;
        for (std::size_t c = 0; c < 4; ++c)
            differs = differs || image[i + c] != reference[i + c];
        if (!differs)
            continue;
        const std::size_t pixel = i / 4, w = static_cast<std::size_t>(width);
        const int at = static_cast<int>(rows ? pixel / w : pixel % w);
        first = first < 0 || at < first ? at : first;
        last = at > last ? at : last;
    }
    return {first, last};
}

std::pair<int, int> inkColumns(const std::vector<unsigned char>& image, const std::vector<unsigned char>& reference,
                               int width)
{
    return inkSpan(image, reference, width, false);
}

std::pair<int, int> inkRows(const std::vector<unsigned char>& image, const std::vector<unsigned char>& reference,
                            int width)
{
    return inkSpan(image, reference, width, true);
}

int textWidth(Rig& rig, int sizeIndex, const std::string& text)
{
    return al_get_text_width(rig.fonts.get("font", sizeIndex), text.c_str());
}

TEST(GUITextFit, TheFittingSizeIsTheLargestNotAboveTheGivenOneWhoseLineFits)
{
    Rig rig;
    const std::string text = "Vokra/QMALengine-screen.png";
    const int at10 = textWidth(rig, 10, text);
    struct Case {
        int sizeIndex;
        float width;
        int expected; // 0: the largest that fits, found by measuring
    };
    const Case cases[] = {
        {10, static_cast<float>(at10), 10},          // exactly as wide: kept
        {10, static_cast<float>(at10) - 1.0f, 0},    // one px short: smaller
        {10, 250.0f, 0},                              // much smaller
        {10, 1.0f, QM::FontManager::minSizeIndex},    // nothing fits: the smallest
        {3, 1.0f, 3},                                 // outside the tables: left to get
        {120, 1.0f, 120},
    };
    for (const Case& c : cases) {
        const int fitted = rig.fonts.fittingSize("font", c.sizeIndex, text, c.width);
        if (c.expected != 0) {
            EXPECT_EQ(fitted, c.expected) << c.sizeIndex << " in " << c.width;
            continue;
        }
        EXPECT_LT(fitted, c.sizeIndex) << c.width;
        EXPECT_LE(static_cast<float>(textWidth(rig, fitted, text)), c.width);
        EXPECT_GT(static_cast<float>(textWidth(rig, fitted + 1, text)), c.width);
    }
    EXPECT_EQ(rig.fonts.fittingSize("font", 10, "", 0.0f), 10);
}

TEST(GUITextFit, ACaptionWiderThanItsButtonIsDrawnWholeInsideIt)
{
    Rig rig;
    QM::GUISystem gui(&rig.input, &rig.context, &rig.fonts);
    gui.setNextButtonsFont("font", 12, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    const std::unique_ptr<QM::Bitmap> picture = gui_test::solidPicture(64, 16, al_map_rgb(40, 80, 120));
    const std::string caption = "Import/Export";
    ASSERT_GT(textWidth(rig, 12, caption), 190);
    gui.createButton(picture.get(), QM::Rect(0.0f, 0.0f, 190.0f, 60.0f), "b", false);
    QM::ExtBitmap* sprite = gui.sprites.get("b");
    const std::vector<unsigned char> clean = gui_test::pixels(sprite->bitmap->image);
    // The image holds the window px of the button.
    const int width = al_get_bitmap_width(sprite->bitmap->image);
    gui.setButtonText("b", caption, 1);
    const auto [first, last] = inkColumns(gui_test::pixels(sprite->bitmap->image), clean, width);
    EXPECT_GT(first, 0) << "cut at the left";
    EXPECT_LT(last, width - 1) << "cut at the right";
    // The style keeps the size asked for; only the drawing is smaller.
    EXPECT_EQ(gui.getButton("b")->sizeIndex, 12);
}

TEST(GUITextFit, AOneLineInputShrinksItsTextAndPastTheSmallestSizeShowsItsEnd)
{
    Rig rig;
    QM::GUISystem gui(&rig.input, &rig.context, &rig.fonts);
    const std::unique_ptr<QM::Bitmap> picture = gui_test::solidPicture(64, 16, al_map_rgb(40, 80, 120));
    gui.createTextInput(QM::Rect(0.0f, 0.0f, 300.0f, 50.0f), 1, 100, "font", 8, QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                        picture.get(), "path", false, "", false, QM::Margins{0.0f, 0.0f, 0.0f, 0.0f});
    ALLEGRO_BITMAP* layer = gui.bitmaps.get("path_ti_t")->image;
    const std::vector<unsigned char> empty = gui_test::pixels(layer);
    // The layer holds the window px of the field.
    const int width = al_get_bitmap_width(layer);

    // Wider than the field at its own size, narrower at a smaller one: whole, inside both ends.
    const std::string path = "Vokra/QMALengine-screen.png";
    ASSERT_GT(textWidth(rig, 8, path), 300);
    gui.setTextInputText("path", path);
    auto [first, last] = inkColumns(gui_test::pixels(layer), empty, width);
    EXPECT_GT(first, 0);
    EXPECT_LT(last, width - 1);

    // Too long even at the smallest size: its end shows up to the right edge, the start is cut.
    const std::string longPath = "Vokra/a-very-long-folder-name/and-another-one/level7bg.png";
    ASSERT_GT(textWidth(rig, QM::FontManager::minSizeIndex, longPath), 300);
    gui.setTextInputText("path", longPath);
    std::tie(first, last) = inkColumns(gui_test::pixels(layer), empty, width);
    EXPECT_EQ(first, 0);
    EXPECT_GE(last, width - 10);
    EXPECT_LT(last, width);

    // A text that fits is drawn at the field's own size, as before.
    gui.setTextInputText("path", "level7bg.png");
    const std::vector<unsigned char> shortText = gui_test::pixels(layer);
    gui.createTextInput(QM::Rect(0.0f, 60.0f, 300.0f, 50.0f), 1, 100, "font", 8, QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                        picture.get(), "other", false, "level7bg.png", false, QM::Margins{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(gui_test::pixels(gui.bitmaps.get("other_ti_t")->image), shortText);
}

} // namespace

// A notice one line high and wider than its label is drawn whole on that line, not wrapped onto
// a second line that the label cuts off; a label two lines high still wraps.
TEST(GUITextFit, AOneLineLabelShrinksItsTextInsteadOfWrapping)
{
    Rig rig;
    QM::GUISystem gui(&rig.input, &rig.context, &rig.fonts);
    const std::string notice = "No more backgrounds: 4096 is the most";
    ASSERT_GT(textWidth(rig, 8, notice), 300);
    gui.createTextLabel(QM::Rect(0.0f, 0.0f, 300.0f, 36.0f), "font", 8, QM::Color(1.0f, 1.0f, 1.0f, 1.0f), "", "one",
                        QM::Margins{0.0f, 0.0f, 0.0f, 0.0f});
    ALLEGRO_BITMAP* layer = gui.bitmaps.get("one_tl_t")->image;
    const std::vector<unsigned char> empty = gui_test::pixels(layer);
    // The layer holds the window px of the label: two thirds of the design size here.
    const int width = al_get_bitmap_width(layer), height = al_get_bitmap_height(layer);
    const float scale = static_cast<float>(rig.windowWidth) / 1920.0f;
    gui.setTextLabelText("one", notice);
    const auto [first, last] = inkColumns(gui_test::pixels(layer), empty, width);
    EXPECT_GT(first, 0) << "cut at the left";
    EXPECT_LT(last, width - 1) << "cut at the right";
    const auto [top, bottom] = inkRows(gui_test::pixels(layer), empty, width);
    EXPECT_GT(top, 0) << "cut at the top";
    EXPECT_LT(bottom, height - 1) << "cut at the bottom";
    // A text that fits keeps its size: its ink is wider than the next size's whole advance.
    gui.setTextLabelText("one", "Loaded");
    const auto [a, b] = inkColumns(gui_test::pixels(layer), empty, width);
    EXPECT_GT(static_cast<float>(b - a + 1), static_cast<float>(textWidth(rig, 7, "Loaded")) * scale);
    EXPECT_LE(static_cast<float>(b - a + 1), static_cast<float>(textWidth(rig, 8, "Loaded")) * scale + 1.0f);

    const int lineHeight = al_get_font_line_height(rig.fonts.get("font", 8));
    gui.createTextLabel(QM::Rect(0.0f, 40.0f, 300.0f, static_cast<float>(3 * lineHeight)), "font", 8,
                        QM::Color(1.0f, 1.0f, 1.0f, 1.0f), notice, "two", QM::Margins{0.0f, 0.0f, 0.0f, 0.0f});
    ALLEGRO_BITMAP* tall = gui.bitmaps.get("two_tl_t")->image;
    const int tallHeight = al_get_bitmap_height(tall);
    const std::vector<unsigned char> blank(gui_test::pixels(tall).size(), 0);
    const auto [tallTop, tallBottom] = inkRows(gui_test::pixels(tall), blank, al_get_bitmap_width(tall));
    EXPECT_GT(static_cast<float>(tallBottom - tallTop), static_cast<float>(lineHeight) * scale)
        << "two lines of " << tallHeight;
}

// A notice with a band behind it wraps a text wider than its label at its own size, and its text
// layer grows down to hold every line; at the foot of the screen it grows up instead. The band
// lies behind the letters, in its own colour.
TEST(GUITextFit, ABandedLabelWrapsALongTextAndGrowsToHoldIt)
{
    Rig rig;
    QM::GUISystem gui(&rig.input, &rig.context, &rig.fonts);
    const std::string notice = "Left out: 1 ground point: too close together or beyond the world range";
    ASSERT_GT(textWidth(rig, 8, notice), 2 * 300);
    const QM::Color band(0.0f, 0.0f, 0.5f, 1.0f);
    const float lineHeight = static_cast<float>(al_get_font_line_height(rig.fonts.get("font", 8)));
    struct Case {
        float centreY;  // design units; the label is 36 high
        float layerTop; // where its text layer starts
    };
    const Case cases[] = {
        {200.0f, 182.0f},
        // 1080 - 18 would put three lines below the screen's foot: lifted to end at 1080.
        {1062.0f, -1.0f},
    };
    for (const Case& c : cases) {
        gui.createTextLabel(QM::Rect(960.0f, c.centreY, 300.0f, 36.0f), "font", 8, QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                            "", "notice", QM::Margins{0.0f, 0.0f, 0.0f, 0.0f});
        gui.setTextLabelBacking("notice", band);
        gui.setTextLabelText("notice", notice);
        const QM::Bitmap* layer = gui.bitmaps.get("notice_tl_t");
        const QM::Rect& at = *layer->destination;
        EXPECT_GE(at.h, 3.0f * lineHeight) << c.centreY;
        if (c.layerTop >= 0.0f)
            EXPECT_EQ(at.y, c.layerTop);
        else
            EXPECT_FLOAT_EQ(at.y + at.h, 1080.0f);
        // The layer holds the window px of its place.
        EXPECT_EQ(layer->source->h, std::round(at.h * static_cast<float>(rig.windowHeight) / 1080.0f));

        // Letters on three lines or more, over the band: the band's colour fills the layer's
        // middle column between the lines, white letters lie within it.
        const std::vector<unsigned char> px = gui_test::pixels(layer->image);
        const int w = al_get_bitmap_width(layer->image), h = al_get_bitmap_height(layer->image);
        int bandRows = 0, letterRows = 0;
        for (int y = 0; y < h; ++y) {
            bool banded = false, lettered = false;
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                banded = banded || (p[0] == 0 && p[1] == 0 && p[2] == 128 && p[3] == 255);
                lettered = lettered || (p[0] > 200 && p[1] > 200 && p[2] > 200);
            }
            bandRows += banded;
            letterRows += lettered;
        }
        EXPECT_GT(static_cast<float>(letterRows), 2.0f * lineHeight * 0.5f) << c.centreY;
        EXPECT_GE(bandRows, letterRows) << c.centreY;
        // A short text is back at the label's own place, one line high.
        gui.setTextLabelText("notice", "Left out: 1 box");
        EXPECT_NEAR(layer->destination->y, c.centreY - 18.0f, 1.0f);
        EXPECT_LT(layer->destination->h, 2.0f * lineHeight);
    }
}

// A banded label kept in place never leaves its rectangle: its lines start at its top, a text its
// place holds is drawn at the label's own size, and a longer one is drawn smaller until every line
// fits above the place's foot.
TEST(GUITextFit, ALabelKeptInPlaceDrawsSmallerOnlyTheTextItsPlaceCannotHold)
{
    Rig rig;
    QM::GUISystem gui(&rig.input, &rig.context, &rig.fonts);
    const QM::Color band(0.0f, 0.0f, 0.5f, 1.0f);
    const QM::Rect place(810.0f, 450.0f, 300.0f, 100.0f);
    // White letters' rows in a label's text layer (its band is blue).
    const auto letterRows = [&](const std::string& key) {
        const QM::Bitmap* layer = gui.bitmaps.get(key + "_tl_t");
        const std::vector<unsigned char> px = gui_test::pixels(layer->image);
        const int w = al_get_bitmap_width(layer->image), h = al_get_bitmap_height(layer->image);
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        return std::make_pair(first, last);
    };
    for (const char* key : {"kept", "free"}) {
        gui.createTextLabel(QM::Rect(place.x + place.w * 0.5f, place.y + place.h * 0.5f, place.w, place.h), "font", 5,
                            QM::Color(1.0f, 1.0f, 1.0f, 1.0f), "", key, QM::Margins{0.0f, 0.0f, 0.0f, 0.0f});
        gui.setTextLabelBacking(key, band);
    }
    gui.setTextLabelKeptInPlace("kept", true);
    const float windowPx = static_cast<float>(rig.windowHeight) / 1080.0f;

    // One line: as tall as the same line in a label that is free to grow, from the top.
    const std::string line = "Left out: 1 box";
    gui.setTextLabelText("kept", line);
    gui.setTextLabelText("free", line);
    const auto [keptTop, keptBottom] = letterRows("kept");
    const auto [freeTop, freeBottom] = letterRows("free");
    ASSERT_GE(keptTop, 0);
    ASSERT_GE(freeTop, 0);
    EXPECT_EQ(keptBottom - keptTop, freeBottom - freeTop) << "a line the place holds is drawn smaller";
    EXPECT_LT(static_cast<float>(keptTop), 10.0f * windowPx) << "the line does not start at the label's top";

    // More lines than the place holds at the label's size: still in its place, drawn smaller, the
    // last line whole.
    std::string notice;
    for (int i = 0; i < 3; ++i)
        notice += "1 ground point: too close together or beyond the world range; ";
    gui.setTextLabelText("kept", notice);
    gui.setTextLabelText("free", notice);
    EXPECT_TRUE(*gui.bitmaps.get("kept_tl_t")->destination == place);
    ASSERT_GT(gui.bitmaps.get("free_tl_t")->destination->h, place.h + 20.0f) << "the text is not long enough";
    const auto [longTop, longBottom] = letterRows("kept");
    ASSERT_GE(longTop, 0);
    EXPECT_LT(longBottom, al_get_bitmap_height(gui.bitmaps.get("kept_tl_t")->image) - 1)
        << "the last line is cut at the label's foot";
    EXPECT_GT(static_cast<float>(longBottom - longTop), 0.6f * place.h * windowPx) << "the lines leave its place empty";
}
