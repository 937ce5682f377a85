#include <gtest/gtest.h>

#include <array>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Capsule.h"
#include "QMALengine/Display.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "EditorHarness.h"
#include "FileText.h"
#include "PanelPoints.h"
#include "level/Gate.h"
#include "level/Player.h"

namespace {

using testing_support::EditorHarness;
using testing_support::readFile;
// The side panel's widgets the tests click.
using testing_support::cameraAreaH;
using testing_support::cameraAreaW;
using testing_support::cameraAreaX;
using testing_support::cameraAreaY;
using testing_support::fallEdgeReset;
using testing_support::fallEdgeY;
using testing_support::gateX;

// At zoom 100 on the entry focus the editor camera shows the world 1:1 in design units; design
// points that are multiples of 3 map onto whole window px of the 1280 x 720 test window and back.
void pressAt(EditorHarness& game, float x, float y)
{
    game.clickDesign(x, y);
    game.tick();
}
void dragTo(EditorHarness& game, float x, float y)
{
    game.mouseAtDesign(x, y);
    game.tick();
}
void letGo(EditorHarness& game)
{
    game.releaseMouse();
    game.tick();
}

// A click on a number input, its text erased, the text typed and Enter: as a designer does it.
void typeInto(EditorHarness& game, testing_support::Point field, const std::string& text)
{
    game.click(field.x, field.y);
    game.input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
    for (char c : text)
        game.input->typed.push_back({0, static_cast<unsigned char>(c)});
    game.tick();
    game.pressAndTick(ALLEGRO_KEY_ENTER);
}

QM::Vec2 playerCentre(EditorHarness& game)
{
    const QM::Rect r = game.player->getRect();
    return QM::Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

std::string playerText(EditorHarness& game, const std::string& key) { return game.player->gui->getTextInputText(key); }

TEST(EditorPlayerTab, MovesThePlayerItsCameraAreaAndTheFallEdgeIntoTheSavedMap)
{
    EditorHarness game("editor-player-tab");
    game.enterEditor();
    game.clickTab(PlayerTab);
    ASSERT_TRUE(game.player->panelVisible);
    EXPECT_TRUE(game.importExport->isMapEmpty());

    // The body, centred at (400, 840), grabbed 1 px left of its centre.
    pressAt(game, 399, 840);
    dragTo(game, 600, 480);
    letGo(game);
    EXPECT_EQ(playerCentre(game), QM::Vec2(601, 480));
    EXPECT_EQ(playerText(game, "position_x"), "601.00");
    EXPECT_EQ(playerText(game, "position_y"), "480.00");
    EXPECT_FALSE(game.importExport->isMapEmpty());

    // The camera area typed in, then moved by its top-left corner and resized by the other one.
    typeInto(game, cameraAreaX, "300");
    typeInto(game, cameraAreaY, "300");
    typeInto(game, cameraAreaW, "600");
    typeInto(game, cameraAreaH, "450");
    EXPECT_EQ(game.player->cameraArea, QM::Rect(300, 300, 600, 450));
    pressAt(game, 300, 300);
    dragTo(game, 150, 240);
    letGo(game);
    EXPECT_EQ(game.player->cameraArea, QM::Rect(150, 240, 750, 510));
    pressAt(game, 900, 750);
    dragTo(game, 1200, 900);
    letGo(game);
    EXPECT_EQ(game.player->cameraArea, QM::Rect(150, 240, 1050, 660));
    EXPECT_EQ(playerText(game, "camera_area_w"), "1050.00");
    EXPECT_EQ(playerCentre(game), QM::Vec2(601, 480)) << "the corners, not the body, were dragged";

    typeInto(game, fallEdgeY, "2500");
    EXPECT_EQ(game.player->fallEdgeY, 2500.0f);
    game.frame();

    // Test play keeps the view inside the edited area, with room for the bars.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(game.camera->bounds, QM::Rect(150, 60, 1650, 840));
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(playerCentre(game), QM::Vec2(601, 480));

    ASSERT_TRUE(game.importExport->save("Editor/Levels/player.txt"));
    const std::string saved = readFile("Editor/Levels/player.txt");
    EXPECT_NE(saved.find("PLY 601.000000 480.000000\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CAM 150.000000 240.000000 1050.000000 660.000000\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("FE 2500.000000\r\n"), std::string::npos) << saved;
}

TEST(EditorGateTab, MovesTheGateByDragAndByTypedNumbers)
{
    EditorHarness game("editor-gate-tab");
    game.enterEditor();
    game.clickTab(GateTab);
    ASSERT_TRUE(game.gate->panelVisible);

    // The gate spans x 850 to 1150 and y 625 to 975; a press 3 px left of it starts nothing.
    pressAt(game, 847, 801);
    dragTo(game, 600, 501);
    letGo(game);
    EXPECT_EQ(game.gate->getCentre(), QM::Vec2(1000, 800));
    EXPECT_TRUE(game.importExport->isMapEmpty());

    pressAt(game, 900, 702);
    dragTo(game, 600, 501);
    letGo(game);
    EXPECT_EQ(game.gate->getCentre(), QM::Vec2(700, 599));
    EXPECT_EQ(game.gate->gui->getTextInputText("position_x"), "700.00");
    EXPECT_FALSE(game.importExport->isMapEmpty());
    EXPECT_EQ(playerCentre(game), QM::Vec2(400, 840)) << "only the active tab takes the mouse";

    typeInto(game, gateX, "-120.5");
    EXPECT_EQ(game.gate->getCentre(), QM::Vec2(-120.5f, 599));
    game.frame();

    ASSERT_TRUE(game.importExport->save("Editor/Levels/gate.txt"));
    EXPECT_NE(readFile("Editor/Levels/gate.txt").find("G -120.500000 599.000000\r\n"), std::string::npos);
}

// A frame drawn but not yet shown: the backbuffer's red, green and blue (0 to 255) at a window px.
std::array<int, 3> frameColourAt(EditorHarness& game, int x, int y)
{
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
    game.draw();
    unsigned char r = 0, g = 0, b = 0;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(game.display->display), x, y), &r, &g, &b);
    al_flip_display();
    return {r, g, b};
}

TEST(EditorPlayerTab, TheCameraAreaShowsOnItsTabAndWithShowAreaOnEveryTabOverTheGroundLines)
{
    using RGB = std::array<int, 3>;
    const RGB black{0, 0, 0}, onTab{255, 76, 76}, offTab{204, 0, 0}, groundLine{0, 0, 255};
    EditorHarness game("editor-show-area");
    game.enterEditor();
    // The area's top edge at world y 300 is window y 200; a ground line runs along it.
    game.player->cameraArea = QM::Rect(300, 300, 600, 450);
    game.physics->createSurface(QM::Vec2(150, 300), QM::Vec2(1200, 300), "0");
    game.clickTab(GateTab);
    EXPECT_EQ(frameColourAt(game, 400, 200), groundLine) << "Show area is off at first";
    EXPECT_EQ(frameColourAt(game, 200, 300), black) << "the area's left edge";

    game.clickToggle(2);
    ASSERT_TRUE(game.showArea);
    EXPECT_EQ(frameColourAt(game, 400, 200), offTab);
    EXPECT_EQ(frameColourAt(game, 200, 300), offTab);
    game.clickTab(PlayerTab);
    EXPECT_EQ(frameColourAt(game, 200, 300), onTab);
    game.clickToggle(2);
    EXPECT_EQ(frameColourAt(game, 200, 300), onTab) << "its own tab shows it whatever the toggle";
}

TEST(EditorPlayerTab, TheFallEdgeResetRestores2000MarksTheMapAndLosesThePlayerPastIt)
{
    EditorHarness game("editor-fall-edge-reset");
    game.enterEditor();
    game.clickTab(PlayerTab);
    typeInto(game, fallEdgeY, "3000");
    ASSERT_EQ(game.player->fallEdgeY, 3000.0f);
    // Shown again, the player panel counts its changes from here.
    game.clickTab(GateTab);
    game.clickTab(PlayerTab);
    ASSERT_TRUE(game.importExport->isMapEmpty());

    game.click(fallEdgeReset.x, fallEdgeReset.y);
    EXPECT_EQ(game.player->fallEdgeY, 2000.0f);
    EXPECT_EQ(playerText(game, "fall_edge_y"), "2000.00");
    EXPECT_FALSE(game.importExport->isMapEmpty());

    // Nothing holds the player on this map: it falls until its centre passes y 2000 px.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    float lastY = 0.0f, lastDrop = 0.0f;
    int updates = 0;
    while (game.editorTab == RunTab && updates < 600) {
        const float y = game.physics->findCapsule("player")->body->GetPosition().y * 100.0f;
        lastDrop = y - lastY;
        lastY = y;
        game.tick();
        ++updates;
    }
    ASSERT_EQ(game.editorTab, PlayerTab) << "the loss ends test play";
    EXPECT_LE(lastY, 2000.0f);
    // The tick that ended the run moved the centre by a little more than the one before.
    EXPECT_GT(lastY + lastDrop + 1.0f, 2000.0f) << "lost at " << lastY << " px, falling " << lastDrop << " px a tick";
    EXPECT_EQ(game.player->health, 5);

    // Already at 2000, the reset still marks the map: leaving asks to save it.
    ASSERT_TRUE(game.importExport->isMapEmpty());
    game.click(fallEdgeReset.x, fallEdgeReset.y);
    game.answer = 2;
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.questions, 1);
    EXPECT_EQ(game.screen, MainMenu);
}

} // namespace
