/*
 * Drives the editor's light panel with clicks, typed text, keys and world-space drags, then checks
 * the results in the Lights module's records and in its light system. The fixture opens the lights
 * tab and reaches records by position, so indexes follow the order in which lights were added. The
 * `selected` field holds a record index, and a value equal to the record count means nothing is
 * selected. The tests cover editing each field, picking and dragging, keyboard and select-input
 * navigation, ctrl-click copies, the light cap, a save and load round trip, and blinking in test
 * play.
 */
#include <gtest/gtest.h>

#include <string>

#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "ActorTabRig.h"
#include "actors/Lights.h"
#include "level/PanelNumber.h"

namespace {

using testing_support::At;

// The light panel's widgets at the editor's side panel {1520, 120, 400, 960}.
const At showCircles{1720, 170};
// Rows below the top button sit 56.47 design units apart, for example 257.94 + 56.47 = 314.41 for
// the select row under ADD.
const At add{1720, 257.94f};
const At selectInput{1720, 314.41f};
const At right{1853.33f, 314.41f};
const At remove{1720, 370.88f};
const At red{1580, 483.82f};
const At green{1700, 483.82f};
const At blue{1820, 483.82f};
// This knob is on red's row, 53.33 units right of red's input; the knob-drag test presses it.
const At redKnob{1633.33f, 483.82f};
const At positionReset{1586.67f, 540.29f};
const At positionX{1748.57f, 596.76f};
const At positionY{1748.57f, 653.24f};
const At visibilityReset{1586.67f, 709.71f};
const At intensity{1805.71f, 766.18f};
const At hardness{1805.71f, 822.65f};
const At delayUse{1720, 879.12f};
const At delayOn{1805.71f, 935.59f};
const At delayOff{1805.71f, 992.06f};
const At delaySpeed{1693.33f, 1048.53f};
const At delayFirstOn{1853.33f, 1048.53f};

class LightTab : public testing_support::ActorTab {
protected:
    // An override replaces the base SetUp, so the base version is called explicitly, and the tab
    // is opened only after it has run.
    void SetUp() override
    {
        ActorTab::SetUp();
        openTab(LightsTab);
    }
    Lights& lights() { return *game->lights; }
    QM::LightSystem& system() { return *lights().lightSystem; }
    const LightRecord& record(std::size_t i) { return lights().records.at(i); }
    const std::string& lightKey(std::size_t i) { return record(i).key; }
    void addAt(float x, float y)
    {
        // These values match the ADD defaults read back in the first test: intensity 150, hardness
        // 2, both delays -1, speed 0.5 and first on. The colour is white.
        lights().add(QM::Vec2(x, y), QM::Color(1, 1, 1, 1), 150, 2, -1, -1, 0.5f, true);
    }
};

TEST_F(LightTab, AddSetEveryFieldAndRemove)
{
    click(add);
    ASSERT_EQ(lights().records.size(), 1u);
    // The first added light becomes selected at index 0.
    EXPECT_EQ(lights().selected, 0);
    // At the middle of the view left of the panel, with the editor's defaults.
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).x, 760.0f);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).y, 600.0f);
    EXPECT_EQ(text(lights(), "intensity"), "150.00");
    EXPECT_EQ(text(lights(), "hardness"), "2.00");
    EXPECT_EQ(text(lights(), "delay_on"), "-1.00");
    EXPECT_EQ(text(lights(), "delay_speed"), "0.50");
    EXPECT_EQ(caption(lights(), "delay_use"), "LIGHT DELAY: OFF");
    EXPECT_EQ(caption(lights(), "delay_first_on"), "FIRST ON");

    // Colour components are kept within 0 to 1; a text that is no number changes nothing.
    typeInto(red, "0.5");
    typeInto(green, "2");
    typeInto(blue, "-1");
    // The values green "2" and blue "-1" were clamped to 1 and 0. The text "-" is not a number, so
    // red keeps 0.5, and its field is rewritten as "0.50".
    typeInto(red, "-");
    const QM::Color c = system().getColor(lightKey(0));
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_EQ(text(lights(), "red"), "0.50");

    typeInto(positionX, "100");
    typeInto(positionY, "12.5");
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).x, 100.0f);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).y, 12.5f);
    typeInto(intensity, "300");
    typeInto(hardness, "0.8");
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 300.0f);
    EXPECT_FLOAT_EQ(system().getHardness(lightKey(0)), 0.8f);

    // The blink inputs in the order typed: on, off and speed as stored after each commit.
    struct Case {
        At field;
        const char* typed;
        float on, off, speed;
        const char* useCaption;
    };
    // Each row builds on the state the rows before it left. Typing on=1 while off is -1 also sets
    // off to 1. A speed of -3 clamps to 0, and an empty speed gives 0.5. A negative off sets both
    // holds to -1, and the caption turns OFF. An empty off then gives 1 for both holds. Finally,
    // on=0 keeps off at 1.
    const Case cases[] = {
        {delayOn, "1", 1.0f, 1.0f, 0.5f, "LIGHT DELAY: ON"},   // the off hold follows at 1 s
        {delayOff, "2", 1.0f, 2.0f, 0.5f, "LIGHT DELAY: ON"},
        {delaySpeed, "-3", 1.0f, 2.0f, 0.0f, "LIGHT DELAY: ON"},
        {delaySpeed, "", 1.0f, 2.0f, 0.5f, "LIGHT DELAY: ON"}, // no number: 0.5
        {delaySpeed, "4", 1.0f, 2.0f, 4.0f, "LIGHT DELAY: ON"},
        {delayOff, "-3", -1.0f, -1.0f, 4.0f, "LIGHT DELAY: OFF"}, // a negative hold: no blinking
        {delayOff, "", 1.0f, 1.0f, 4.0f, "LIGHT DELAY: ON"},       // no number: 1 s
        {delayOn, "0", 0.0f, 1.0f, 4.0f, "LIGHT DELAY: ON"},
    };
    // The rows are typed in order into one light, so reordering the table changes what each row
    // must expect.
    for (const Case& k : cases) {
        typeInto(k.field, k.typed);
        // Streaming the typed text names the failing row in the test output.
        EXPECT_FLOAT_EQ(record(0).delayOn, k.on) << '"' << k.typed << '"';
        EXPECT_FLOAT_EQ(record(0).delayOff, k.off) << '"' << k.typed << '"';
        EXPECT_FLOAT_EQ(record(0).delaySpeed, k.speed) << '"' << k.typed << '"';
        EXPECT_EQ(caption(lights(), "delay_use"), k.useCaption) << '"' << k.typed << '"';
    }
    // The switch turns blinking off even though the on hold was 0 s, setting both holds to -1.
    click(delayUse);
    EXPECT_FLOAT_EQ(record(0).delayOn, -1.0f) << "on (0 s): the switch turns it off";
    EXPECT_FLOAT_EQ(record(0).delayOff, -1.0f);
    // Switching blinking back on does not restore the earlier 0 and 1. It gives 1 s for each hold.
    click(delayUse);
    EXPECT_FLOAT_EQ(record(0).delayOn, 1.0f);
    EXPECT_FLOAT_EQ(record(0).delayOff, 1.0f);
    click(delayFirstOn);
    EXPECT_FALSE(record(0).delayFirstOn);
    EXPECT_EQ(caption(lights(), "delay_first_on"), "FIRST OFF");

    // The visibility reset returns intensity and hardness to the add defaults, 150 and 2.
    click(visibilityReset);
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 150.0f);
    EXPECT_FLOAT_EQ(system().getHardness(lightKey(0)), 2.0f);
    // The position reset moves the light to 0,0, not back to where ADD placed it.
    click(positionReset);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).x, 0.0f);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).y, 0.0f);
    click(showCircles);
    EXPECT_FALSE(lights().showInfo);
    EXPECT_EQ(caption(lights(), "show_circles"), "SHOW INFO");
    // A frame is run with the info circles hidden.
    game->frame();

    // The key is copied first because lightKey returns a reference into the record that remove
    // deletes.
    const std::string gone = lightKey(0);
    click(remove);
    EXPECT_TRUE(lights().records.empty());
    EXPECT_EQ(system().lights.find(gone), nullptr);
    // With no light left, the panel's fields show blank values: a colour of "0.00" and the FIRST
    // ON caption.
    EXPECT_EQ(text(lights(), "red"), "0.00");
    EXPECT_EQ(caption(lights(), "delay_first_on"), "FIRST ON");
}

TEST_F(LightTab, PickDragHandlesAndKnobs)
{
    // On the window's pixel grid, so that design and world points match exactly.
    addAt(600, 600);
    addAt(630, 600);
    // Setting selected to 2 with two records means nothing is selected.
    lights().selected = 2;
    // Both within the 60 px pick radius: the earlier one wins with nothing selected.
    clickWorld(QM::Vec2(615, 600));
    EXPECT_EQ(lights().selected, 0);
    // The point 633 is 3 px from the second light but 33 px from the selected first one. That is
    // still inside the 60 px radius, so the selection holds.
    clickWorld(QM::Vec2(633, 600));
    EXPECT_EQ(lights().selected, 0) << "the selected light keeps the click";
    // The point 900,900 is beyond 60 px of both lights. Selected becomes the count, 2, and
    // position_x shows "0.00".
    clickWorld(QM::Vec2(900, 900));
    EXPECT_EQ(lights().selected, 2) << "empty space deselects";
    EXPECT_EQ(text(lights(), "position_x"), "0.00");

    // Grabbed off centre, the light keeps the grab point under the mouse.
    dragWorld(QM::Vec2(612, 603), QM::Vec2(312, 303));
    // The press at 612,603 is 12 px from light 0 but 18 px from light 1, so light 0 is picked and
    // selected. It keeps that 12,3 offset, landing at 312−12 = 300 and 303−3 = 300.
    EXPECT_EQ(lights().selected, 0);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).x, 300.0f);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).y, 300.0f);
    EXPECT_EQ(text(lights(), "position_x"), "300.00");

    // The intensity handle at (x + intensity, y); dragged left of the centre it gives 0.
    dragWorld(QM::Vec2(450, 300), QM::Vec2(501, 306));
    // The handle starts at 300 + 150 = 450. The release at x 501 gives 501 − 300 = 201, and the 6
    // px of vertical movement has no effect.
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 201.0f);
    EXPECT_EQ(text(lights(), "intensity"), "201.00");
    dragWorld(QM::Vec2(501, 300), QM::Vec2(201, 300));
    // Dragging to 201 gives 201 − 300 = −99, which clamps to 0.
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 0.0f);
    // The hardness handle 60 + 30 x hardness below the centre.
    dragWorld(QM::Vec2(300, 420), QM::Vec2(300, 480));
    // The hardness handle starts at 300 + 60 + 30 × 2 = 420. Releasing at 480 gives (480 − 360) /
    // 30 = 4.
    EXPECT_NEAR(system().getHardness(lightKey(0)), 4.0f, 1e-5f);
    dragWorld(QM::Vec2(300, 480), QM::Vec2(300, 150));
    // Releasing at 150 gives (150 − 360) / 30 = −7, which clamps to 0.
    EXPECT_FLOAT_EQ(system().getHardness(lightKey(0)), 0.0f);

    // A knob: the component follows the mouse's height above the knob, 1 per 200 design units,
    // from the value it had at the press, kept within 0 to 1.
    typeInto(red, "0.25");
    // Red starts at 0.25. Moving up to y 384 is 99.82 units above the knob's 483.82, which adds
    // 0.499 and gives about 0.75. At y 150 the sum passes 1 and clamps. At y 1000 the mouse is
    // below the knob, and red clamps to 0.
    game->clickDesign(redKnob.x, redKnob.y);
    game->tick();
    EXPECT_TRUE(lights().draggingRed);
    game->mouseAtDesign(redKnob.x, 384);
    game->tick();
    EXPECT_NEAR(system().getColor(lightKey(0)).r, 0.75f, 0.01f);
    // The text is compared with PanelNumber::format because the value is only near 0.75.
    EXPECT_EQ(text(lights(), "red"), PanelNumber::format(system().getColor(lightKey(0)).r));
    game->mouseAtDesign(redKnob.x, 150);
    game->tick();
    EXPECT_FLOAT_EQ(system().getColor(lightKey(0)).r, 1.0f);
    game->mouseAtDesign(redKnob.x, 1000);
    game->tick();
    EXPECT_FLOAT_EQ(system().getColor(lightKey(0)).r, 0.0f);
    game->releaseMouse();
    game->tick();
    EXPECT_FALSE(lights().draggingRed);
    // After the release, mouse movement no longer changes red.
    game->mouseAtDesign(redKnob.x, 150);
    game->tick();
    EXPECT_FLOAT_EQ(system().getColor(lightKey(0)).r, 0.0f) << "the drag ended with the release";
    game->frame();
}

TEST_F(LightTab, KeysArrowsTheSelectInputAndCtrlClickCopies)
{
    addAt(300, 300);
    addAt(600, 300);
    addAt(900, 300);
    // Setting selected to 3 with three lights means nothing is selected. Q then selects the last
    // light, and the camera focus moves to that light's x, 900.
    lights().selected = 3;
    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(lights().selected, 2);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 900.0f);
    // E on the last light goes back to none (3). The select field shows "4", which is one above
    // the index.
    key(ALLEGRO_KEY_E);
    EXPECT_EQ(lights().selected, 3);
    EXPECT_EQ(text(lights(), "select"), "4");
    // The right arrow does nothing when no light is selected.
    click(right);
    EXPECT_EQ(lights().selected, 3);
    struct Case {
        const char* typed;
        int selected;
    };
    // The typed numbers are one-based, so "2" gives index 1 and "3" gives index 2. The inputs "0",
    // "", and "-7" select index 0. "99" goes to 3, the count, which selects nothing.
    const Case cases[] = {{"2", 1}, {"0", 0}, {"99", 3}, {"", 0}, {"-7", 0}, {"3", 2}};
    for (const Case& c : cases) {
        typeInto(selectInput, c.typed);
        EXPECT_EQ(lights().selected, c.selected) << '"' << c.typed << '"';
    }
    // This resets the focus that Q moved, before the ctrl-click at a world point.
    game->cameraFocus = {960.0f, 540.0f};
    typeInto(red, "0.5");
    // The copy takes the selected light's values (red 0.5), is appended as index 3, and is placed
    // at the mouse.
    ctrlClickWorld(QM::Vec2(450, 750));
    ASSERT_EQ(lights().records.size(), 4u);
    EXPECT_EQ(lights().selected, 2) << "the copy is not selected";
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(3)).x, 450.0f) << "centred on the mouse";
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(3)).y, 750.0f);
    EXPECT_FLOAT_EQ(system().getColor(lightKey(3)).r, 0.5f);

    // Delete waits for an input's edit to end.
    click(intensity);
    // Clicking the intensity input starts an edit, so Delete goes to the input and no light is
    // removed.
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(lights().records.size(), 4u);
    clickWorld(QM::Vec2(450, 750));
    EXPECT_EQ(lights().selected, 3);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(lights().records.size(), 3u);
    // Removing index 3 moves the selection to index 2.
    EXPECT_EQ(lights().selected, 2) << "the one before it";
}

TEST_F(LightTab, TheHundredAndFirstLightIsRefusedWithAMessageInThePanel)
{
    // The test fills the system to maxLights. The checks below show that this is 100.
    for (int i = 0; i < QM::LightSystem::maxLights; ++i)
        addAt(10.0f * static_cast<float>(i), 0.0f);
    lights().selected = 0;
    // Selected is set directly, so the panel is refreshed by hand before the limit label is read.
    lights().refreshPanel();
    EXPECT_FALSE(lights().gui->getTextLabel("light_limit")->visible);
    click(add);
    // The refused add still moves the selection to the last light, index 99, and shows the label.
    EXPECT_EQ(lights().records.size(), 100u);
    EXPECT_EQ(lights().selected, 99) << "the last light";
    EXPECT_TRUE(lights().gui->getTextLabel("light_limit")->visible);
    game->frame();
    // A copy is refused the same way.
    lights().selected = 99;
    lights().refreshPanel();
    ctrlClickWorld(QM::Vec2(700, 700));
    EXPECT_EQ(lights().records.size(), 100u);
    EXPECT_TRUE(lights().gui->getTextLabel("light_limit")->visible);
    // With room again the message goes.
    click(remove);
    // Removing one light makes room, so the label hides. The next add succeeds and keeps it
    // hidden.
    EXPECT_FALSE(lights().gui->getTextLabel("light_limit")->visible);
    click(add);
    EXPECT_EQ(lights().records.size(), 100u);
    EXPECT_FALSE(lights().gui->getTextLabel("light_limit")->visible);
    // Not shown on another tab.
    click(add);
    ASSERT_TRUE(lights().gui->getTextLabel("light_limit")->visible);
    openTab(NPCsTab);
    // The label hides when the tab changes, even though the list is still full.
    EXPECT_FALSE(lights().gui->getTextLabel("light_limit")->visible);
}

TEST_F(LightTab, SavedAndReadBackTheMapHoldsTheSameLights)
{
    click(add);
    typeInto(green, "0.5");
    typeInto(positionX, "-12.25");
    // The on hold of 0.5 s is set while off is -1, so off becomes 1, as in the first test's table.
    // The load must bring back that 1.
    typeInto(delayOn, "0.5");
    typeInto(delaySpeed, "3");
    click(delayFirstOn);
    click(add);
    typeInto(intensity, "90");
    save("lights.txt");
    // The map is cleared between save and load, so every checked value comes from the file.
    lights().clear();
    load("lights.txt");
    ASSERT_EQ(lights().records.size(), 2u);
    EXPECT_FLOAT_EQ(system().getPosition(lightKey(0)).x, -12.25f);
    EXPECT_FLOAT_EQ(system().getColor(lightKey(0)).g, 0.5f);
    EXPECT_FLOAT_EQ(record(0).delayOn, 0.5f);
    EXPECT_FLOAT_EQ(record(0).delayOff, 1.0f);
    EXPECT_FLOAT_EQ(record(0).delaySpeed, 3.0f);
    EXPECT_FALSE(record(0).delayFirstOn);
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(1)), 90.0f);
    EXPECT_FLOAT_EQ(record(1).delayOn, -1.0f);
    // The second light was only given an intensity, so its other values stay at the ADD defaults.
    EXPECT_TRUE(record(1).delayFirstOn);
}

TEST_F(LightTab, InTestPlayTheLightShowsItsColourAndBlinksAsSet)
{
    standOnGround(LightsTab);
    click(add);
    typeInto(green, "0.5");
    typeInto(blue, "0.25");
    // Lit 0.5 s, dark 0.5 s, 50 px an update.
    typeInto(delayOn, "0.5");
    typeInto(delayOff, "0.5");
    typeInto(delaySpeed, "50");
    key(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game->editorTab, RunTab);
    game->frame();
    // The shader is fed the light's colour and intensity.
    EXPECT_FLOAT_EQ(system().lightColor[0], 1.0f);
    EXPECT_FLOAT_EQ(system().lightColor[1], 0.5f);
    EXPECT_FLOAT_EQ(system().lightColor[2], 0.25f);
    EXPECT_FLOAT_EQ(system().lightColor[3], 150.0f);
    // 30 counted updates and the switch (the run's first update came with Space), then the fade.
    game->ticks(30);
    // With 0.5 s equal to 30 updates, the light stays at 150. Two updates later the fade has taken
    // 2 × 50, leaving 50. One more takes it to 0, clamped.
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 150.0f);
    game->ticks(2);
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 50.0f);
    game->ticks(1);
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 0.0f);
    game->frame();
    EXPECT_FLOAT_EQ(system().lightColor[3], 0.0f);
    game->ticks(31);
    // The dark hold lasts 31 further updates at 0 before the light fades up again.
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 0.0f);
    game->ticks(2);
    EXPECT_GT(system().getIntensity(lightKey(0)), 0.0f) << "fading up again";
    key(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game->editorTab, LightsTab);
    // Ending the run puts back the edited intensity of 150.
    EXPECT_FLOAT_EQ(system().getIntensity(lightKey(0)), 150.0f) << "as edited once the run ends";
}

} // namespace
