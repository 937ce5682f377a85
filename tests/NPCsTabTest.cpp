#include <gtest/gtest.h>

#include <string>

#include "QMALengine/Animation.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "ActorTabRig.h"
#include "actors/NPCs.h"
#include "level/PanelNumber.h"

namespace {

using testing_support::At;

// The NPC panel's widgets at the editor's side panel {1520, 120, 400, 960}.
const At add{1720, 218.85f};
const At selectInput{1720, 292.69f};
const At left{1586.67f, 292.69f};
const At right{1853.33f, 292.69f};
const At remove{1720, 366.54f};
const At typeLeft{1586.67f, 588.08f};
const At typeRight{1853.33f, 588.08f};
const At positionReset{1586.67f, 735.77f};
const At positionX{1748.57f, 809.62f};
const At positionY{1748.57f, 883.46f};
const At invert{1720, 957.31f};

class NPCTab : public testing_support::ActorTab {
protected:
    void SetUp() override
    {
        ActorTab::SetUp();
        openTab(NPCsTab);
    }
    NPCs& npcs() { return *game->npcs; }
    const NPCRecord& npc(std::size_t i) { return npcs().records.at(i); }
    std::string typeShown() { return npcs().gui->getTextLabel("type_select")->text; }
};

TEST_F(NPCTab, AddSetEveryFieldMoveAndRemove)
{
    click(add);
    ASSERT_EQ(npcs().records.size(), 1u);
    // Centred on the middle of the view left of the panel: the design point (760, 600).
    EXPECT_FLOAT_EQ(npc(0).x, 660.0f);
    EXPECT_FLOAT_EQ(npc(0).y, 450.0f);
    EXPECT_EQ(npc(0).type, 0);
    EXPECT_FALSE(npc(0).invert);
    EXPECT_EQ(npcs().selected, 0);
    EXPECT_EQ(text(npcs(), "select"), "1");
    EXPECT_EQ(text(npcs(), "position_x"), "660.00");

    // The look steps within the four there are.
    const int rightSteps[] = {1, 2, 3, 3, 3};
    for (int expected : rightSteps) {
        click(typeRight);
        EXPECT_EQ(npc(0).type, expected);
        EXPECT_EQ(typeShown(), std::to_string(expected));
    }
    const int leftSteps[] = {2, 1, 0, 0};
    for (int expected : leftSteps) {
        click(typeLeft);
        EXPECT_EQ(npc(0).type, expected);
    }
    click(invert);
    EXPECT_TRUE(npc(0).invert);
    click(invert);
    click(invert);
    EXPECT_TRUE(npc(0).invert);

    typeInto(positionX, "12.3456");
    EXPECT_FLOAT_EQ(npc(0).x, 12.3456f);
    EXPECT_FLOAT_EQ(npc(0).y, 450.0f) << "x alone";
    EXPECT_EQ(text(npcs(), "position_x"), "12.34");
    typeInto(positionY, "-40");
    EXPECT_FLOAT_EQ(npc(0).y, -40.0f);
    EXPECT_FLOAT_EQ(npc(0).x, 12.3456f);
    // A text that is no number leaves the NPC where it is.
    typeInto(positionY, "-");
    EXPECT_FLOAT_EQ(npc(0).y, -40.0f);
    EXPECT_EQ(text(npcs(), "position_y"), "-40.00");

    click(positionReset);
    EXPECT_FLOAT_EQ(npc(0).x, 0.0f);
    EXPECT_FLOAT_EQ(npc(0).y, 0.0f);

    // Dragged by the point where it was grabbed (points on the window's pixel grid).
    typeInto(positionX, "300");
    typeInto(positionY, "300");
    dragWorld(QM::Vec2(351, 402), QM::Vec2(501, 492));
    EXPECT_FLOAT_EQ(npc(0).x, 450.0f);
    EXPECT_FLOAT_EQ(npc(0).y, 390.0f);
    EXPECT_EQ(text(npcs(), "position_x"), "450.00");
    EXPECT_EQ(text(npcs(), "position_y"), "390.00");
    // Over the side panel the drag pauses; back in the view it goes on.
    dragWorld(QM::Vec2(501, 492), QM::Vec2(1701, 492));
    EXPECT_FLOAT_EQ(npc(0).x, 450.0f);

    click(remove);
    EXPECT_TRUE(npcs().records.empty());
    EXPECT_EQ(text(npcs(), "select"), "1");
    EXPECT_EQ(text(npcs(), "position_x"), "0.00");
    EXPECT_EQ(typeShown(), "0");
}

TEST_F(NPCTab, ALookFromALevelFileComesBackIntoRangeAndIsNeverReadPastTheList)
{
    // A level file may carry any whole number as the look.
    npcs().add(7, false, 100, 100);
    npcs().add(-2, false, 400, 100);
    npcs().selected = 0;
    npcs().refreshPanel();
    game->frame(); // the editor leaves out what it cannot show
    click(typeLeft);
    EXPECT_EQ(npc(0).type, 3);
    key(ALLEGRO_KEY_E);
    click(typeRight);
    EXPECT_EQ(npc(1).type, 0);
    game->frame();
}

TEST_F(NPCTab, SelectionByClicksKeysArrowsAndTheSelectInput)
{
    for (float x : {0.0f, 100.0f, 1000.0f})
        npcs().add(1, false, x, 200.0f);
    // The second overlaps the first: with nothing selected the first in the list wins.
    npcs().selected = 3;
    clickWorld(QM::Vec2(150, 300));
    EXPECT_EQ(npcs().selected, 0);
    key(ALLEGRO_KEY_E);
    EXPECT_EQ(npcs().selected, 1);
    EXPECT_FLOAT_EQ(game->cameraFocus[0], 200.0f) << "the view centres on the NPC";
    EXPECT_FLOAT_EQ(game->cameraFocus[1], 350.0f);
    // The selected one keeps the overlap.
    // Back to the view the test started with.
    game->cameraFocus = {960.0f, 540.0f};
    clickWorld(QM::Vec2(150, 300));
    EXPECT_EQ(npcs().selected, 1);
    // One pixel left of the rectangle still hits, one more does not.
    clickWorld(QM::Vec2(999, 200));
    EXPECT_EQ(npcs().selected, 2);
    clickWorld(QM::Vec2(1203, 200));
    EXPECT_EQ(npcs().selected, 3) << "empty ground deselects";
    EXPECT_EQ(text(npcs(), "select"), "4");

    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(npcs().selected, 2) << "from nothing Q takes the last";
    click(right);
    EXPECT_EQ(npcs().selected, 3) << "past the last nothing is selected";
    click(right);
    EXPECT_EQ(npcs().selected, 3);
    click(left);
    click(left);
    click(left);
    click(left);
    EXPECT_EQ(npcs().selected, 0) << "the first stays";

    struct Case {
        const char* typed;
        int selected;
    };
    const Case cases[] = {{"2", 1}, {"0", 0}, {"-3", 0}, {"99", 3}, {"", 0}, {"3", 2}, {"--1", 0}};
    for (const Case& c : cases) {
        typeInto(selectInput, c.typed);
        EXPECT_EQ(npcs().selected, c.selected) << '"' << c.typed << '"';
        EXPECT_EQ(text(npcs(), "select"), std::to_string(c.selected + 1));
    }
}

TEST_F(NPCTab, CtrlClickCopiesDeleteRemovesButNotWhileTyping)
{
    click(add);
    click(typeRight);
    click(invert);
    ctrlClickWorld(QM::Vec2(300, 600));
    ASSERT_EQ(npcs().records.size(), 2u);
    EXPECT_FLOAT_EQ(npc(1).x, 200.0f) << "centred on the mouse";
    EXPECT_FLOAT_EQ(npc(1).y, 450.0f);
    EXPECT_EQ(npc(1).type, 1);
    EXPECT_TRUE(npc(1).invert);
    EXPECT_EQ(npcs().selected, 0) << "the original stays selected";

    // Delete waits while an input is being typed into.
    click(positionX);
    ASSERT_TRUE(npcs().gui->getTextInput("position_x")->focused);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(npcs().records.size(), 2u);
    clickWorld(QM::Vec2(760, 600));
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(npcs().records.size(), 1u);
    EXPECT_EQ(npc(0).type, 1) << "the copy is left";

    // Ctrl and a click with nothing selected picks as a plain click does.
    clickWorld(QM::Vec2(1200, 150));
    ASSERT_EQ(npcs().selected, 1);
    ctrlClickWorld(QM::Vec2(npc(0).x + 100.0f, npc(0).y + 100.0f));
    EXPECT_EQ(npcs().records.size(), 1u);
    EXPECT_EQ(npcs().selected, 0);
}

TEST_F(NPCTab, SavedAndReadBackTheMapHoldsTheSameNPCs)
{
    click(add);
    click(typeRight);
    click(typeRight);
    click(invert);
    typeInto(positionX, "-12.5");
    click(add);
    typeInto(positionY, "33");
    const auto before = npcs().records;
    save("npcs.txt");
    EXPECT_NE(readFile("Editor/Levels/npcs.txt").find("N -12.500000 450.000000 2 1"), std::string::npos);
    npcs().records.clear();
    load("npcs.txt");
    ASSERT_EQ(npcs().records.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(npc(i).x, before[i].x);
        EXPECT_FLOAT_EQ(npc(i).y, before[i].y);
        EXPECT_EQ(npc(i).type, before[i].type);
        EXPECT_EQ(npc(i).invert, before[i].invert);
    }
}

TEST_F(NPCTab, InTestPlayTheNPCAnimatesWithTheChosenLook)
{
    click(add);
    click(typeRight);
    click(typeRight);
    click(invert);
    game->frame();
    key(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game->editorTab, RunTab);
    const std::string& key0 = npc(0).key;
    const QM::ExtBitmap* sprite = npcs().sprites->get(key0);
    ASSERT_NE(sprite->animation, nullptr);
    EXPECT_NE(sprite->animation->sheet->path.find("npc3.png"), std::string::npos);
    EXPECT_TRUE(sprite->flipX);
    const QM::Rect* r = npcs().sprites->getRect(key0);
    EXPECT_FLOAT_EQ(r->x, 660.0f);
    EXPECT_FLOAT_EQ(r->y, 450.0f);
    // Frames step every 9 updates, there and back.
    const int startFrame = sprite->frame;
    game->ticks(9);
    EXPECT_NE(sprite->frame, startFrame);
    game->ticks(18);
    EXPECT_EQ(sprite->frame, 3);
    game->frame();
    key(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game->editorTab, NPCsTab);
    EXPECT_TRUE(npcs().sprites->sprites.keys().empty()) << "no sprite outside a run";
}

} // namespace
