#include <gtest/gtest.h>

#include <cmath>

#include <allegro5/allegro.h>

#include "PropsTabRig.h"

namespace {

using testing_support::PropsTabRig;
namespace box = testing_support::propPanel;
namespace bg = testing_support::backgroundPanel;

void expectRect(const QM::Rect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

} // namespace

TEST(BoxesTab, ABoxFromTheListIsMovedResizedTurnedCopiedAndRemovedInTheView)
{
    PropsTabRig game("boxes-view");
    game.openWithSecondBuiltIn(BoxesTab, box::setPrecreated, box::addDynamic);
    EXPECT_EQ(game.text("path"), "Vokra/block1.png");
    EXPECT_EQ(game.label("is_path"), "Image found");
    ASSERT_EQ(game.boxes->records.size(), 1u);
    const BoxRecord& made = game.boxes->records[0];
    EXPECT_TRUE(made.isDynamic);
    EXPECT_FLOAT_EQ(made.density, 1.0f);
    EXPECT_FLOAT_EQ(made.friction, 0.5f);
    EXPECT_FLOAT_EQ(made.delay, -1.0f);
    // The 200 x 200 image in the middle of the free view, (760, 600) at zoom 100.
    expectRect(game.rectOf(0), 660.0f, 500.0f, 200.0f, 200.0f);
    EXPECT_EQ(game.boxes->selected, 0);
    EXPECT_EQ(game.text("select"), "1");
    EXPECT_EQ(game.caption("is_dynamic"), "D");
    EXPECT_EQ(game.text("size_x"), "200.00");

    // Dragged by its middle: the grab point stays under the mouse.
    game.drag({702.0f, 540.0f}, {792.0f, 480.0f});
    expectRect(game.rectOf(0), 750.0f, 440.0f, 200.0f, 200.0f);
    EXPECT_EQ(game.text("position_x"), "750.00");
    EXPECT_EQ(game.text("position_y"), "440.00");
    EXPECT_FALSE(game.boxes->dragging);

    // The bottom-right handle sets the size freely while the ratio is not locked.
    game.drag({951.0f, 639.0f}, {1050.0f, 690.0f});
    expectRect(game.rectOf(0), 750.0f, 440.0f, 300.0f, 250.0f);
    EXPECT_EQ(game.text("size_y"), "250.00");

    // The rotate handle lies 40 px beyond the right edge on the box's own axis: below the centre
    // (900, 565) is a quarter turn, above it minus a quarter turn.
    game.clickDesign(1089.0f, 564.0f);
    game.tick();
    EXPECT_TRUE(game.boxes->rotating);
    game.mouseAtDesign(900.0f, 900.0f);
    game.tick();
    EXPECT_FLOAT_EQ(game.angleOf(0), 1.5707964f);
    EXPECT_EQ(game.text("angle"), "90.00");
    game.mouseAtDesign(900.0f, 300.0f);
    game.tick();
    game.releaseMouse();
    game.tick();
    EXPECT_EQ(game.text("angle"), "-90.00");

    // The resize handle stays at the unturned corner; past the top-left corner the box keeps 5 px.
    game.drag({1050.0f, 690.0f}, {600.0f, 300.0f});
    expectRect(game.rectOf(0), 750.0f, 440.0f, 5.0f, 5.0f);
    EXPECT_EQ(game.text("size_x"), "5.00");

    // Left Ctrl and a click copy it onto the mouse with its values; the selection stays.
    game.hold(ALLEGRO_KEY_LCTRL, true);
    game.click(300.0f, 300.0f);
    game.hold(ALLEGRO_KEY_LCTRL, false);
    ASSERT_EQ(game.boxes->records.size(), 2u);
    expectRect(game.rectOf(1), 297.5f, 297.5f, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(game.angleOf(1), game.angleOf(0));
    EXPECT_TRUE(game.boxes->records[1].isDynamic);
    EXPECT_EQ(game.boxes->selected, 0);
    EXPECT_FALSE(game.boxes->dragging) << "a copy starts no drag";

    // A click on empty ground selects nothing; Q then selects the last box and centres on it.
    game.click(100.0f, 900.0f);
    EXPECT_EQ(game.boxes->selected, 2);
    EXPECT_EQ(game.text("select"), "3");
    EXPECT_EQ(game.text("position_x"), "0.00");
    game.pressAndTick(ALLEGRO_KEY_E);
    EXPECT_EQ(game.boxes->selected, 2) << "E past the last box changes nothing";
    game.pressAndTick(ALLEGRO_KEY_Q);
    EXPECT_EQ(game.boxes->selected, 1);
    EXPECT_FLOAT_EQ(game.cameraFocus[0], 300.0f);

    // Delete while a number is typed empties the input and removes nothing.
    game.click(box::positionX);
    game.pressAndTick(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(game.boxes->records.size(), 2u);
    game.pressAndTick(ALLEGRO_KEY_ENTER);
    EXPECT_FLOAT_EQ(game.rectOf(1).x, 297.5f) << "an empty position is no number";

    // Delete removes it and selects the one before; a new box still gets a fresh key.
    game.pressAndTick(ALLEGRO_KEY_DELETE);
    ASSERT_EQ(game.boxes->records.size(), 1u);
    EXPECT_EQ(game.boxes->selected, 0);
    game.click(box::addStatic);
    EXPECT_EQ(game.boxes->records.back().key, "2");
    EXPECT_EQ(game.boxes->selected, 1);
    game.click(box::remove);
    game.click(box::remove);
    EXPECT_TRUE(game.boxes->records.empty());
    EXPECT_EQ(game.text("select"), "1");
}

TEST(BoxesTab, TypedNumbersSetPositionSizeAngleAndPhysicsAndSizesKeepTheirMinimum)
{
    PropsTabRig game("boxes-typed");
    game.openWithSecondBuiltIn(BoxesTab, box::setPrecreated, box::addStatic);
    ASSERT_EQ(game.boxes->records.size(), 1u);
    const BoxRecord& record = game.boxes->records[0];

    game.typeInto(box::positionX, "120.5");
    game.typeInto(box::positionY, "-40");
    game.typeInto(box::sizeX, "300");
    expectRect(game.rectOf(0), 120.5f, -40.0f, 300.0f, 200.0f);
    EXPECT_EQ(game.text("position_x"), "120.50");

    // With the lock the other side follows on Enter, not on a click commit.
    game.click(box::sizeLock);
    EXPECT_EQ(game.caption("size_lock"), "LOCK W-H: ON");
    game.typeInto(box::sizeY, "100");
    EXPECT_FLOAT_EQ(game.rectOf(0).w, 150.0f);
    game.click(box::sizeX);
    game.input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
    for (char c : std::string("600"))
        game.input->typed.push_back({0, c});
    game.tick();
    game.click(box::sizeX);
    expectRect(game.rectOf(0), 120.5f, -40.0f, 600.0f, 100.0f);

    game.typeInto(box::angle, "90");
    EXPECT_FLOAT_EQ(game.angleOf(0), 1.5707964f);
    EXPECT_EQ(game.text("angle"), "90.00");

    game.typeInto(box::density, "2.5");
    EXPECT_FLOAT_EQ(record.density, 2.5f);
    game.typeInto(box::friction, "-3");
    EXPECT_FLOAT_EQ(record.friction, 0.5f) << "a negative friction would make Box2D's mix NaN: refused";

    game.typeInto(box::delay, "0.5");
    EXPECT_FLOAT_EQ(record.delay, 0.5f);
    EXPECT_EQ(game.caption("delay_use"), "TOUCH DELAY: ON");
    game.typeInto(box::delay, "-3");
    EXPECT_FLOAT_EQ(record.delay, -1.0f);
    EXPECT_EQ(game.caption("delay_use"), "TOUCH DELAY: OFF");
    game.click(box::delayUse);
    EXPECT_FLOAT_EQ(record.delay, 1.0f);
    game.click(box::delayUse);
    EXPECT_FLOAT_EQ(record.delay, -1.0f);

    game.click(box::rotationFix);
    EXPECT_TRUE(record.rotationFix);
    EXPECT_EQ(game.caption("rotation_fix"), "FIX ROTATION: ON");
    game.click(box::isDynamic);
    EXPECT_TRUE(record.isDynamic);
    EXPECT_EQ(game.caption("is_dynamic"), "D");

    // Refused or too small values: a size never goes below 5 px, a position or angle that is no
    // number stays as it was.
    game.click(box::sizeLock);
    struct Case {
        testing_support::PanelPoint field;
        const char* typed;
        float x, w, angle;
    };
    const float a = game.angleOf(0);
    const Case cases[] = {
        {box::sizeX, "-5", 120.5f, 5.0f, a},   {box::sizeX, "0", 120.5f, 5.0f, a},
        {box::sizeX, "..5", 120.5f, 5.0f, a},  {box::sizeX, "4.99", 120.5f, 5.0f, a},
        {box::sizeX, "7", 120.5f, 7.0f, a},    {box::positionX, "..5", 120.5f, 7.0f, a},
        {box::positionX, "-", 120.5f, 7.0f, a}, {box::angle, "-.", 120.5f, 7.0f, a},
    };
    for (const Case& c : cases) {
        game.typeInto(c.field, c.typed);
        EXPECT_FLOAT_EQ(game.rectOf(0).x, c.x) << c.typed;
        EXPECT_FLOAT_EQ(game.rectOf(0).w, c.w) << c.typed;
        EXPECT_FLOAT_EQ(game.angleOf(0), c.angle) << c.typed;
    }
    game.typeInto(box::sizeY, "0");
    EXPECT_FLOAT_EQ(game.rectOf(0).h, 5.0f);
}

TEST(CirclesTab, ADiscIsAsHighAsWideKeepsItsRatioUnderTheMouseAndIsPickedWithinItsRound)
{
    PropsTabRig game("circles-view");
    game.openWithSecondBuiltIn(CirclesTab, box::setPrecreated, box::addStatic);
    EXPECT_EQ(game.text("path"), "Vokra/level1circle.png");
    ASSERT_EQ(game.circles->records.size(), 1u);
    EXPECT_FALSE(game.circles->records[0].isDynamic);
    expectRect(game.rectOf(0), 640.0f, 480.0f, 240.0f, 240.0f);

    // Inside the square but outside the round: nothing is picked.
    game.click(645.0f, 486.0f);
    EXPECT_EQ(game.circles->selected, 1);
    game.click(759.0f, 600.0f);
    EXPECT_EQ(game.circles->selected, 0);

    // The smaller of the two mouse distances wins and both sides follow it.
    game.drag({879.0f, 720.0f}, {1002.0f, 780.0f});
    EXPECT_NEAR(game.rectOf(0).w, 300.0f, 0.001f);
    EXPECT_NEAR(game.rectOf(0).h, 300.0f, 0.001f);
    // Dragged past the corner both sides stay at 5 px or more.
    game.drag({940.0f, 780.0f}, {300.0f, 300.0f});
    EXPECT_GE(game.rectOf(0).w, 5.0f);
    EXPECT_GE(game.rectOf(0).h, 5.0f);
    EXPECT_NEAR(game.rectOf(0).w, game.rectOf(0).h, 0.001f);

    // A typed size changes its own side only.
    game.typeInto(box::sizeX, "100");
    EXPECT_FLOAT_EQ(game.rectOf(0).w, 100.0f);
    EXPECT_NEAR(game.rectOf(0).h, 5.0f, 0.001f);

    // The touch delay: typed, switched off, and left alone while its input holds no number.
    const BoxRecord& record = game.circles->records[0];
    game.typeInto(box::delay, "0.5");
    EXPECT_FLOAT_EQ(record.delay, 0.5f);
    game.click(box::delayUse);
    EXPECT_FLOAT_EQ(record.delay, -1.0f);
    EXPECT_EQ(game.caption("delay_use"), "TOUCH DELAY: OFF");
    game.click(box::delay);
    game.input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
    game.tick();
    game.click(box::delayUse);
    EXPECT_FLOAT_EQ(record.delay, -1.0f);
    EXPECT_TRUE(game.circles->gui->getTextInput("delay")->focused);
}

TEST(BackgroundsTab, AnImageIsResizedWithItsRatioLockedAndPickedAtItsCornerToResize)
{
    PropsTabRig game("backgrounds-view");
    game.openWithSecondBuiltIn(BackgroundsTab, bg::setPrecreated, bg::add);
    EXPECT_EQ(game.text("path"), "Vokra/level1-1.png");
    ASSERT_EQ(game.backgrounds->keys.size(), 1u);
    expectRect(game.rectOf(0), 280.0f, 330.0f, 960.0f, 540.0f);
    EXPECT_EQ(game.text("select"), "1");

    game.click(bg::sizeLock);
    EXPECT_EQ(game.caption("size_lock"), "LOCK W-H: ON");
    game.typeInto(bg::sizeX, "480");
    expectRect(game.rectOf(0), 280.0f, 330.0f, 480.0f, 270.0f);

    // The corner dragged with the lock: the smaller scale wins, the ratio stays 16 : 9.
    game.drag({759.0f, 600.0f}, {1239.0f, 900.0f});
    EXPECT_NEAR(game.rectOf(0).w, 959.0f, 0.01f);
    EXPECT_NEAR(game.rectOf(0).h, 539.4375f, 0.01f);

    // Picked unselected at its corner, a background is resized at once, never dragged.
    game.click(100.0f, 1050.0f);
    EXPECT_EQ(game.backgrounds->selected, 1);
    game.clickDesign(1239.0f, 867.0f);
    game.tick();
    EXPECT_EQ(game.backgrounds->selected, 0);
    EXPECT_TRUE(game.backgrounds->resizing);
    EXPECT_FALSE(game.backgrounds->dragging);
    game.mouseAtDesign(1000.0f, 720.0f);
    game.tick();
    game.releaseMouse();
    game.tick();
    EXPECT_FLOAT_EQ(game.rectOf(0).x, 280.0f);
    EXPECT_NEAR(game.rectOf(0).w / game.rectOf(0).h, 16.0f / 9.0f, 0.001f);

    // Another tab fades every image out; back on this tab the selected one comes back in.
    const QM::ExtBitmap* image = game.backgrounds->sprites->get(game.backgrounds->keys[0]);
    game.clickTab(BoxesTab);
    game.ticks(15);
    EXPECT_FLOAT_EQ(image->alpha, 0.4f);
    EXPECT_FALSE(game.backgrounds->panelVisible);
    game.clickTab(BackgroundsTab);
    game.ticks(15);
    EXPECT_FLOAT_EQ(image->alpha, 1.0f);

    game.typeInto(bg::angle, "45");
    EXPECT_FLOAT_EQ(game.angleOf(0), 45.0f * 0.017453292f);
    game.click(bg::remove);
    EXPECT_TRUE(game.backgrounds->keys.empty());
    EXPECT_EQ(game.text("select"), "1");
    EXPECT_EQ(game.text("size_x"), "0.00");
}
