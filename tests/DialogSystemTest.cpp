#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiTestRig.h"
#include "QMALengine/DialogSystem.h"

namespace {

using gui_test::Rig;

// A design picture: the 500 x 500 page over a 300 x 100 button strip.
std::string writeDesignImage(const std::string& dir)
{
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* image = al_create_bitmap(500, 600);
    al_set_new_bitmap_flags(oldFlags);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(30, 30, 90));
    al_draw_filled_rectangle(0.0f, 500.0f, 300.0f, 600.0f, al_map_rgb(90, 30, 30));
    const std::string path = dir + "/design.png";
    EXPECT_TRUE(al_save_bitmap(path.c_str(), image));
    al_set_target_bitmap(old);
    al_destroy_bitmap(image);
    return path;
}

struct DialogFixture : testing::Test {
    DialogFixture() : dialogs(&rig.input, &rig.context, &rig.fonts)
    {
        imagePath = writeDesignImage(testing_support::makeScratchDir("dialogs"));
        dialogs.createDesign(imagePath, "font", "design", QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }

    // The card of the game's dialogs: a 500 x 500 page centred in the design space. Its CLOSE
    // button covers design x 847.5 to 1072.5 and y 702.5 to 777.5.
    QM::CardCallbacks& makeCard(const std::string& key)
    {
        return dialogs.createCard("design", QM::Rect(710.0f, 290.0f, 500.0f, 500.0f), "Title", "Some text", key)
            .setOnHoverEnter([this](std::string k) { events.push_back("close " + k); })
            .setOnHoverLeave([this](std::string k) { events.push_back("timeout " + k); });
    }

    void update()
    {
        dialogs.update();
        rig.endFrame();
    }
    void mouseOnClose() { rig.mouseAt(640, 500); } // design (960, 750)
    void mouseOnPage() { rig.mouseAt(640, 300); }  // design (960, 450)

    Rig rig;
    QM::DialogSystem dialogs;
    std::string imagePath;
    std::vector<std::string> events;
};

TEST_F(DialogFixture, DesignHasItsDefaultsAndItsTwoImages)
{
    const QM::Design* design = dialogs.getDesign("design");
    EXPECT_EQ(design->fontKey, "font");
    EXPECT_EQ(design->titleSizeIndex, 20);
    EXPECT_EQ(design->textSizeIndex, 15);
    EXPECT_EQ(design->titleColour, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(design->textColour, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(design->titleAlignment, 1);
    EXPECT_EQ(design->textAlignment, 1);
    EXPECT_EQ(design->margins, (QM::Margins{10.0f, 10.0f, 10.0f, 10.0f}));

    const QM::Bitmap* page = dialogs.bitmaps.get("design_bg");
    const QM::Bitmap* close = dialogs.bitmaps.get("design_close");
    EXPECT_EQ(*page->source, QM::Rect(0.0f, 0.0f, 500.0f, 500.0f));
    EXPECT_EQ(*close->source, QM::Rect(0.0f, 500.0f, 300.0f, 100.0f));
    // "CLOSE" is written on the button strip and nowhere else; the clean copy has no caption.
    ASSERT_NE(close->cleanCopy, nullptr);
    EXPECT_NE(gui_test::pixels(close->image), gui_test::pixels(close->cleanCopy));
    EXPECT_EQ(gui_test::pixels(close->cleanCopy), gui_test::pixels(page->image));
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(close->image, 150, 200), &r, &g, &b);
    EXPECT_EQ(b, 90); // the page part of the picture is untouched

    gui_test::StdoutCapture out;
    dialogs.createDesign(imagePath, "font", "design", QM::Color(0.0f, 0.0f, 0.0f, 1.0f));
    dialogs.destroyDesign("other");
    const std::string text = out.finish();
    EXPECT_EQ(gui_test::countLines(text, "INFO: Design with key \"design\" remade"), 1);
    EXPECT_EQ(gui_test::countLines(text, "INFO: Design with key \"other\" not found to destroy"), 1);
    EXPECT_EQ(dialogs.designs.size(), 1u);

    dialogs.destroyDesign("design");
    EXPECT_FALSE(dialogs.bitmaps.bitmaps.contains("design_bg"));
    EXPECT_FALSE(dialogs.bitmaps.bitmaps.contains("design_close"));
    EXPECT_FATAL(dialogs.getDesign("design"), "Dialog Design key \"design\" not found");
}

TEST_F(DialogFixture, CardPageIsRenderedOnceFromTheDesignOfItsTime)
{
    makeCard("0");
    const QM::Card* card = dialogs.getCard("0");
    EXPECT_FALSE(card->open);
    EXPECT_FALSE(card->hovered);
    EXPECT_EQ(card->countdown, -1);
    EXPECT_EQ(card->countdownStart, -1);
    EXPECT_FLOAT_EQ(card->closeRect.x, 137.5f);
    EXPECT_FLOAT_EQ(card->closeRect.y, 412.5f);
    EXPECT_FLOAT_EQ(card->closeRect.w, 225.0f);
    EXPECT_FLOAT_EQ(card->closeRect.h, 75.0f);

    // The page holds the design's picture at the window px the card covers (500 design units are
    // 333 px of the tests' 1280 x 720 window), the words written on it, and no second copy.
    const QM::Bitmap* page = dialogs.bitmaps.get("0");
    EXPECT_EQ(page->cleanCopy, nullptr);
    EXPECT_TRUE(page->windowPixels);
    EXPECT_EQ(*page->source, QM::Rect(0.0f, 0.0f, 333.0f, 333.0f));
    EXPECT_EQ(*page->destination, QM::Rect(710.0f, 290.0f, 500.0f, 500.0f));
    ASSERT_EQ(al_get_bitmap_width(page->image), 333);
    ASSERT_EQ(al_get_bitmap_height(page->image), 333);
    const std::vector<unsigned char> written = gui_test::pixels(page->image);
    // Words somewhere above the middle; away from them every px is the design's page colour.
    const std::size_t rowBytes = written.size() / 333u;
    bool words = false;
    for (std::size_t i = 0; i < 150 * rowBytes; i += 4)
        words = words || written[i] != 30 || written[i + 1] != 30 || written[i + 2] != 90;
    EXPECT_TRUE(words);
    bool plain = true;
    for (std::size_t i = 200 * rowBytes; i < written.size(); i += 4)
        plain = plain && written[i] == 30 && written[i + 1] == 30 && written[i + 2] == 90 && written[i + 3] == 255;
    EXPECT_TRUE(plain);

    // Changing the design afterwards leaves the card alone; remaking the card renders it anew.
    dialogs.getDesign("design")->titleColour = QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(gui_test::pixels(dialogs.bitmaps.get("0")->image), written);
    gui_test::StdoutCapture out;
    makeCard("0");
    EXPECT_EQ(gui_test::countLines(out.finish(), "INFO: Card with key \"0\" remade"), 1);
    EXPECT_EQ(dialogs.cards.size(), 1u);
    EXPECT_NE(gui_test::pixels(dialogs.bitmaps.get("0")->image), written);

    EXPECT_FATAL(dialogs.createCard("none", QM::Rect(0.0f, 0.0f, 10.0f, 10.0f), "t", "x", "1"),
                 "Dialog Design key \"none\" not found");
}

TEST_F(DialogFixture, CountdownOfThreeClosesTheCardInTheFourthUpdate)
{
    makeCard("0");
    QM::Card* card = dialogs.getCard("0");
    card->open = true;
    card->countdown = 3;
    for (int expected : {2, 1, 0}) {
        update();
        EXPECT_TRUE(card->open);
        EXPECT_EQ(card->countdown, expected);
    }
    EXPECT_TRUE(events.empty());
    update();
    EXPECT_FALSE(card->open);
    EXPECT_EQ(card->countdown, -1);
    EXPECT_EQ(events, std::vector<std::string>{"timeout 0"});
    update();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DialogFixture, CloseClickReportsAndOnlyOnTheButtonOfAnOpenCard)
{
    makeCard("0");
    QM::Card* card = dialogs.getCard("0");

    // Closed: not hit-tested, its countdown does not run.
    card->countdown = 1;
    mouseOnClose();
    rig.pressLeft();
    update();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(card->hovered);
    EXPECT_EQ(card->countdown, 1);

    card->open = true;
    card->countdown = -1;
    mouseOnPage();
    rig.pressLeft();
    update();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(card->hovered);

    mouseOnClose();
    update();
    EXPECT_TRUE(card->hovered);
    EXPECT_TRUE(events.empty());
    rig.pressLeft();
    update();
    EXPECT_EQ(events, std::vector<std::string>{"close 0"});
    // Closing on a click is the owner's work.
    EXPECT_TRUE(card->open);
}

TEST_F(DialogFixture, CloseButtonAreaEdges)
{
    makeCard("0");
    QM::Card* card = dialogs.getCard("0");
    card->open = true;
    struct Step {
        int x; // window px; design = 1.5 x
        int y;
        bool over;
    };
    const Step steps[] = {
        {565, 500, true},  // x 847.5
        {564, 500, false}, // x 846
        {715, 500, true},  // x 1072.5
        {716, 500, false}, // x 1074
        {640, 468, true},  // y 702
        {640, 467, false}, // y 700.5
        {640, 518, true},  // y 777
        {640, 519, false}, // y 778.5
    };
    for (const Step& s : steps) {
        rig.mouseAt(s.x, s.y);
        update();
        EXPECT_EQ(card->hovered, s.over) << s.x << ", " << s.y;
    }
}

TEST_F(DialogFixture, CountdownRunningOutAndAClickInOneUpdateReportBothInThatOrder)
{
    makeCard("a");
    makeCard("b");
    for (const char* key : {"a", "b"}) {
        dialogs.getCard(key)->open = true;
        dialogs.getCard(key)->countdown = 0;
    }
    mouseOnClose();
    rig.pressLeft();
    update();
    EXPECT_EQ(events, (std::vector<std::string>{"timeout a", "close a", "timeout b", "close b"}));
}

TEST_F(DialogFixture, MissingCardsAndDrawingOnlyOpenCards)
{
    gui_test::StdoutCapture out;
    dialogs.destroyCard("x");
    EXPECT_EQ(gui_test::countLines(out.finish(), "INFO: Card with key \"x\" not found to destroy"), 1);
    EXPECT_FATAL(dialogs.getCard("x"), "Dialog Card key \"x\" not found");
    EXPECT_FATAL(dialogs.draw("x"), "Dialog Card key \"x\" not found");

    makeCard("0");
    // Drawn as the game draws: the design space over the whole window.
    rig.camera.apply();
    al_set_target_backbuffer(rig.display->display);
    ALLEGRO_BITMAP* window = al_get_backbuffer(rig.display->display);
    auto at = [&](int x, int y) {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(window, x * 1280 / 1920, y * 720 / 1080), &r, &g, &b);
        return std::vector<int>{r, g, b};
    };
    al_clear_to_color(al_map_rgb(0, 200, 0));
    dialogs.draw("0");
    EXPECT_EQ(at(720, 300), (std::vector<int>{0, 200, 0}));

    dialogs.getCard("0")->open = true;
    dialogs.draw("0");
    EXPECT_EQ(at(720, 300), (std::vector<int>{30, 30, 90})); // the page
    // The CLOSE strip at half alpha over the page while not hovered: a mix of the two.
    const std::vector<int> mixed = at(855, 705);
    EXPECT_GT(mixed[0], 30);
    EXPECT_NE(mixed[0], 90);

    dialogs.destroyCard("0");
    EXPECT_FALSE(dialogs.bitmaps.bitmaps.contains("0"));
}

} // namespace
