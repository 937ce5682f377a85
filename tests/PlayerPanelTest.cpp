#include <gtest/gtest.h>

#include <string>

#include "PanelRig.h"

namespace {

using namespace testing_support;

class PlayerPanelTest : public PanelRig {};

TEST_F(PlayerPanelTest, BuiltPanelShowsTheValuesInForceAndIsUnmodified)
{
    EXPECT_TRUE(player->panelVisible);
    EXPECT_FALSE(player->modified);
    const char* keys[] = {"position_x",    "position_y",    "camera_area_x", "camera_area_y",
                          "camera_area_w", "camera_area_h", "fall_edge_y"};
    const char* shown[] = {"400.00", "840.00", "0.00", "0.00", "1920.00", "1080.00", "2000.00"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(text(*player, keys[i]), shown[i]) << keys[i];
    ASSERT_EQ(player->separators.size(), 3u);
    EXPECT_NEAR(player->separators[1], 308.57f, 0.01f);
    EXPECT_FLOAT_EQ(player->separators[2], 720.0f);
    EXPECT_FLOAT_EQ(player->gui->sprites.get("fall_edge_reset")->alpha, 0.7f);
    EXPECT_FALSE(gate->panelVisible);
    EXPECT_FALSE(gate->gui->getTextInput("position_x")->visible);
}

TEST_F(PlayerPanelTest, PlayerFollowsTheMouseFromWhereItWasGrabbed)
{
    // Grab 31 px left of and 60 px above the centre (400, 840).
    pressAt(369.0f, 780.0f);
    step(*player);
    EXPECT_TRUE(player->dragging);
    mouseAt(600.0f, 480.0f);
    step(*player);
    EXPECT_FLOAT_EQ(body().x, 631.0f);
    EXPECT_FLOAT_EQ(body().y, 540.0f);
    EXPECT_EQ(text(*player, "position_x"), "631.00");
    EXPECT_EQ(text(*player, "position_y"), "540.00");
    EXPECT_TRUE(player->modified);
    EXPECT_FALSE(player->isEmpty());
    // The head follows the body.
    EXPECT_FLOAT_EQ(player->headRect.x, 631.0f + player->headOffsets[0].x);

    // Over the panel the drag pauses; back in the view it goes on while the button is held.
    mouseAt(1600.0f, 600.0f);
    step(*player);
    EXPECT_FLOAT_EQ(body().x, 631.0f);
    mouseAt(900.0f, 600.0f);
    step(*player);
    EXPECT_FLOAT_EQ(body().x, 931.0f);
    release();
    step(*player);
    mouseAt(300.0f, 300.0f);
    step(*player);
    EXPECT_FLOAT_EQ(body().x, 931.0f) << "the drag ended with the button";

    // A press beside the body starts nothing; nor does one on it behind the panel.
    pressAt(1200.0f, 600.0f);
    step(*player);
    EXPECT_FALSE(player->dragging);
}

TEST_F(PlayerPanelTest, TypedPositionMovesThePlayerAndNonNumbersAreRefused)
{
    typeInto(*player, positionX, "-250.5");
    EXPECT_FLOAT_EQ(body().x, -250.5f);
    EXPECT_EQ(text(*player, "position_x"), "-250.50");
    EXPECT_FALSE(field(*player, "position_x")->focused);
    EXPECT_FLOAT_EQ(field(*player, "position_x")->alpha, 0.7f);
    EXPECT_TRUE(player->modified);

    // A second click on the input takes the text as Enter does.
    pressAt(positionY);
    step(*player);
    EXPECT_TRUE(field(*player, "position_y")->focused);
    EXPECT_FLOAT_EQ(field(*player, "position_y")->alpha, 1.0f);
    release();
    erase();
    type("12");
    step(*player);
    pressAt(positionY);
    step(*player);
    EXPECT_FLOAT_EQ(body().y, 12.0f);
    EXPECT_FALSE(field(*player, "position_y")->focused);
    release();

    // Not a number, or a number no float holds: the value stays and the input shows it again.
    typeInto(*player, positionX, "-.");
    EXPECT_FLOAT_EQ(body().x, -250.5f);
    EXPECT_EQ(text(*player, "position_x"), "-250.50");
    pressAt(positionX);
    step(*player);
    release();
    player->gui->setTextInputText("position_x", std::string(45, '9'));
    enter();
    step(*player);
    EXPECT_FLOAT_EQ(body().x, -250.5f);
    EXPECT_EQ(text(*player, "position_x"), "-250.50");
}

TEST_F(PlayerPanelTest, CameraAreaMovesAndResizesByItsCorners)
{
    player->cameraArea = QM::Rect(300.0f, 300.0f, 600.0f, 450.0f);
    player->refreshPanel();
    // The bottom-right corner follows the mouse.
    pressAt(906.0f, 744.0f);
    step(*player);
    EXPECT_TRUE(player->resizingArea);
    mouseAt(1200.0f, 900.0f);
    step(*player);
    EXPECT_FLOAT_EQ(player->cameraArea.w, 900.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.h, 600.0f);
    EXPECT_EQ(text(*player, "camera_area_w"), "900.00");
    EXPECT_TRUE(player->modified);
    release();
    step(*player);

    // The top-left corner follows the mouse with the bottom-right one fixed at (1200, 900) ...
    pressAt(300.0f, 300.0f);
    step(*player);
    EXPECT_TRUE(player->movingArea);
    mouseAt(150.0f, 240.0f);
    step(*player);
    EXPECT_FLOAT_EQ(player->cameraArea.x, 150.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.y, 240.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.w, 1050.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.h, 660.0f);
    EXPECT_EQ(text(*player, "camera_area_y"), "240.00");
    // ... and stops 5 px short of it when dragged past.
    mouseAt(1350.0f, 960.0f);
    step(*player);
    EXPECT_FLOAT_EQ(player->cameraArea.x, 1195.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.y, 895.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.w, 5.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.h, 5.0f);
    release();
    step(*player);

    // Both corners within reach: the top-left one wins, even over the body.
    player->cameraArea = QM::Rect(399.0f, 840.0f, 3.0f, 3.0f);
    pressAt(399.0f, 840.0f);
    step(*player);
    EXPECT_TRUE(player->movingArea);
    EXPECT_FALSE(player->resizingArea);
    EXPECT_FALSE(player->dragging);
}

TEST_F(PlayerPanelTest, TypedCameraAreaKeepsSizesAtZeroOrAbove)
{
    typeInto(*player, cameraAreaW, "-40");
    EXPECT_FLOAT_EQ(player->cameraArea.w, 0.0f);
    EXPECT_EQ(text(*player, "camera_area_w"), "0.00");
    typeInto(*player, cameraAreaW, "640");
    EXPECT_FLOAT_EQ(player->cameraArea.w, 640.0f);
    // A width that is no number is 0; one too large for a float is refused.
    typeInto(*player, cameraAreaW, "..");
    EXPECT_FLOAT_EQ(player->cameraArea.w, 0.0f);
    typeInto(*player, cameraAreaW, "640");
    pressAt(cameraAreaW);
    step(*player);
    release();
    player->gui->setTextInputText("camera_area_w", std::string(45, '9'));
    enter();
    step(*player);
    EXPECT_FLOAT_EQ(player->cameraArea.w, 640.0f);
    EXPECT_EQ(text(*player, "camera_area_w"), "640.00");
}

TEST_F(PlayerPanelTest, FallEdgeIsTypedAndResetTo2000)
{
    typeInto(*player, fallEdgeY, "2500");
    EXPECT_FLOAT_EQ(player->fallEdgeY, 2500.0f);
    pressAt(fallEdgeReset);
    step(*player);
    release();
    EXPECT_FLOAT_EQ(player->fallEdgeY, 2000.0f);
    EXPECT_EQ(text(*player, "fall_edge_y"), "2000.00");

    // Already at 2000, a reset still counts as a change worth saving.
    player->showPanel();
    EXPECT_FALSE(player->modified);
    EXPECT_TRUE(player->isEmpty());
    pressAt(fallEdgeReset);
    step(*player);
    EXPECT_FLOAT_EQ(player->fallEdgeY, 2000.0f);
    EXPECT_TRUE(player->modified);
    EXPECT_FALSE(player->isEmpty());
}

TEST_F(PlayerPanelTest, ResetButtonsAndTheirHover)
{
    player->cameraArea = QM::Rect(5.0f, 6.0f, 7.0f, 8.0f);
    pressAt(cameraAreaReset);
    step(*player);
    release();
    EXPECT_FLOAT_EQ(player->cameraArea.w, 1920.0f);
    EXPECT_FLOAT_EQ(player->cameraArea.x, 0.0f);
    pressAt(positionReset);
    step(*player);
    release();
    EXPECT_FLOAT_EQ(body().x, 0.0f);
    EXPECT_FLOAT_EQ(body().y, 0.0f);
    EXPECT_EQ(text(*player, "position_y"), "0.00");
    // Hovered the button brightens to full alpha; left, it settles back at 0.7.
    for (int i = 0; i < 20; ++i)
        step(*player);
    EXPECT_FLOAT_EQ(player->gui->sprites.get("position_reset")->alpha, 1.0f);
    mouseAt(900.0f, 600.0f);
    for (int i = 0; i < 20; ++i)
        step(*player);
    EXPECT_NEAR(player->gui->sprites.get("position_reset")->alpha, 0.7f, 1e-5f);
}

TEST_F(PlayerPanelTest, ClickInTheViewDropsUncommittedTyping)
{
    pressAt(positionX);
    step(*player);
    release();
    erase();
    type("123");
    step(*player);
    EXPECT_EQ(text(*player, "position_x"), "123");
    pressAt(1200.0f, 300.0f);
    step(*player);
    EXPECT_FALSE(field(*player, "position_x")->focused);
    EXPECT_EQ(text(*player, "position_x"), "400.00");
    EXPECT_FLOAT_EQ(body().x, 400.0f);
}

} // namespace
