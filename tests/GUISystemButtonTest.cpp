/*
 * Checks buttons of the GUI system against a rig that supplies input, a render context and fonts
 * over a 1280 x 720 test window, where each window pixel is 1.5 design units. A button is a sprite
 * in the system's sprite store plus a record of hover state, caption and style. The fixture's
 * update runs gui.update and then rig.endFrame, so a mouse move or press set just before an update
 * is seen in it. Tests move the mouse in window pixels and read the events the callbacks push, the
 * sprite's alpha and tint, and the pixels of the image the caption is stamped on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestRig.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/GUISystem.h"

namespace {

using gui_test::Rig;

struct ButtonFixture : testing::Test {
    // rig is declared before gui, so it is built first and gui can take its input, context and
    // fonts.
    ButtonFixture() : gui(&rig.input, &rig.context, &rig.fonts)
    {
        // This style is copied into every button made later (see the last test).
        gui.setNextButtonsFont("font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
        // A 64 x 16 solid picture is scaled into each button. Its blue of 120 is checked after
        // creation.
        picture = gui_test::solidPicture(64, 16, al_map_rgb(40, 80, 120));
    }

    // A button 800 x 100 centred at (672, 500): x 272 to 1072, y 450 to 550 in design units.
    QM::ButtonCallbacks& makePlayButton()
    {
        // With centred true the rectangle's x and y are its centre. Each callback records its
        // event and key.
        return gui.createButton(picture.get(), QM::Rect(672.0f, 500.0f, 800.0f, 100.0f), "play", true)
            .setOnClick([this](std::string key) { events.push_back("click " + key); })
            .setOnHoverEnter([this](std::string key) { events.push_back("enter " + key); })
            .setOnHoverLeave([this](std::string key) { events.push_back("leave " + key); });
    }

    void update()
    {
        gui.update();
        // endFrame comes after gui.update so this update sees the input set before it.
        rig.endFrame();
    }

    Rig rig;
    QM::GUISystem gui;
    std::unique_ptr<QM::Bitmap> picture;
    std::vector<std::string> events;
};

TEST_F(ButtonFixture, TheTestWindowMapsOnePixelToOneAndAHalfDesignUnits)
{
    // The window positions below rest on this.
    ASSERT_EQ(rig.windowWidth, 1280);
    ASSERT_EQ(rig.windowHeight, 720);
}

TEST_F(ButtonFixture, HoverFollowsTheAreaAndReportsEnterAndLeaveOnce)
{
    makePlayButton();
    struct Step {
        int x; // window px; design = 1.5 x
        int y;
        bool over;
        const char* event; // "" for none
    };
    const Step steps[] = {
        {180, 333, false, ""},          // x 270: left of 271
        {181, 333, true, "enter play"}, // x 271.5
        {400, 333, true, ""},           // staying inside reports nothing
        {714, 366, true, ""},           // x 1071, y 549
        {715, 333, false, "leave play"}, // x 1072.5
        {448, 300, true, "enter play"}, // y 450
        {448, 299, false, "leave play"}, // y 448.5
        {448, 367, false, ""},          // y 550.5: still outside, nothing new
    };
    for (const Step& s : steps) {
        // Cleared at each step so only the events of that step's update are compared.
        events.clear();
        rig.mouseAt(s.x, s.y);
        update();
        EXPECT_EQ(gui.getButton("play")->hovered, s.over) << s.x << ", " << s.y;
        const std::vector<std::string> expected = *s.event ? std::vector<std::string>{s.event}
                                                           : std::vector<std::string>{};
        EXPECT_EQ(events, expected) << s.x << ", " << s.y;
    }
}

TEST_F(ButtonFixture, PressOnAButtonNotHoveredBeforeClicksThenEnters)
{
    makePlayButton();
    // Window (448, 333) is design (672, 499.5), about the button's centre.
    rig.mouseAt(448, 333);
    rig.pressLeft();
    update();
    // When a press and the first hover come in the same update, the click is reported before the
    // enter.
    EXPECT_EQ(events, (std::vector<std::string>{"click play", "enter play"}));

    // A press on an already hovered button clicks again, without a new enter.
    events.clear();
    rig.pressLeft();
    update();
    EXPECT_EQ(events, std::vector<std::string>{"click play"});

    // A press elsewhere clicks nothing; the other mouse buttons click nothing.
    events.clear();
    // A right-button press is built by hand, since the rig only offers left presses.
    ALLEGRO_EVENT right{};
    right.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
    right.mouse.button = 2;
    rig.input.handleEvent(right);
    update();
    rig.mouseAt(10, 10);
    rig.pressLeft();
    update();
    // Moving to (10, 10) reports only the leave, and the press there clicks nothing.
    EXPECT_EQ(events, std::vector<std::string>{"leave play"});
}

TEST_F(ButtonFixture, CallbacksFireInCreationOrderWithTheirOwnKeys)
{
    // These are not centred and overlap: 100 to 300 and 150 to 350 both contain 180.
    gui.createButton(picture.get(), QM::Rect(100.0f, 100.0f, 200.0f, 200.0f), "b", false)
        .setOnClick([this](std::string key) { events.push_back(key); });
    gui.createButton(picture.get(), QM::Rect(150.0f, 150.0f, 200.0f, 200.0f), "a", false)
        .setOnClick([this](std::string key) { events.push_back(key); });
    rig.mouseAt(120, 120); // design (180, 180): over both
    rig.pressLeft();
    update();
    // Both clicks fire, in the order the buttons were made.
    EXPECT_EQ(events, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ButtonFixture, HiddenButtonTakesNoInputAndKeepsItsHover)
{
    makePlayButton();
    rig.mouseAt(448, 333);
    update();
    ASSERT_EQ(events, std::vector<std::string>{"enter play"});

    // While hidden, the press and the move away are ignored and hovered stays true.
    gui.setVisible("play", false);
    events.clear();
    rig.pressLeft();
    rig.mouseAt(10, 10);
    update();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(gui.getButton("play")->hovered);

    // Shown again with the mouse elsewhere: the first update reports the leave.
    gui.setVisible("play", true);
    // The leave is reported on the first update after the button is shown again.
    update();
    EXPECT_EQ(events, std::vector<std::string>{"leave play"});

    // Hovered, hidden, shown again under the mouse: no new enter.
    rig.mouseAt(448, 333);
    update();
    gui.setVisible("play", false);
    update();
    gui.setVisible("play", true);
    events.clear();
    update();
    // Shown again under the mouse, the button is still hovered, so no enter is reported.
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonFixture, FadesMoveTwoHundredthsPerUpdateFromWhereTheButtonIs)
{
    makePlayButton();
    QM::ExtBitmap* sprite = gui.sprites.get("play");
    // setAlpha sets the value at once and starts no fade.
    gui.setAlpha("play", 0.7f);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.7f);
    EXPECT_FALSE(sprite->alphaActive);

    gui.fadeTo("play", 1.0f);
    for (int i = 0; i < 15; ++i)
        update();
    EXPECT_LT(sprite->alpha, 1.0f);
    update();
    // At 0.02 per update, 15 steps fall just short of 1 and the 16th snaps.
    EXPECT_EQ(sprite->alpha, 1.0f); // 0.7 to 1 takes 16 updates
    EXPECT_FALSE(sprite->alphaActive);

    // Turned back half-way: the new fade starts where the old one was.
    gui.setAlpha("play", 0.7f);
    gui.fadeTo("play", 1.0f);
    for (int i = 0; i < 5; ++i)
        update();
    const float halfWay = sprite->alpha;
    // Five steps of 0.02 from 0.7 give 0.8.
    EXPECT_NEAR(halfWay, 0.8f, 1e-5f);
    gui.fadeTo("play", 0.7f);
    update();
    // The reverse fade starts from the current alpha, so its first step is down by 0.02.
    EXPECT_NEAR(sprite->alpha, halfWay - 0.02f, 1e-5f);

    // setAlpha stops a running fade at once.
    gui.setAlpha("play", 0.3f);
    update();
    EXPECT_EQ(sprite->alpha, 0.3f);
}

TEST_F(ButtonFixture, AFadeStartedByAHoverCallbackAdvancesInTheSameUpdate)
{
    gui.createButton(picture.get(), QM::Rect(672.0f, 500.0f, 800.0f, 100.0f), "play", true)
        .setOnHoverEnter([this](std::string key) { gui.fadeTo(key, 1.0f); });
    gui.setAlpha("play", 0.7f);
    rig.mouseAt(448, 333);
    update();
    // Here 0.72 shows that the fade started in the enter callback already took a step in that same
    // update.
    EXPECT_NEAR(gui.sprites.get("play")->alpha, 0.72f, 1e-6f);
}

TEST_F(ButtonFixture, ColourSetAtOnceOrFaded)
{
    makePlayButton();
    QM::ExtBitmap* sprite = gui.sprites.get("play");
    // The fade is red at 0.5 per update. After one update it is still running.
    gui.colorTo("play", QM::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.5f);
    update();
    EXPECT_TRUE(sprite->tintActive);
    // setColor ends the tint fade at once.
    gui.setColor("play", QM::Color(0.2f, 0.4f, 0.6f, 0.1f));
    EXPECT_FALSE(sprite->tintActive);
    update();
    EXPECT_FLOAT_EQ(sprite->tint.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite->tint.g, 0.4f);
    EXPECT_FLOAT_EQ(sprite->tint.b, 0.6f);
    EXPECT_EQ(sprite->alpha, 1.0f); // the colour's alpha is not the button's
}

TEST_F(ButtonFixture, CreationPlacesTheImageAndRemakingReplaces)
{
    gui.createButton(picture.get(), QM::Rect(672.0f, 500.0f, 800.0f, 100.0f), "play", true);
    QM::Rect r = *gui.sprites.getRect("play");
    // The centred rectangle is stored as top-left: 672 - 400 = 272 and 500 - 50 = 450.
    EXPECT_EQ(r, QM::Rect(272.0f, 450.0f, 800.0f, 100.0f));
    QM::ExtBitmap* sprite = gui.sprites.get("play");
    EXPECT_TRUE(sprite->visible);
    // The image holds the window px the button covers: 800 x 100 design units are 533.3 x 66.7 px
    // of the tests' 1280 x 720 window.
    EXPECT_EQ(al_get_bitmap_width(sprite->bitmap->image), 533);
    EXPECT_EQ(al_get_bitmap_height(sprite->bitmap->image), 67);
    EXPECT_TRUE(sprite->bitmap->windowPixels);
    EXPECT_EQ(*sprite->bitmap->source, QM::Rect(0.0f, 0.0f, 533.0f, 67.0f));
    EXPECT_TRUE(sprite->bitmap->path.empty());
    // A clean copy of the picture is kept, and captions are stamped onto the image from it (see
    // the caption tests).
    ASSERT_NE(sprite->bitmap->cleanCopy, nullptr);
    // The picture is scaled into the whole image.
    const ALLEGRO_COLOR corner = al_get_pixel(sprite->bitmap->image, 532, 66);
    unsigned char red, green, blue;
    al_unmap_rgb(corner, &red, &green, &blue);
    EXPECT_EQ(blue, 120);

    gui_test::StdoutCapture out;
    // Making "play" again replaces it with one INFO line.
    gui.createButton(picture.get(), QM::Rect(10.0f, 20.0f, 30.5f, 40.9f), "play", false);
    const std::string text = out.finish();
    EXPECT_EQ(gui_test::countLines(text, "INFO: Button with key \"play\" remade"), 1);
    EXPECT_EQ(gui.buttons.size(), 1u);
    EXPECT_EQ(*gui.sprites.getRect("play"), QM::Rect(10.0f, 20.0f, 30.5f, 40.9f));
    // 30.5 / 1.5 = 20.3 becomes 20 px and 40.9 / 1.5 = 27.3 becomes 27 px.
    EXPECT_EQ(al_get_bitmap_width(gui.sprites.get("play")->bitmap->image), 20);
    EXPECT_EQ(al_get_bitmap_height(gui.sprites.get("play")->bitmap->image), 27);
    // The source picture is only read.
    EXPECT_NE(picture->image, nullptr);
}

TEST_F(ButtonFixture, MissingKeysAndMissingStyle)
{
    EXPECT_FATAL(gui.getButton("nope"), "Button key \"nope\" not found");
    EXPECT_FATAL(gui.setButtonText("nope", "x", 1), "Button key \"nope\" not found");
    {
        gui_test::StdoutCapture out;
        gui.destroyButton("nope");
        EXPECT_EQ(gui_test::countLines(out.finish(), "INFO: Button with key \"nope\" not found to destroy"), 1);
    }

    // A system given no setNextButtonsFont prints a hint on the first button and leaves it
    // unstyled.
    QM::GUISystem bare(&rig.input, &rig.context, &rig.fonts);
    gui_test::StdoutCapture out;
    bare.createButton(picture.get(), QM::Rect(0.0f, 0.0f, 50.0f, 50.0f), "x", false);
    const std::string text = out.finish();
    EXPECT_EQ(gui_test::countLines(
                  text, "INFO: GUISystem(\"x\") - You should use setNextButtonsFont(...) before creating Buttons."),
              1);
    EXPECT_FALSE(bare.getButton("x")->styleSet);
    // destroyButton removes both the button record and its sprite.
    bare.destroyButton("x");
    EXPECT_FALSE(bare.buttons.contains("x"));
    EXPECT_FALSE(bare.sprites.sprites.contains("x"));
}

TEST_F(ButtonFixture, CaptionsAreStampedOnTheCleanPicture)
{
    QM::GUISystem bare(&rig.input, &rig.context, &rig.fonts);
    bare.createButton(picture.get(), QM::Rect(0.0f, 0.0f, 300.0f, 75.0f), "b", false);
    QM::ExtBitmap* sprite = bare.sprites.get("b");
    // These are the pixels before any caption, for comparing later.
    const std::vector<unsigned char> clean = gui_test::pixels(sprite->bitmap->image);

    // No style yet: the text is kept and nothing is drawn.
    bare.setButtonText("b", "Play", 1);
    EXPECT_EQ(bare.getButton("b")->text, "Play");
    EXPECT_EQ(gui_test::pixels(sprite->bitmap->image), clean);

    // The style renders it.
    bare.setButtonTextStyle("b", "font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    const std::vector<unsigned char> play = gui_test::pixels(sprite->bitmap->image);
    EXPECT_NE(play, clean);
    // Stamping leaves the clean copy as it was.
    EXPECT_EQ(gui_test::pixels(sprite->bitmap->cleanCopy), clean);

    // A second caption replaces the first: the same pixels as that caption alone.
    bare.setButtonText("b", "Quit", 1);
    const std::vector<unsigned char> quitAfterPlay = gui_test::pixels(sprite->bitmap->image);
    bare.setButtonText("b", "", 1);
    // An empty caption brings back the clean pixels, so each caption is drawn over the clean copy,
    // not over the last caption.
    EXPECT_EQ(gui_test::pixels(sprite->bitmap->image), clean);
    bare.setButtonText("b", "Quit", 1);
    EXPECT_EQ(gui_test::pixels(sprite->bitmap->image), quitAfterPlay);
    EXPECT_NE(quitAfterPlay, play);

    // Margins squeeze the caption: the picture changes, the caption stays.
    bare.setButtonTextMargins("b", {100.0f, 0.0f, 0.0f, 0.0f});
    // With a 100 px margin the caption lays out differently, while the caption text stays the
    // same.
    EXPECT_NE(gui_test::pixels(sprite->bitmap->image), quitAfterPlay);
    EXPECT_EQ(bare.getButton("b")->text, "Quit");
}

TEST_F(ButtonFixture, StyleOnAnEmptyCaptionDrawsNothing)
{
    QM::GUISystem bare(&rig.input, &rig.context, &rig.fonts);
    bare.createButton(picture.get(), QM::Rect(0.0f, 0.0f, 300.0f, 75.0f), "b", false);
    QM::ExtBitmap* sprite = bare.sprites.get("b");
    const std::vector<unsigned char> clean = gui_test::pixels(sprite->bitmap->image);
    bare.setButtonTextStyle("b", "font", 10, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Setting the style marks the button styled even with no text. The pixels stay clean.
    EXPECT_TRUE(bare.getButton("b")->styleSet);
    EXPECT_EQ(gui_test::pixels(sprite->bitmap->image), clean);
}

TEST_F(ButtonFixture, NextButtonsFontIsCopiedIntoEveryLaterButton)
{
    // This replaces the fixture's size 10 style for buttons made after it.
    gui.setNextButtonsFont("font", 12, QM::Color(0.5f, 0.5f, 0.5f, 1.0f));
    gui.createButton(picture.get(), QM::Rect(0.0f, 0.0f, 50.0f, 50.0f), "one", false);
    gui.createButton(picture.get(), QM::Rect(0.0f, 0.0f, 50.0f, 50.0f), "two", false);
    for (const char* key : {"one", "two"}) {
        const QM::Button* b = gui.getButton(key);
        EXPECT_EQ(b->fontKey, "font");
        EXPECT_EQ(b->sizeIndex, 12);
        EXPECT_EQ(b->textColour, QM::Color(0.5f, 0.5f, 0.5f, 1.0f));
        EXPECT_TRUE(b->styleSet);
        // A new button starts with no caption text and zero lines.
        EXPECT_EQ(b->lines, 0);
        EXPECT_TRUE(b->text.empty());
    }
}

} // namespace
