#include <gtest/gtest.h>

#include <string>

#include "ObjectTabRig.h"

namespace {

using namespace testing_support;
namespace lp = testing_support::leverPanel;

class LeverTab : public ObjectTabRig {
protected:
    void SetUp() override { open(LeversTab); }
    Levers& levers() { return *game->levers; }
    float angle(int i) { return levers().sprites->getAngle(levers().records[i].key); }
    std::string delayCaption() { return levers().gui->getButton("delay_use")->text; }
};

TEST_F(LeverTab, CCentresTheViewOnTheCornerAndStepsOnTheMiddle)
{
    EXPECT_EQ(text(levers(), "delay"), "0.00");
    EXPECT_EQ(delayCaption(), "DELAY: OFF");
    click(lp::add);
    ASSERT_EQ(levers().records.size(), 1u);
    EXPECT_FLOAT_EQ(topLeft(0).x, 760.0f);
    EXPECT_FLOAT_EQ(topLeft(0).y, 600.0f);
    EXPECT_FLOAT_EQ(levers().records[0].delay, -1.0f);
    EXPECT_EQ(text(levers(), "delay"), "-1.00");
    EXPECT_EQ(text(levers(), "position_x"), "760.00");
    click(lp::add);
    typeInto(lp::positionX, "100");
    EXPECT_EQ(levers().selected, 1);
    EXPECT_EQ(text(levers(), "select"), "2");

    game->pressAndTick(ALLEGRO_KEY_C);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 100.0f);
    EXPECT_FLOAT_EQ(game->cameraFocus[1], 600.0f);
    // Q, E and the arrows: on the lever's middle (90 x 150 px).
    game->pressAndTick(ALLEGRO_KEY_Q);
    EXPECT_EQ(levers().selected, 0);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 805.0f);
    EXPECT_FLOAT_EQ(game->cameraFocus[1], 675.0f);
    click(lp::right);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 145.0f);
    click(lp::right);
    EXPECT_EQ(levers().selected, 2) << "past the last lever: none";
    EXPECT_EQ(text(levers(), "position_x"), "0.00");
    EXPECT_FLOAT_EQ(fadeTarget(*levers().sprites, "1"), 0.4f);
    click(lp::left);
    EXPECT_EQ(levers().selected, 1);
    // A typed number: on the corner again.
    typeInto(lp::select, "1");
    EXPECT_EQ(levers().selected, 0);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 760.0f);
    EXPECT_FLOAT_EQ(game->cameraFocus[1], 600.0f);
}

TEST_F(LeverTab, EveryPanelFieldSetsTheSelectedLever)
{
    addAt(lp::add, lp::positionX, lp::positionY, "-20.5", "333");
    EXPECT_FLOAT_EQ(topLeft(0).x, -20.5f);
    EXPECT_FLOAT_EQ(topLeft(0).y, 333.0f);
    typeInto(lp::angle, "180");
    EXPECT_FLOAT_EQ(angle(0), 180.0f * 0.017453292f);
    EXPECT_EQ(text(levers(), "angle"), "180.00");
    levers().sprites->setFlip("0", true, true);
    click(lp::angleReset);
    EXPECT_FLOAT_EQ(angle(0), 0.0f);
    EXPECT_FALSE(levers().sprites->get("0")->flipX);
    EXPECT_FALSE(levers().sprites->get("0")->flipY);
    click(lp::positionReset);
    EXPECT_FLOAT_EQ(topLeft(0).x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft(0).y, 0.0f);

    // The delay in s: below 0 is none, a text that is no number is 1 s.
    struct Case {
        const char* typed;
        float delay;
        const char* shown;
        const char* caption;
    };
    const Case cases[] = {
        {"2.5", 2.5f, "2.50", "DELAY: ON"},  {"-5", -1.0f, "-1.00", "DELAY: OFF"},
        {"0", 0.0f, "0.00", "DELAY: ON"},    {"", 1.0f, "1.00", "DELAY: ON"},
        {"-", 1.0f, "1.00", "DELAY: ON"},    {"0.129", 0.129f, "0.12", "DELAY: ON"},
    };
    for (const Case& c : cases) {
        typeInto(lp::delay, c.typed);
        EXPECT_FLOAT_EQ(levers().records[0].delay, c.delay) << "\"" << c.typed << "\"";
        EXPECT_EQ(text(levers(), "delay"), c.shown) << c.typed;
        EXPECT_EQ(delayCaption(), c.caption) << c.typed;
    }
    // A number beyond a float is refused, not taken as 1 s.
    typeBeyondLimit(levers(), lp::delay, "delay", "7" + std::string(40, '0'));
    EXPECT_FLOAT_EQ(levers().records[0].delay, 0.129f);

    // The toggle reads what the input shows: on becomes none, none becomes 1 s, 0 none.
    click(lp::delayUse);
    EXPECT_FLOAT_EQ(levers().records[0].delay, -1.0f);
    EXPECT_EQ(delayCaption(), "DELAY: OFF");
    click(lp::delayUse);
    EXPECT_FLOAT_EQ(levers().records[0].delay, 1.0f);
    typeInto(lp::delay, "0");
    click(lp::delayUse);
    EXPECT_FLOAT_EQ(levers().records[0].delay, -1.0f);

    // Nothing selected: the toggle and the resets do nothing, the panel shows the empty texts.
    game->pressAndTick(ALLEGRO_KEY_E);
    click(lp::delayUse);
    click(lp::angleReset);
    EXPECT_FLOAT_EQ(levers().records[0].delay, -1.0f);
    EXPECT_EQ(text(levers(), "delay"), "0.00");
    EXPECT_EQ(delayCaption(), "DELAY: OFF");
}

TEST_F(LeverTab, PickSquareTurnHandleCopyAndRemove)
{
    addAt(lp::add, lp::positionX, lp::positionY, "606", "600");
    // Middle (651, 675): the 150 px square counts from 76 px left to 75 px right of it.
    struct Case {
        float x;
        bool picks;
    };
    const Case cases[] = {{574.5f, false}, {576.0f, true}, {726.0f, true}, {727.5f, false}};
    for (const Case& c : cases) {
        game->click(300, 300);
        ASSERT_EQ(levers().selected, 1);
        game->click(c.x, 675);
        EXPECT_EQ(levers().selected, c.picks ? 0 : 1) << c.x;
    }

    // A drag moves the corner by what the mouse moved.
    drag(651, 675, 351, 375);
    EXPECT_FLOAT_EQ(topLeft(0).x, 306.0f);
    EXPECT_FLOAT_EQ(topLeft(0).y, 300.0f);
    EXPECT_EQ(text(levers(), "position_x"), "306.00");
    // The turn handle 95 px right of the middle (351, 375); pulled down the lever turns 90 deg.
    drag(447, 375, 351, 675);
    EXPECT_FLOAT_EQ(angle(0), 1.5707964f);
    EXPECT_EQ(text(levers(), "angle"), "90.00");
    EXPECT_FLOAT_EQ(topLeft(0).x, 306.0f) << "turning does not move it";

    // Left Ctrl and a click: a faded copy centred on the mouse with the same angle and delay.
    typeInto(lp::delay, "3");
    game->hold(ALLEGRO_KEY_LCTRL, true);
    game->click(900, 600);
    game->hold(ALLEGRO_KEY_LCTRL, false);
    ASSERT_EQ(levers().records.size(), 2u);
    EXPECT_EQ(levers().selected, 0);
    EXPECT_FLOAT_EQ(topLeft(1).x, 855.0f);
    EXPECT_FLOAT_EQ(topLeft(1).y, 525.0f);
    EXPECT_FLOAT_EQ(angle(1), 1.5707964f);
    EXPECT_FLOAT_EQ(levers().records[1].delay, 3.0f);
    EXPECT_FLOAT_EQ(fadeTarget(*levers().sprites, "1"), 0.4f);

    // Removing the first selects the new first; a new lever takes a key never used before.
    game->pressAndTick(ALLEGRO_KEY_DELETE);
    ASSERT_EQ(levers().records.size(), 1u);
    EXPECT_EQ(levers().selected, 0);
    EXPECT_EQ(levers().records[0].key, "1");
    EXPECT_FLOAT_EQ(fadeTarget(*levers().sprites, "1"), 1.0f);
    EXPECT_FALSE(levers().sprites->sprites.contains("0"));
    click(lp::add);
    EXPECT_EQ(levers().records[1].key, "2");
    click(lp::remove);
    click(lp::remove);
    EXPECT_TRUE(levers().records.empty());
    EXPECT_FALSE(levers().hasSelection());
    EXPECT_EQ(text(levers(), "select"), "1");
    game->frame();
}

} // namespace
