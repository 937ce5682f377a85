/*
 * Tests typed input, focus, Enter and Escape reports, length and numeric filtering, and label and
 * input images in GUISystem, driven through the gui_test rig. Each fixture builds the GUI on the
 * rig's input, context and fonts, and queues key presses and mouse clicks on the rig. update()
 * then lets the GUI read the queued input and closes the frame. Callbacks log into events, so each
 * test checks the order of reports as well as the resulting texts and pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestRig.h"
#include "QMALengine/GUISystem.h"

namespace {

using gui_test::Rig;

// Two inputs side by side: "name" (30 characters) at design x 0 to 600 and "size" (numeric) at
// x 900 to 1500, both y 300 to 390. Clicking one focuses it, Enter ends its editing.
struct TextFixture : testing::Test {
    // The GUI keeps pointers into rig, so rig must be declared before gui for its members to exist
    // when this initializer runs.
    TextFixture() : gui(&rig.input, &rig.context, &rig.fonts)
    {
        // A 32 by 8 picture of grey 20 shared by every input; the picture label in
        // LabelsRenderOnCreationAndOnlyOnChange reads that 20 back as its red channel.
        background = gui_test::solidPicture(32, 8, al_map_rgb(20, 20, 20));
        makeInput("name", QM::Rect(0.0f, 300.0f, 600.0f, 90.0f), false, 30);
        makeInput("size", QM::Rect(900.0f, 300.0f, 600.0f, 90.0f), true, 6);
    }

    void makeInput(const std::string& key, const QM::Rect& rect, bool numeric, int maxLength)
    {
        // The bool before the margins is false here, so the rectangle's x and y are its top-left
        // corner, matching the fixture's description of the two inputs.
        QM::TextInputCallbacks& callbacks =
            gui.createTextInput(rect, 1, maxLength, "font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f), background.get(),
                                key, numeric, "", false, {5.0f, 5.0f, 5.0f, 5.0f})
                .setOnClick([this](std::string k) {
                    // Focus changes only in these handlers, so a click both logs and starts
                    // editing the clicked input.
                    events.push_back("click " + k);
                    gui.getTextInput(k)->focused = true;
                })
                .setOnHoverEnter([this](std::string k) { events.push_back("escape " + k); })
                .setOnHoverLeave([this](std::string k) {
                    // The tests expect this entry after Enter; it logs the text as it stands and
                    // ends editing by clearing focused.
                    events.push_back("enter " + k + " " + gui.getTextInputText(k));
                    gui.getTextInput(k)->focused = false;
                });
        // The tests expect exactly one "changed" entry per update in which an input's text
        // changed, logged after that update's characters.
        callbacks.slots[3] = [this](std::string k) { events.push_back("changed " + k + " " + gui.getTextInputText(k)); };
    }

    void update()
    {
        // The GUI reads the queued input before endFrame, so each update sees what was queued
        // since the previous one.
        gui.update();
        rig.endFrame();
    }

    void clickName()
    {
        // Window px are two thirds of design units: 100 times 1.5 is 150 and 230 times 1.5 is 345,
        // inside name's x 0 to 600 and y 300 to 390.
        rig.mouseAt(100, 230); // design (150, 345)
        rig.pressLeft();
    }
    void clickSize()
    {
        rig.mouseAt(800, 230); // design (1200, 345)
        rig.pressLeft();
    }

    Rig rig;
    QM::GUISystem gui;
    std::unique_ptr<QM::Bitmap> background;
    std::vector<std::string> events;
};

TEST_F(TextFixture, EverythingTypedBetweenTwoUpdatesArrivesInOrder)
{
    clickName();
    update();
    events.clear();
    // Shift+Comma on a layout where it makes '<' is not typable; Shift+Slash makes '?'.
    rig.press(ALLEGRO_KEY_H, 'H');
    rig.press(ALLEGRO_KEY_I, 'i');
    rig.press(ALLEGRO_KEY_COMMA, '<');
    rig.press(ALLEGRO_KEY_SLASH, '?');
    // A repeat adds a character without a new key press, so "i" arrives twice.
    rig.typeChar(ALLEGRO_KEY_I, 'i'); // a key repeat
    update();
    EXPECT_EQ(gui.getTextInputText("name"), "Hi?i");
    // One change report per update, not per character.
    EXPECT_EQ(events, std::vector<std::string>{"changed name Hi?i"});
}

TEST_F(TextFixture, EnterReportsAfterTheCharactersOfItsUpdateAndEscapeAfterEnter)
{
    clickName();
    rig.press(ALLEGRO_KEY_A, 'a');
    rig.press(ALLEGRO_KEY_B, 'b');
    // The keypad Enter ends editing just as the main Enter does.
    rig.press(ALLEGRO_KEY_PAD_ENTER, 13);
    rig.press(ALLEGRO_KEY_ESCAPE, 27);
    update();
    // Within one update, the click comes first, then the change from "ab", then Enter, then
    // Escape.
    EXPECT_EQ(events, (std::vector<std::string>{"click name", "changed name ab", "enter name ab", "escape name"}));
    EXPECT_FALSE(gui.getTextInput("name")->focused);

    // Not focused: nothing typed, no Enter.
    events.clear();
    rig.press(ALLEGRO_KEY_C, 'c');
    rig.press(ALLEGRO_KEY_ENTER, 13);
    update();
    // Enter cleared focus, so neither 'c' nor Enter reaches "name".
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gui.getTextInputText("name"), "ab");
}

TEST_F(TextFixture, TypingGoesOnlyIntoFocusedVisibleInputs)
{
    gui.getTextInput("name")->focused = true;
    gui.getTextInput("size")->focused = true;
    rig.press(ALLEGRO_KEY_7, '7');
    update();
    // Every focused input gets what was typed, each through its own filter.
    EXPECT_EQ(gui.getTextInputText("name"), "7");
    // '7' passes the numeric filter, so both focused inputs take it.
    EXPECT_EQ(gui.getTextInputText("size"), "7");

    gui.setTextInputVisible("size", false);
    events.clear();
    clickSize();
    rig.press(ALLEGRO_KEY_8, '8');
    rig.press(ALLEGRO_KEY_ENTER, 13);
    update();
    EXPECT_EQ(gui.getTextInputText("size"), "7");
    // The hidden "size" ignores the click and the keys; "name", still focused from above, takes
    // '8' and then ends on Enter.
    EXPECT_EQ(events, (std::vector<std::string>{"changed name 78", "enter name 78"}));
}

TEST_F(TextFixture, NumericFilterAndLengthLimitHoldForTypedBursts)
{
    clickSize();
    update();
    rig.press(ALLEGRO_KEY_MINUS, '-');
    rig.press(ALLEGRO_KEY_1, '1');
    rig.press(ALLEGRO_KEY_MINUS, '-');
    rig.press(ALLEGRO_KEY_A, 'a');
    rig.press(ALLEGRO_KEY_FULLSTOP, '.');
    rig.press(ALLEGRO_KEY_PAD_5, '5');
    rig.press(ALLEGRO_KEY_PAD_6, 0); // Num Lock off: no character
    rig.press(ALLEGRO_KEY_2, '2');
    rig.press(ALLEGRO_KEY_3, '3');
    rig.press(ALLEGRO_KEY_4, '4');
    update();
    // Traced: '-' is kept at the start, the second '-' and 'a' are dropped, '.' and '5' are kept,
    // and pad 6 gives code 0 and is ignored. '2' and '3' bring the text to six characters, so the
    // limit of 6 drops '4'.
    EXPECT_EQ(gui.getTextInputText("size"), "-1.523"); // six characters at most
}

TEST_F(TextFixture, BackspaceAndDelete)
{
    gui.getTextInput("name")->focused = true;
    // Backspace on an empty input: nothing, no report.
    rig.press(ALLEGRO_KEY_BACKSPACE, 8);
    update();
    // Nothing changed, so no "changed" entry.
    EXPECT_TRUE(events.empty());

    const std::string full(30, 'x');
    gui.setTextInputText("name", full);
    events.clear();
    rig.press(ALLEGRO_KEY_Y, 'y');
    update();
    EXPECT_EQ(gui.getTextInputText("name"), full);
    // A 31st character is refused, and the unchanged text brings no report.
    EXPECT_TRUE(events.empty());
    rig.press(ALLEGRO_KEY_BACKSPACE, 8);
    rig.press(ALLEGRO_KEY_Y, 'y');
    update();
    EXPECT_EQ(gui.getTextInputText("name"), std::string(29, 'x') + "y");

    rig.press(ALLEGRO_KEY_PAD_DELETE, 127);
    update();
    // Delete clears the whole text rather than one character.
    EXPECT_EQ(gui.getTextInputText("name"), "");
    gui.setTextInputText("name", "abc");
    rig.press(ALLEGRO_KEY_DELETE, 127);
    rig.press(ALLEGRO_KEY_Z, 'z');
    update();
    // Keys keep their order: Delete empties "abc" first, then 'z' is typed.
    EXPECT_EQ(gui.getTextInputText("name"), "z");
}

TEST_F(TextFixture, ABackspaceDoesNotSwallowAClickOrEnterOfTheSameUpdate)
{
    gui.setTextInputText("size", "12");
    gui.getTextInput("size")->focused = true;
    events.clear();
    clickName();
    rig.press(ALLEGRO_KEY_BACKSPACE, 8);
    rig.press(ALLEGRO_KEY_ENTER, 13);
    // Expected order: the click focuses "name", whose empty text makes Backspace a no-op. Enter
    // then ends "name" with empty text and "size" with "1".
    update();
    // The click starts editing "name" at once, so the Enter of that update ends it again.
    EXPECT_EQ(events,
              (std::vector<std::string>{"click name", "enter name ", "changed size 1", "enter size 1"}));
}

TEST_F(TextFixture, ClickReportsWhetherOrNotTheInputIsFocused)
{
    gui.getTextInput("name")->focused = true;
    clickName();
    update();
    clickName();
    update();
    EXPECT_EQ(events, (std::vector<std::string>{"click name", "click name"}));
    // Just outside: design x 601.5 is past the right edge 600.
    events.clear();
    // 401 times 1.5 is 601.5 in design units.
    rig.mouseAt(401, 230);
    rig.pressLeft();
    update();
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFixture, InputImagesSitAtTheRectangleAndRenderOnlyOnChange)
{
    gui.createTextInput(QM::Rect(960.0f, 540.0f, 200.0f, 50.0f), 2, 10, "font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                        background.get(), "centred", false, "start", true, {0.0f, 0.0f, 0.0f, 0.0f});
    // This call passes true for the bool before the margins, so the rectangle is centred: 960
    // minus 100 is 860 and 540 minus 25 is 515.
    EXPECT_EQ(*gui.bitmaps.get("centred_ti")->destination, QM::Rect(860.0f, 515.0f, 200.0f, 50.0f));
    EXPECT_EQ(*gui.bitmaps.get("centred_ti_t")->destination, QM::Rect(860.0f, 515.0f, 200.0f, 50.0f));
    const QM::TextInput* field = gui.getTextInput("centred");
    EXPECT_EQ(field->text, "start");
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(field->alpha, 1.0f);
    EXPECT_TRUE(field->visible);

    ALLEGRO_BITMAP* layer = gui.bitmaps.get("centred_ti_t")->image;
    const std::vector<unsigned char> start = gui_test::pixels(layer);
    EXPECT_NE(start, std::vector<unsigned char>(start.size(), 0)); // the text is there

    // Paint over the layer: setting the same text must leave it alone.
    al_set_target_bitmap(layer);
    // Clearing the layer by hand shows whether the next set redraws it: same text leaves it blank,
    // new text paints it.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_set_target_backbuffer(rig.display->display);
    gui.setTextInputText("centred", "start");
    EXPECT_EQ(gui_test::pixels(layer), std::vector<unsigned char>(start.size(), 0));
    gui.setTextInputText("centred", "other");
    EXPECT_NE(gui_test::pixels(layer), std::vector<unsigned char>(start.size(), 0));

    gui_test::StdoutCapture out;
    gui.createTextInput(QM::Rect(0.0f, 0.0f, 100.0f, 50.0f), 1, 10, "font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                        background.get(), "centred", false, "", false, {0.0f, 0.0f, 0.0f, 0.0f});
    // Creating again with an existing key logs once and replaces the input, with its new text and
    // rectangle.
    EXPECT_EQ(gui_test::countLines(out.finish(), "INFO: TextInput with key \"centred\" remade"), 1);
    EXPECT_EQ(gui.getTextInputText("centred"), "");
    EXPECT_EQ(*gui.bitmaps.get("centred_ti")->destination, QM::Rect(0.0f, 0.0f, 100.0f, 50.0f));

    EXPECT_FATAL(gui.getTextInput("gone"), "TextInput key \"gone\" not found");
    EXPECT_FATAL(gui.setTextInputText("gone", "x"), "TextInput key \"gone\" not found");
}

TEST_F(TextFixture, LabelsRenderOnCreationAndOnlyOnChange)
{
    gui.createTextLabel(QM::Rect(960.0f, 100.0f, 400.0f, 60.0f), "font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                        "Score", "score", {0.0f, 0.0f, 0.0f, 0.0f});
    // Labels are centred too: 960 minus 200 is 760 and 100 minus 30 is 70.
    EXPECT_EQ(*gui.bitmaps.get("score_tl")->destination, QM::Rect(760.0f, 70.0f, 400.0f, 60.0f));
    ALLEGRO_BITMAP* layer = gui.bitmaps.get("score_tl_t")->image;
    const std::vector<unsigned char> blank(gui_test::pixels(layer).size(), 0);
    EXPECT_NE(gui_test::pixels(layer), blank);
    // The background of a plain label stays transparent.
    EXPECT_EQ(gui_test::pixels(gui.bitmaps.get("score_tl")->image), blank);

    al_set_target_bitmap(layer);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_set_target_backbuffer(rig.display->display);
    gui.setTextLabelText("score", "Score");
    EXPECT_EQ(gui_test::pixels(layer), blank);
    gui.setTextLabelText("score", "Score 2");
    EXPECT_NE(gui_test::pixels(layer), blank);

    // An empty label renders too (to nothing), and a picture label gets its picture.
    gui.createImageTextLabel(QM::Rect(100.0f, 100.0f, 50.0f, 20.0f), "font", QM::Color(1.0f, 1.0f, 1.0f, 1.0f), "",
                             background.get(), "pic", {0.0f, 0.0f, 0.0f, 0.0f});
    // The picture label takes no size argument, and the test expects sizeIndex 10.
    EXPECT_EQ(gui.getTextLabel("pic")->sizeIndex, 10);
    unsigned char r, g, b, a;
    // The picture fills the label, so its centre pixel has the picture's grey 20 at full alpha.
    al_unmap_rgba(al_get_pixel(gui.bitmaps.get("pic_tl")->image, 25, 10), &r, &g, &b, &a);
    EXPECT_EQ(r, 20);
    EXPECT_EQ(a, 255);

    gui_test::StdoutCapture out;
    gui.destroyTextLabel("pic");
    // The first destroy removes the label and both its bitmaps; only the second call logs.
    gui.destroyTextLabel("pic");
    EXPECT_EQ(gui_test::countLines(out.finish(), "INFO: TextLabel with key \"pic\" not found to destroy"), 1);
    EXPECT_FALSE(gui.bitmaps.bitmaps.contains("pic_tl"));
    EXPECT_FALSE(gui.bitmaps.bitmaps.contains("pic_tl_t"));
    EXPECT_FATAL(gui.getTextLabel("pic"), "TextLabel key \"pic\" not found");
}

TEST_F(TextFixture, DrawingShowsOnlyVisibleWidgets)
{
    // Drawn as the game draws: the design space over the whole window.
    gui.createImageTextLabel(QM::Rect(960.0f, 540.0f, 200.0f, 100.0f), "font", QM::Color(1.0f, 1.0f, 1.0f, 1.0f),
                             "", background.get(), "pic", {0.0f, 0.0f, 0.0f, 0.0f});
    rig.camera.apply();
    al_set_target_backbuffer(rig.display->display);
    auto centre = [&]() {
        unsigned char r, g, b, a;
        // The backbuffer's centre lies inside the label centred at design (960, 540), so red 200
        // means nothing was drawn and red 20 means the picture was.
        al_unmap_rgba(al_get_pixel(al_get_backbuffer(rig.display->display), 640, 360), &r, &g, &b, &a);
        return static_cast<int>(r);
    };
    al_clear_to_color(al_map_rgb(200, 0, 0));
    gui.setTextLabelVisible("pic", false);
    gui.drawTextLabel("pic");
    EXPECT_EQ(centre(), 200);
    gui.setTextLabelVisible("pic", true);
    gui.drawTextLabel("pic");
    EXPECT_EQ(centre(), 20);
}

} // namespace
