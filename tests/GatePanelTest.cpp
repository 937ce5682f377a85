#include <gtest/gtest.h>

#include <string>

#include "PanelRig.h"

namespace {

using namespace testing_support;

class GatePanelTest : public PanelRig {};

TEST_F(GatePanelTest, KeyCBringsTheActiveObjectIntoViewAlsoOverThePanel)
{
    mouseAt(1700.0f, 600.0f);
    input->keyPressed[ALLEGRO_KEY_C] = true;
    step(*player);
    EXPECT_FLOAT_EQ(focus[0], 400.0f);
    EXPECT_FLOAT_EQ(focus[1], 840.0f);
    input->keyPressed[ALLEGRO_KEY_C] = true;
    step(*gate);
    EXPECT_FLOAT_EQ(focus[0], 1000.0f);
    EXPECT_FLOAT_EQ(focus[1], 800.0f);
}

TEST_F(GatePanelTest, GateIsDraggedFromItsRectangleEdgesIncluded)
{
    player->hidePanel();
    gate->showPanel();
    // A view as large as the window, so that every world px is a mouse position.
    camera->viewWidth = 1280.0f;
    camera->viewHeight = 720.0f;
    // The gate spans x 850 to 1150 and y 625 to 975. One px left of it: no drag.
    pressAt(849.0f * 1.5f, 801.0f * 1.5f);
    step(*gate);
    EXPECT_FALSE(gate->dragging);
    release();
    step(*gate);
    pressAt(850.0f * 1.5f, 801.0f * 1.5f);
    step(*gate);
    EXPECT_TRUE(gate->dragging);
    mouseAt(450.0f * 1.5f, 501.0f * 1.5f);
    step(*gate);
    EXPECT_FLOAT_EQ(gate->getCentre().x, 600.0f);
    EXPECT_FLOAT_EQ(gate->getCentre().y, 500.0f);
    EXPECT_EQ(text(*gate, "position_x"), "600.00");
    EXPECT_TRUE(gate->modified);
    // Over the panel it pauses; released, it stays.
    mouseAt(1650.0f, 501.0f * 1.5f);
    step(*gate);
    EXPECT_FLOAT_EQ(gate->getCentre().x, 600.0f);
    release();
    mouseAt(300.0f, 300.0f);
    step(*gate);
    EXPECT_FLOAT_EQ(gate->getCentre().x, 600.0f);
    // Showing the panel again forgets the change.
    gate->showPanel();
    EXPECT_TRUE(gate->isEmpty());
}

TEST_F(GatePanelTest, GateTypedPositionAndReset)
{
    player->hidePanel();
    gate->showPanel();
    typeInto(*gate, gateX, "12.5");
    EXPECT_FLOAT_EQ(gate->getCentre().x, 12.5f);
    EXPECT_EQ(text(*gate, "position_x"), "12.50");
    EXPECT_FLOAT_EQ(field(*gate, "position_x")->alpha, 0.7f);
    EXPECT_FALSE(field(*gate, "position_x")->focused);
    typeInto(*gate, gateY, "-300");
    EXPECT_FLOAT_EQ(gate->getCentre().y, -300.0f);

    // Refused texts leave the centre but still count as an edit.
    gate->showPanel();
    typeInto(*gate, gateY, ".");
    EXPECT_FLOAT_EQ(gate->getCentre().y, -300.0f);
    EXPECT_EQ(text(*gate, "position_y"), "-300.00");
    EXPECT_TRUE(gate->modified);
    pressAt(gateY);
    step(*gate);
    release();
    gate->gui->setTextInputText("position_y", "-" + std::string(45, '9'));
    enter();
    step(*gate);
    EXPECT_FLOAT_EQ(gate->getCentre().y, -300.0f);

    pressAt(gateReset);
    step(*gate);
    EXPECT_FLOAT_EQ(gate->getCentre().x, 0.0f);
    EXPECT_FLOAT_EQ(gate->getCentre().y, 0.0f);
    EXPECT_EQ(text(*gate, "position_x"), "0.00");
    EXPECT_EQ(text(*gate, "position_y"), "0.00");
}

TEST_F(GatePanelTest, HiddenPanelTakesNoClicks)
{
    // The gate's inputs lie where the player's are; only the shown panel reacts.
    pressAt(gateX);
    step(*gate);
    EXPECT_FALSE(field(*gate, "position_x")->focused);
    player->hidePanel();
    pressAt(fallEdgeReset);
    player->fallEdgeY = 10.0f;
    step(*player);
    EXPECT_FLOAT_EQ(player->fallEdgeY, 10.0f);
}

// The editor draws handles, the camera area and the panels with the lights shader off, over the

} // namespace
