#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "QMALengine/PhysicsWorld.h"
#include "ActorsPlay.h"
#include "ObjectTabRig.h"
#include "level/Gate.h"
#include "level/ImportExport.h"

namespace {

using namespace testing_support;
namespace cp = testing_support::cameraPanel;
namespace lp = testing_support::leverPanel;

// Cameras and levers made on their tabs, then saved, loaded and played through the editor.
class ObjectTabsLevel : public ObjectTabRig {
protected:
    void SetUp() override { open(CamerasTab); }

    QM::GUISystem& files() { return *game->importExport->gui; }
    void save(const std::string& name)
    {
        game->clickImportExport();
        files().setTextInputText("save_path", name);
        game->click(1720, 867.5f);
    }
    void load(const std::string& name)
    {
        game->clickImportExport();
        files().setTextInputText("load_path", name);
        game->click(1720, 567.5f);
        ASSERT_EQ(files().getTextLabel("load_info")->text, "Loaded");
    }
    // Test play on and off with Space, as from the tab.
    void play() { game->pressAndTick(ALLEGRO_KEY_SPACE); }
};

TEST_F(ObjectTabsLevel, CamerasAndLeversSetOnTheirTabsAreSavedAndReadBack)
{
    click(cp::add);
    typeInto(cp::positionX, "1000.5");
    typeInto(cp::positionY, "-40");
    typeInto(cp::head, "135");
    typeInto(cp::holder, "-20");
    typeInto(cp::radius, "250");
    click(cp::add);
    game->clickTab(LeversTab);
    click(lp::add);
    typeInto(lp::positionX, "12");
    typeInto(lp::angle, "45");
    typeInto(lp::delay, "2.5");
    click(lp::add);

    save("tabs.txt");
    std::stringstream file;
    file << std::ifstream("Editor/Levels/tabs.txt").rdbuf();
    EXPECT_NE(file.str().find("E 1000.500000 -40.000000 2.356194 -0.349066 250.000000\r\n"), std::string::npos)
        << file.str();
    EXPECT_NE(file.str().find("E 760.000000 600.000000 0.000000 0.000000 500.000000\r\n"), std::string::npos);
    EXPECT_NE(file.str().find("LE 12.000000 600.000000 0.785398 2.500000\r\n"), std::string::npos);
    EXPECT_NE(file.str().find("LE 760.000000 600.000000 0.000000 -1.000000\r\n"), std::string::npos);

    // NEW (not saving again) empties the map; the file brings the same objects back.
    game->click(1720, 207.5f);
    ASSERT_TRUE(game->enemies->records.empty());
    ASSERT_TRUE(game->levers->records.empty());
    load("tabs.txt");
    ASSERT_EQ(game->enemies->records.size(), 2u);
    ASSERT_EQ(game->levers->records.size(), 2u);
    EXPECT_FLOAT_EQ(head(0).x, 1000.5f);
    EXPECT_FLOAT_EQ(head(0).y, -40.0f);
    EXPECT_NEAR(game->enemies->sprites->getAngle("0c"), 135.0f * 0.017453292f, 1e-6f);
    EXPECT_TRUE(game->enemies->sprites->get("0c")->flipY);
    EXPECT_NEAR(game->enemies->sprites->getAngle("0h"), -20.0f * 0.017453292f, 1e-6f);
    EXPECT_FLOAT_EQ(game->enemies->records[0].sightRadius, 250.0f);
    EXPECT_FLOAT_EQ(head(1).x, 760.0f);
    EXPECT_FLOAT_EQ(topLeft(0).x, 12.0f);
    EXPECT_FLOAT_EQ(topLeft(0).y, 600.0f);
    EXPECT_NEAR(game->levers->sprites->getAngle("0"), 0.785398f, 1e-6f);
    EXPECT_FLOAT_EQ(game->levers->records[0].delay, 2.5f);
    EXPECT_FLOAT_EQ(game->levers->records[1].delay, -1.0f);

    // The loaded objects are edited like made ones.
    game->clickTab(CamerasTab);
    typeInto(cp::select, "1");
    EXPECT_EQ(text(*game->enemies, "radius"), "250.00");
    game->frame();
}

TEST_F(ObjectTabsLevel, ACameraSetUpOnItsTabShootsInTestPlayAndGoesDown)
{
    writeLevel("Editor/Levels/arena.txt", "");
    load("arena.txt");
    game->clickTab(CamerasTab);
    click(cp::add);
    typeInto(cp::positionX, "700");
    typeInto(cp::positionY, "700");

    // The player stands 400 px away, within the 500 px sight: the camera fires.
    play();
    ASSERT_EQ(game->editorTab, RunTab);
    int cameraShots = 0;
    for (int i = 0; i < 90; ++i) {
        game->tick();
        cameraShots += static_cast<int>(shotsOfKind(*game, QM::PhysicsWorld::kindCameraShot).size());
    }
    EXPECT_GT(cameraShots, 0);
    play();
    ASSERT_EQ(game->editorTab, CamerasTab);

    // Blind (radius 0) it only takes the player's shots: five bring it down and the gate opens.
    typeInto(cp::radius, "0");
    play();
    game->ticks(30);
    EXPECT_FALSE(game->gate->open);
    for (int shot = 0; shot < 5; ++shot) {
        aimAtWorld(*game, 700.0f, 700.0f);
        game->input->mousePressed[1] = true;
        game->ticks(40);
        EXPECT_TRUE(shotsOfKind(*game, QM::PhysicsWorld::kindCameraShot).empty());
    }
    EXPECT_EQ(game->enemies->records[0].hitPoints, 0);
    EXPECT_TRUE(game->gate->open);
    // Back in the editor the camera is whole again, where it was set up.
    play();
    EXPECT_EQ(game->enemies->records[0].hitPoints, 5);
    EXPECT_FLOAT_EQ(head(0).x, 700.0f);
}

TEST_F(ObjectTabsLevel, ALeverPlacedOnItsTabIsSwitchedWithEAndOpensTheGate)
{
    writeLevel("Editor/Levels/arena.txt", "");
    load("arena.txt");
    game->clickTab(LeversTab);
    click(lp::add);
    // Over the player's feet: the player stands at x 300 on the floor at y 950.
    typeInto(lp::positionX, "260");
    typeInto(lp::positionY, "790");
    play();
    game->ticks(30);
    EXPECT_FALSE(game->gate->open);
    EXPECT_FALSE(game->levers->records[0].on);
    game->pressAndTick(ALLEGRO_KEY_E);
    EXPECT_TRUE(game->levers->records[0].on);
    EXPECT_TRUE(game->gate->open);
    EXPECT_EQ(game->levers->records.size(), 1u) << "E switches in play and does not step the tab";
    play();
    EXPECT_EQ(game->editorTab, LeversTab);
    EXPECT_FALSE(game->gate->open);
}

} // namespace
