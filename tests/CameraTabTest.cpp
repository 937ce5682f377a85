#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "ObjectTabRig.h"

namespace {

using namespace testing_support;
namespace cp = testing_support::cameraPanel;

class CameraTab : public ObjectTabRig {
protected:
    void SetUp() override { open(CamerasTab); }
    Enemies& cams() { return *game->enemies; }
    bool flipped(int i) { return cams().sprites->get(cams().records[i].headKey)->flipY; }
};

TEST_F(CameraTab, AddStepAndSelectByNumberCentreTheViewOnTheHead)
{
    EXPECT_EQ(text(cams(), "select"), "1");
    EXPECT_EQ(text(cams(), "position_x"), "0.00");
    click(cp::add);
    ASSERT_EQ(cams().records.size(), 1u);
    // Under the middle of the editing area.
    EXPECT_FLOAT_EQ(head(0).x, 760.0f);
    EXPECT_FLOAT_EQ(head(0).y, 600.0f);
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, 500.0f);
    typeInto(cp::positionX, "300");
    click(cp::add);
    typeInto(cp::positionX, "1200");
    ASSERT_EQ(cams().records.size(), 2u);
    EXPECT_EQ(cams().selected, 1);
    EXPECT_EQ(text(cams(), "select"), "2");
    EXPECT_EQ(text(cams(), "position_x"), "1200.00");
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "0c"), 0.4f);
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "1h"), 1.0f);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 960.0f) << "ADD leaves the view where it is";

    // Past the last camera nothing is selected; back from there the last one is.
    game->pressAndTick(ALLEGRO_KEY_E);
    EXPECT_EQ(cams().selected, 2);
    EXPECT_EQ(text(cams(), "select"), "3");
    EXPECT_EQ(text(cams(), "position_x"), "0.00");
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "1c"), 0.4f);
    game->pressAndTick(ALLEGRO_KEY_Q);
    EXPECT_EQ(cams().selected, 1);
    game->pressAndTick(ALLEGRO_KEY_Q);
    EXPECT_EQ(cams().selected, 0);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 300.0f);
    EXPECT_FLOAT_EQ(game->cameraFocus[1], 600.0f);
    // At the first camera Q changes nothing; the arrows step like Q and E.
    game->pressAndTick(ALLEGRO_KEY_Q);
    EXPECT_EQ(cams().selected, 0);
    click(cp::right);
    EXPECT_EQ(cams().selected, 1);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 1200.0f);
    click(cp::left);
    EXPECT_EQ(cams().selected, 0);

    // C brings the selected head into view, also from over the panel.
    game->cameraFocus = {0.0f, 0.0f};
    game->mouseAtDesign(1700, 700);
    game->pressAndTick(ALLEGRO_KEY_C);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 300.0f);
    EXPECT_FLOAT_EQ(game->cameraFocus[1], 600.0f);

    // The typed number: 1 is the first; 0, below 0, or no digit at all too; above the count none.
    struct Case {
        const char* typed;
        int selected;
    };
    const Case cases[] = {{"2", 1}, {"0", 0}, {"99", 2}, {"-4", 0}, {"3", 2}, {"", 0}, {".", 0}};
    for (const Case& c : cases) {
        typeInto(cp::select, c.typed);
        EXPECT_EQ(cams().selected, c.selected) << "\"" << c.typed << "\"";
        EXPECT_EQ(text(cams(), "select"), std::to_string(c.selected + 1)) << c.typed;
        EXPECT_FALSE(cams().gui->getTextInput("select")->focused);
    }
    typeInto(cp::select, "2");
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 1200.0f);
}

TEST_F(CameraTab, EveryPanelFieldSetsTheSelectedCameraAndRefusesWhatItCannotHold)
{
    addAt(cp::add, cp::positionX, cp::positionY, "-250.5", "12.345");
    EXPECT_FLOAT_EQ(head(0).x, -250.5f);
    EXPECT_FLOAT_EQ(head(0).y, 12.345f);
    const QM::Rect* holder = cams().sprites->getRect("0h");
    EXPECT_FLOAT_EQ(holder->x, -250.5f) << "the holder moves with the head";
    EXPECT_FLOAT_EQ(holder->y, 12.345f);
    EXPECT_EQ(text(cams(), "position_y"), "12.34");

    // Degrees in the panel, rad in the camera; past a quarter turn the head hangs upside down.
    typeInto(cp::head, "90");
    EXPECT_FLOAT_EQ(cams().sprites->getAngle("0c"), 90.0f * 0.017453292f);
    EXPECT_TRUE(flipped(0));
    EXPECT_EQ(text(cams(), "angle_head"), "90.00");
    typeInto(cp::head, "45");
    EXPECT_FALSE(flipped(0));
    typeInto(cp::holder, "-30");
    EXPECT_NEAR(cams().sprites->getAngle("0h"), -0.5235988f, 1e-6f);
    EXPECT_EQ(text(cams(), "angle_holder"), "-30.00");
    // Any typed radius is taken, 0 and below too.
    typeInto(cp::radius, "-10");
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, -10.0f);
    EXPECT_EQ(text(cams(), "radius"), "-10.00");

    // Refused: no number, and a number beyond a float (set directly: the field takes 10 characters).
    typeInto(cp::positionX, "-");
    EXPECT_FLOAT_EQ(head(0).x, -250.5f);
    EXPECT_EQ(text(cams(), "position_x"), "-250.50");
    const std::pair<const char*, At> fields[] = {{"position_x", cp::positionX}, {"radius", cp::radius},
                                                 {"angle_head", cp::head}};
    for (const auto& [key, at] : fields)
        typeBeyondLimit(cams(), at, key, "4" + std::string(40, '0'));
    EXPECT_FLOAT_EQ(head(0).x, -250.5f);
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, -10.0f);
    EXPECT_FLOAT_EQ(cams().sprites->getAngle("0c"), 45.0f * 0.017453292f);
    EXPECT_TRUE(std::isfinite(cams().sprites->getAngle("0c")));

    // The RESET buttons.
    click(cp::positionReset);
    EXPECT_FLOAT_EQ(head(0).x, 0.0f);
    EXPECT_FLOAT_EQ(head(0).y, 0.0f);
    typeInto(cp::head, "120");
    click(cp::headReset);
    EXPECT_FLOAT_EQ(cams().sprites->getAngle("0c"), 0.0f);
    EXPECT_FALSE(flipped(0));
    click(cp::holderReset);
    EXPECT_FLOAT_EQ(cams().sprites->getAngle("0h"), 0.0f);
    click(cp::sightReset);
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, 500.0f);
    EXPECT_EQ(text(cams(), "radius"), "500.00");

    // Without a selection the inputs take no click and the resets do nothing.
    game->pressAndTick(ALLEGRO_KEY_E);
    ASSERT_EQ(cams().selected, 1);
    click(cp::positionX);
    EXPECT_FALSE(cams().gui->getTextInput("position_x")->focused);
    typeInto(cp::radius, "77");
    click(cp::sightReset);
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, 500.0f);
    EXPECT_EQ(text(cams(), "radius"), "0.00");
}

TEST_F(CameraTab, PickDragAndHandlesOfTheSelectedCamera)
{
    addAt(cp::add, cp::positionX, cp::positionY, "600");
    addAt(cp::add, cp::positionX, cp::positionY, "900");
    // Camera 1 at (900, 600) is selected. A click on empty view deselects.
    game->click(300, 300);
    EXPECT_EQ(cams().selected, 2);
    EXPECT_EQ(text(cams(), "select"), "3");
    // The pick box is 150 px wide: 75 px right of camera 0's head still picks it.
    game->click(675, 600);
    EXPECT_EQ(cams().selected, 0);
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "0c"), 1.0f);

    // A drag keeps the point where it was grabbed.
    drag(618, 621, 300, 900);
    EXPECT_FLOAT_EQ(head(0).x, 282.0f);
    EXPECT_FLOAT_EQ(head(0).y, 879.0f);
    EXPECT_EQ(text(cams(), "position_x"), "282.00");
    EXPECT_EQ(text(cams(), "position_y"), "879.00");
    // Over the panel a drag pauses; back over the view it goes on while the button is held.
    game->clickDesign(282, 879);
    game->tick();
    game->mouseAtDesign(1700, 500);
    game->tick();
    EXPECT_FLOAT_EQ(head(0).x, 282.0f);
    game->mouseAtDesign(402, 879);
    game->tick();
    EXPECT_FLOAT_EQ(head(0).x, 402.0f);
    game->releaseMouse();
    game->tick();
    recentre();

    // Camera 0 at (402, 879). Camera 1 lies where the head handle (80 px right) would be picked
    // too: the handle wins, and the head turns towards the mouse.
    typeInto(cp::positionX, "822");
    typeInto(cp::positionY, "600");
    drag(903, 600, 822, 900);
    EXPECT_EQ(cams().selected, 0);
    EXPECT_FALSE(cams().rotatingHead) << "released";
    EXPECT_FLOAT_EQ(cams().sprites->getAngle("0c"), 1.5707964f);
    EXPECT_TRUE(flipped(0)) << "pointing straight down is past a quarter turn";
    EXPECT_EQ(text(cams(), "angle_head"), "90.00");
    // The holder's handle lies 130 px below the centre; pulled to the right the holder turns
    // a quarter back.
    drag(822, 732, 1122, 600);
    EXPECT_NEAR(cams().sprites->getAngle("0h"), -1.5707964f, 1e-6f);
    EXPECT_EQ(text(cams(), "angle_holder"), "-90.00");
    // The sight handle at the radius to the right; only the horizontal distance counts, down to 5.
    drag(1323, 600, 1122, 300);
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, 300.0f);
    drag(1122, 600, 300, 600);
    EXPECT_FLOAT_EQ(cams().records[0].sightRadius, 5.0f);
    EXPECT_EQ(text(cams(), "radius"), "5.00");

    // Where the boxes of camera 0 (822, 600) and camera 1 (900, 600) overlap, the selected one keeps
    // the click; with none selected the first in the list takes it.
    game->click(861, 600);
    EXPECT_EQ(cams().selected, 0);
    typeInto(cp::select, "2");
    recentre();
    game->click(861, 600);
    EXPECT_EQ(cams().selected, 1);
    game->click(300, 300);
    game->click(861, 600);
    EXPECT_EQ(cams().selected, 0);
    game->frame();
}

TEST_F(CameraTab, CopyRemoveAndKeysThatStayUnique)
{
    click(cp::add);
    typeInto(cp::head, "30");
    typeInto(cp::radius, "321");
    // Left Ctrl and a click: a faded copy on the mouse, the selection stays.
    game->hold(ALLEGRO_KEY_LCTRL, true);
    game->click(300, 300);
    game->click(1200, 300);
    game->hold(ALLEGRO_KEY_LCTRL, false);
    ASSERT_EQ(cams().records.size(), 3u);
    EXPECT_EQ(cams().selected, 0);
    EXPECT_FLOAT_EQ(head(1).x, 300.0f);
    EXPECT_FLOAT_EQ(head(2).x, 1200.0f);
    EXPECT_FLOAT_EQ(cams().records[2].sightRadius, 321.0f);
    EXPECT_FLOAT_EQ(cams().sprites->getAngle(cams().records[2].headKey), 30.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, cams().records[2].headKey), 0.4f);

    // Delete waits while an input is being edited; REMOVE does not.
    game->pressAndTick(ALLEGRO_KEY_E);
    ASSERT_EQ(cams().selected, 1);
    click(cp::positionY);
    game->pressAndTick(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(cams().records.size(), 3u);
    click(cp::remove);
    ASSERT_EQ(cams().records.size(), 2u);
    // The one before the removed camera is selected, its sprites gone with it.
    EXPECT_EQ(cams().selected, 0);
    EXPECT_FALSE(cams().sprites->sprites.contains("1c"));
    EXPECT_FALSE(cams().sprites->sprites.contains("1h"));

    // New cameras never take a removed camera's key.
    click(cp::add);
    click(cp::add);
    std::set<std::string> keys;
    for (const EnemyRecord& r : cams().records) {
        keys.insert(r.headKey);
        EXPECT_TRUE(cams().sprites->sprites.contains(r.headKey));
        EXPECT_TRUE(cams().sprites->sprites.contains(r.holderKey));
    }
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(cams().sprites->sprites.size(), 8u);

    // Removing the first selects the new first; removing all leaves no selection behind.
    typeInto(cp::select, "1");
    game->pressAndTick(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(cams().selected, 0);
    EXPECT_EQ(cams().records[0].headKey, "2c");
    while (!cams().records.empty()) {
        const std::size_t before = cams().records.size();
        game->pressAndTick(ALLEGRO_KEY_DELETE);
        ASSERT_EQ(cams().records.size(), before - 1);
        EXPECT_LE(cams().selected, static_cast<int>(cams().records.size()));
    }
    EXPECT_EQ(cams().selected, 0);
    EXPECT_FALSE(cams().hasSelection());
    EXPECT_EQ(text(cams(), "select"), "1");
    game->pressAndTick(ALLEGRO_KEY_DELETE);
    game->pressAndTick(ALLEGRO_KEY_C);
    click(cp::remove);
    EXPECT_EQ(cams().sprites->sprites.size(), 0u);
    game->frame();
}

TEST_F(CameraTab, LeavingTheTabFadesEveryCameraAndComingBackOnlyTheSelectedOneIn)
{
    // As built: grey lines between the groups, every button and input resting at 0.7.
    ASSERT_EQ(cams().separators.size(), 5u);
    EXPECT_FLOAT_EQ(cams().separators[1], 240.0f);
    EXPECT_NEAR(cams().separators[4], 773.33f, 0.01f);
    for (const char* key : {"add", "remove", "left", "right", "position_reset", "sight_reset"})
        EXPECT_FLOAT_EQ(cams().gui->sprites.get(key)->alpha, 0.7f) << key;
    for (const char* key : {"select", "position_x", "angle_head", "angle_holder", "radius"})
        EXPECT_FLOAT_EQ(cams().gui->getTextInput(key)->alpha, 0.7f) << key;
    EXPECT_TRUE(cams().gui->sprites.get("left")->flipX);

    click(cp::add);
    click(cp::add);
    game->clickTab(LeversTab);
    EXPECT_FALSE(cams().panelVisible);
    EXPECT_FALSE(cams().gui->getTextInput("select")->visible);
    for (const char* key : {"0c", "0h", "1c", "1h"})
        EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, key), 0.4f) << key;
    game->clickTab(CamerasTab);
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "0c"), 0.4f);
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "1c"), 1.0f);
    EXPECT_FLOAT_EQ(fadeTarget(*cams().sprites, "1h"), 1.0f);
    EXPECT_FLOAT_EQ(cams().gui->getTextInput("radius")->alpha, 0.7f);
}

} // namespace
