#include <gtest/gtest.h>

#include <array>

#include "PanelRig.h"

namespace {

using namespace testing_support;

// The editor draws handles, the camera area and the panels with the lights shader off, over the
// world seen through the editor camera.
class PanelDrawTest : public PanelRig {
protected:
    void SetUp() override
    {
        PanelRig::SetUp();
        al_use_shader(nullptr);
        al_set_target_backbuffer(display->display);
        camera->apply();
    }
    void TearDown() override
    {
        al_identity_transform(&camera->transform);
        al_use_transform(&camera->transform);
        PanelRig::TearDown();
    }
    void clear() { al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f)); }
    // Red, green and blue of a window pixel, 0 to 255.
    std::array<int, 3> pixel(int x, int y)
    {
        unsigned char r = 0, g = 0, b = 0;
        al_unmap_rgb(al_get_pixel(al_get_backbuffer(display->display), x, y), &r, &g, &b);
        return {r, g, b};
    }
};

TEST_F(PanelDrawTest, OutlinesBrightenUnderTheMouse)
{
    // The body's left edge at world x 300 is window x 200; the gate's at 850 is 566.67.
    mouseAt(1200.0f, 300.0f);
    clear();
    player->drawHandles(QM::Vec2(30.0f, 30.0f));
    gate->drawHandles(QM::Vec2(30.0f, 30.0f));
    EXPECT_EQ(pixel(200, 560), (std::array<int, 3>{0, 178, 0}));
    EXPECT_EQ(pixel(566, 533), (std::array<int, 3>{0, 178, 0}));
    mouseAt(399.0f, 840.0f);
    clear();
    player->drawHandles(QM::Vec2(30.0f, 30.0f));
    EXPECT_EQ(pixel(200, 560), (std::array<int, 3>{0, 255, 0}));
    mouseAt(1002.0f, 801.0f);
    clear();
    gate->drawHandles(QM::Vec2(30.0f, 30.0f));
    EXPECT_EQ(pixel(566, 533), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(PanelDrawTest, CameraAreaIsBrighterOnThePlayerTab)
{
    // Its top edge at world y 150 is window y 100.
    player->cameraArea = QM::Rect(300.0f, 150.0f, 600.0f, 300.0f);
    clear();
    player->drawCameraArea(true);
    EXPECT_EQ(pixel(300, 100), (std::array<int, 3>{255, 76, 76}));
    clear();
    player->drawCameraArea(false);
    EXPECT_EQ(pixel(300, 100), (std::array<int, 3>{204, 0, 0}));
}

TEST_F(PanelDrawTest, HiddenPanelDrawsNothing)
{
    // The last separator at design y 840 is window y 560 (1.33 px thick), across the panel.
    clear();
    player->drawPanel();
    const auto line = pixel(1100, 559);
    EXPECT_NEAR(line[0], 102, 2);
    EXPECT_EQ(line[0], line[2]);
    const auto reset = pixel(1058, 601);
    EXPECT_NE(reset, (std::array<int, 3>{0, 0, 0})) << "the fall edge's RESET button";
    player->hidePanel();
    clear();
    player->drawPanel();
    gate->drawPanel();
    EXPECT_EQ(pixel(1100, 559), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixel(1058, 601), (std::array<int, 3>{0, 0, 0}));
}

} // namespace
