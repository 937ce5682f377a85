#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include <allegro5/allegro.h>
#include <unistd.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "EngineServices.h"
#include "TestSupport.h"
#include "level/Gate.h"
#include "level/PanelNumber.h"
#include "level/Player.h"

namespace {

// Widget centres of the side panel {1520, 120, 400, 960}, design units.
struct Point {
    float x, y;
};
const Point positionReset{1586.67f, 216.07f};
const Point cameraAreaReset{1586.67f, 490.36f};
const Point fallEdgeReset{1586.67f, 901.79f};
const Point positionX{1748.57f, 284.64f};
const Point positionY{1748.57f, 353.21f};
const Point cameraAreaW{1748.57f, 696.07f};
const Point fallEdgeY{1748.57f, 970.36f};
const Point gateReset{1586.67f, 243.5f};
const Point gateX{1748.57f, 339.5f};
const Point gateY{1748.57f, 435.5f};

// The player and the gate with their editor panels built as the editor builds them, over the
// 1280 x 720 test window with the editor camera at zoom 100 on the world's origin, so that a
// design point (multiple of 3) is the same world point. Each step is one editor update of the
// active tab: its mouse and key handling, then its panel's GUI.
class EditorPanelsTest : public ::testing::Test, protected testing_support::EngineServices {
protected:
    void SetUp() override
    {
        dir = testing_support::copyDataFolders("editor-panels");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        startServices(testing_support::testDisplay());
        ASSERT_EQ(display->windowWidth, 1280);
        fonts->load("Resources/Fonts/QM-ClearSans.ttf", "font");
        bitmaps->load("Resources/Images/Editor/button.png", "button");
        bitmaps->load("Resources/Images/Editor/button_g.png", "button_g");
        bitmaps->load("Resources/Images/Icons/resize.png", "resize");
        player = std::make_unique<Player>(services);
        player->loadAssets();
        player->clear();
        gate = std::make_unique<Gate>(services);
        gate->loadAssets();
        player->buildPanel(focus, QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f));
        gate->buildPanel(focus, QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f));
        gate->hidePanel();
    }

    void TearDown() override
    {
        gate.reset();
        player.reset();
        stopServices();
    }

    void mouseAt(float x, float y)
    {
        input->mouse.x = static_cast<int>(x * 1280.0f / 1920.0f + 0.5f);
        input->mouse.y = static_cast<int>(y * 720.0f / 1080.0f + 0.5f);
    }
    // A left press seen by the next step; the button stays down until release.
    void pressAt(float x, float y)
    {
        mouseAt(x, y);
        input->mousePressed[1] = true;
        input->mouse.buttons |= 1;
    }
    void pressAt(Point p) { pressAt(p.x, p.y); }
    void release() { input->mouse.buttons &= ~1; }
    // The update: the tab's input (the mouse over the panel when it is right of x 1520 or above
    // y 120), then its panel, then the end of the input frame.
    void step(LevelModule& tab)
    {
        const float dx = static_cast<float>(input->mouse.x) * 1920.0f / 1280.0f;
        const float dy = static_cast<float>(input->mouse.y) * 1080.0f / 720.0f;
        EditorView view;
        view.overPanel = dx > 1520.0f || dy < 120.0f;
        view.handleSize = QM::Vec2(30.0f, 30.0f);
        tab.handleInput(view);
        tab.updateStores();
        input->endFrame();
    }
    void type(const std::string& text)
    {
        for (char c : text)
            input->typed.push_back({0, static_cast<unsigned char>(c)});
    }
    void erase() { input->typed.push_back({ALLEGRO_KEY_DELETE, 0}); }
    void enter() { input->keyPressed[ALLEGRO_KEY_ENTER] = true; }
    // Click on an input, empty it, type the text and press Enter: four updates of the tab.
    void typeInto(LevelModule& tab, Point field, const std::string& text)
    {
        pressAt(field);
        step(tab);
        release();
        erase();
        type(text);
        step(tab);
        enter();
        step(tab);
    }

    QM::Vec2 body() const
    {
        const QM::Rect* r = player->sprites->getRect("player");
        return QM::Vec2(r->x, r->y);
    }
    std::string text(LevelModule& tab, const std::string& key) { return tab.gui->getTextInputText(key); }
    QM::TextInput* field(LevelModule& tab, const std::string& key) { return tab.gui->getTextInput(key); }

    std::string dir;
    float focus[2] = {960.0f, 540.0f};
    std::unique_ptr<Player> player;
    std::unique_ptr<Gate> gate;
};

TEST(PanelNumberTest, ShowsTwoDecimalsCutNotRounded)
{
    EXPECT_EQ(PanelNumber::format(1000.0f), "1000.00");
    EXPECT_EQ(PanelNumber::format(-12.345f), "-12.34");
    EXPECT_EQ(PanelNumber::format(-5.5f), "-5.50");
    EXPECT_EQ(PanelNumber::format(0.999f), "0.99");
}

TEST(PanelNumberTest, TakesTheLeadingNumberAndRefusesTheRest)
{
    using R = PanelNumber::Reading;
    const std::string huge(40, '9');
    const struct {
        std::string text;
        R reading;
        float value;
    } cases[] = {
        {"12.5", R::Number, 12.5f},     {"-250", R::Number, -250.0f},  {"5-3", R::Number, 5.0f},
        {".5", R::Number, 0.5f},        {"-.5", R::Number, -0.5f},     {" 7", R::Number, 7.0f},
        {"", R::NotNumber, 0.0f},       {"-", R::NotNumber, 0.0f},     {".", R::NotNumber, 0.0f},
        {"..5", R::NotNumber, 0.0f},    {"--5", R::NotNumber, 0.0f},   {"-.-5", R::NotNumber, 0.0f},
        {"1e3", R::NotNumber, 0.0f},    {"abc", R::NotNumber, 0.0f},   {huge, R::OutOfRange, 0.0f},
        {"-" + huge, R::OutOfRange, 0.0f}, {"." + huge, R::Number, 1.0f},
    };
    for (const auto& c : cases) {
        float v = -77.0f;
        EXPECT_EQ(PanelNumber::read(c.text, v), c.reading) << '"' << c.text << '"';
        if (c.reading == R::Number)
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -77.0f) << "a refused text wrote a value: " << c.text;
    }
}

TEST_F(EditorPanelsTest, BuiltPanelShowsTheValuesInForceAndIsUnmodified)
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

TEST_F(EditorPanelsTest, PlayerFollowsTheMouseFromWhereItWasGrabbed)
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

TEST_F(EditorPanelsTest, TypedPositionMovesThePlayerAndNonNumbersAreRefused)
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

TEST_F(EditorPanelsTest, CameraAreaMovesAndResizesByItsCorners)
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

TEST_F(EditorPanelsTest, TypedCameraAreaKeepsSizesAtZeroOrAbove)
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

TEST_F(EditorPanelsTest, FallEdgeIsTypedAndResetTo2000)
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

TEST_F(EditorPanelsTest, ResetButtonsAndTheirHover)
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

TEST_F(EditorPanelsTest, ClickInTheViewDropsUncommittedTyping)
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

TEST_F(EditorPanelsTest, KeyCBringsTheActiveObjectIntoViewAlsoOverThePanel)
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

TEST_F(EditorPanelsTest, GateIsDraggedFromItsRectangleEdgesIncluded)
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

TEST_F(EditorPanelsTest, GateTypedPositionAndReset)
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

TEST_F(EditorPanelsTest, HiddenPanelTakesNoClicks)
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
// world seen through the editor camera.
class EditorPanelsDrawTest : public EditorPanelsTest {
protected:
    void SetUp() override
    {
        EditorPanelsTest::SetUp();
        al_use_shader(nullptr);
        al_set_target_backbuffer(display->display);
        camera->apply();
    }
    void TearDown() override
    {
        al_identity_transform(&camera->transform);
        al_use_transform(&camera->transform);
        EditorPanelsTest::TearDown();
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

TEST_F(EditorPanelsDrawTest, OutlinesBrightenUnderTheMouse)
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

TEST_F(EditorPanelsDrawTest, CameraAreaIsBrighterOnThePlayerTab)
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

TEST_F(EditorPanelsDrawTest, HiddenPanelDrawsNothing)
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
