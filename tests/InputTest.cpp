/*
 * Tests for QM::Input that feed hand-built Allegro events to handleEvent and check the state it
 * keeps: one-update press and release flags, held keys, lock toggles, typed characters and mouse
 * state. Each test gets a fresh Input, made in SetUp once Allegro has started. Calls to endFrame
 * mark the end of one update. They must clear the pressed and released flags and the typed list,
 * and copy the mouse position into previousMouse.
 */
#include <gtest/gtest.h>

#include "QMALengine/Display.h"
#include "QMALengine/Input.h"
#include "TestSupport.h"

namespace {

// Sets only the type and keycode; the value-initialised rest of the union reads as zero.
ALLEGRO_EVENT keyEvent(int type, int keycode)
{
    ALLEGRO_EVENT e{};
    e.type = type;
    e.keyboard.keycode = keycode;
    return e;
}

ALLEGRO_EVENT mouseEvent(int type, unsigned int button)
{
    ALLEGRO_EVENT e{};
    e.type = type;
    e.mouse.button = button;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::startAllegro();
        // Allegro is started before the Input is built against the test display.
        input = std::make_unique<QM::Input>(testing_support::testDisplay(), nullptr, 60.0);
    }
    std::unique_ptr<QM::Input> input;
};

TEST_F(InputTest, APressAndReleaseBetweenTwoTicksIsSeenByOneUpdateOnly)
{
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_W));
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_W));
    input->handleEvent(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 1));
    // The press of button 1 and the release of button 3 touch different buttons, so each flag is
    // checked on its own.
    input->handleEvent(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 3));
    EXPECT_TRUE(input->keyPressed[ALLEGRO_KEY_W]);
    EXPECT_TRUE(input->keyReleased[ALLEGRO_KEY_W]);
    EXPECT_TRUE(input->mousePressed[1]);
    EXPECT_TRUE(input->mouseReleased[3]);
    EXPECT_FALSE(input->mousePressed[0]);
    // Down and up of W came in the same update; both flags were set above and must all be gone
    // after this call.
    input->endFrame();
    EXPECT_FALSE(input->keyPressed[ALLEGRO_KEY_W]);
    EXPECT_FALSE(input->keyReleased[ALLEGRO_KEY_W]);
    EXPECT_FALSE(input->mousePressed[1]);
    EXPECT_FALSE(input->mouseReleased[3]);
}

TEST_F(InputTest, AKeyIsHeldFromItsDownToItsUpOrUntilTheWindowLosesTheKeyboard)
{
    EXPECT_FALSE(input->keyDown(ALLEGRO_KEY_D));
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D));
    // A is never released, so the later switch-out is the only thing that can clear it.
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A));
    for (int update = 0; update < 3; ++update) {
        EXPECT_TRUE(input->keyDown(ALLEGRO_KEY_D)) << "update " << update;
        input->endFrame();
    }
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_D));
    EXPECT_FALSE(input->keyDown(ALLEGRO_KEY_D));
    EXPECT_TRUE(input->keyDown(ALLEGRO_KEY_A));

    // A let go while another window had the keyboard: no KEY_UP ever comes for it.
    ALLEGRO_EVENT switchOut{};
    switchOut.type = ALLEGRO_EVENT_DISPLAY_SWITCH_OUT;
    input->handleEvent(switchOut);
    EXPECT_FALSE(input->keyDown(ALLEGRO_KEY_A));

    // 0, -1 and keycodes at or past ALLEGRO_KEY_MAX lie outside the key table; a down for them
    // must never make keyDown report them as held.
    for (int keycode : {0, -1, int{ALLEGRO_KEY_MAX}, int{ALLEGRO_KEY_MAX} + 5}) {
        input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, keycode));
        EXPECT_FALSE(input->keyDown(keycode)) << keycode;
    }
}

TEST_F(InputTest, LockKeysFlipOnEveryPress)
{
    const bool caps = input->capsLock;
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_CAPSLOCK));
    // Two downs with no up flip caps lock twice, back to where it began, while the pressed flag
    // stays set.
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_CAPSLOCK));
    EXPECT_EQ(input->capsLock, caps);
    EXPECT_TRUE(input->keyPressed[ALLEGRO_KEY_CAPSLOCK]);
    const bool num = input->numLock;
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_NUMLOCK));
    EXPECT_EQ(input->numLock, !num);
}

TEST_F(InputTest, OutOfRangeButtonsAndKeysAreIgnored)
{
    input->handleEvent(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 9));
    // Button 9 and ALLEGRO_KEY_MAX + 5 are past the arrays; every mousePressed entry must stay
    // false.
    input->handleEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_MAX + 5));
    for (bool pressed : input->mousePressed)
        EXPECT_FALSE(pressed);
}

TEST_F(InputTest, TypedCharactersKeepTheirOrderAndLastOneUpdate)
{
    for (int c : {'a', 'B', '?'}) {
        // Only unichar is varied; the three characters must land in typed in the order sent.
        ALLEGRO_EVENT e = keyEvent(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_A);
        e.keyboard.unichar = c;
        input->handleEvent(e);
    }
    ASSERT_EQ(input->typed.size(), 3u);
    EXPECT_EQ(input->typed[2].unichar, '?');
    input->endFrame();
    EXPECT_TRUE(input->typed.empty());
}

TEST_F(InputTest, MouseEnterAndLeave)
{
    ALLEGRO_EVENT leave{};
    leave.type = ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY;
    input->handleEvent(leave);
    EXPECT_FALSE(input->mouseInside);
    ALLEGRO_EVENT enter{};
    enter.type = ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY;
    input->handleEvent(enter);
    EXPECT_TRUE(input->mouseInside);
}

TEST_F(InputTest, PreviousMouseIsTheSnapshotAtTheEndOfTheUpdate)
{
    // The position is written directly rather than sent as events, so endFrame alone copies it
    // into previousMouse.
    input->mouse.x = 123;
    input->mouse.y = 45;
    input->mouse.z = 2;
    input->endFrame();
    EXPECT_FLOAT_EQ(input->previousMouse[0], 123.0f);
    EXPECT_FLOAT_EQ(input->previousMouse[1], 45.0f);
    EXPECT_FLOAT_EQ(input->previousMouse[2], 2.0f);
}

} // namespace
