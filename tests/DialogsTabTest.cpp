/*
 * Drives the editor's dialog panel as a user would, clicking and typing at fixed design-space
 * points through the ActorTab rig, and checks the DialogRecord list the panel edits. Each input
 * commit clamps or keeps its value. The text viewer edits the selected record's title or text and
 * stores its typing when selection, focus or tab changes. World clicks pick, drag, resize and copy
 * trigger areas, and save then load must return every record unchanged. In test play a record
 * becomes a card that opens when the player enters its area.
 */
#include <gtest/gtest.h>

#include <string>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "ActorTabRig.h"
#include "actors/Dialogs.h"
#include "level/Player.h"
#include "level/RunRules.h"

namespace {

using testing_support::At;

// The dialog panel's widgets at the editor's side panel {1520, 120, 400, 960}.
const At showDialog{1720, 165};
// Rows sit about 50.53 units apart; right at 1853.33 is five sixths of the way across the 400-wide
// panel, the area inputs at 1748.57 four sevenths.
const At add{1720, 243.55f};
const At selectInput{1720, 294.08f};
const At right{1853.33f, 294.08f};
const At remove{1720, 344.61f};
const At areaReset{1586.67f, 395.13f};
const At areaX{1748.57f, 445.66f};
const At areaY{1748.57f, 496.18f};
const At areaW{1748.57f, 546.71f};
const At areaH{1748.57f, 597.24f};
const At titleSize{1805.71f, 698.29f};
const At textSize{1805.71f, 748.82f};
const At setTitle{1720, 799.34f};
const At setText{1720, 849.87f};
const At delayUse{1720, 950.92f};
const At delay{1748.57f, 1001.45f};

class DialogTab : public testing_support::ActorTab {
protected:
    // The base rig is set up first; only then is the dialog tab opened, so every test starts on
    // this panel.
    void SetUp() override
    {
        ActorTab::SetUp();
        openTab(DialogsTab);
    }
    Dialogs& dialogs() { return *game->dialogs; }
    DialogRecord& dialog(std::size_t i) { return dialogs().records.at(i); }
    QM::TextInput* viewer() { return dialogs().gui->getTextInput("text_viewer"); }
    bool hasCard(const std::string& key) { return dialogs().dialogSystem->cards.find(key) != nullptr; }
    // Opens the text viewer with the button, empties it, types and presses Enter.
    void typeInViewer(At button, const std::string& typed)
    {
        click(button);
        // The tick is needed so the queued Delete and the typed text reach the viewer before
        // enter() commits it.
        game->input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
        type(typed);
        game->tick();
        enter();
    }
};

TEST_F(DialogTab, AddSetEveryFieldAndRemove)
{
    click(add);
    ASSERT_EQ(dialogs().records.size(), 1u);
    // 200 x 200 around the middle of the view left of the panel, with the editor's defaults.
    EXPECT_EQ(dialog(0).triggerArea, QM::Rect(660, 500, 200, 200));
    EXPECT_EQ(dialog(0).title, "Title");
    EXPECT_EQ(dialog(0).text, "Text");
    EXPECT_EQ(text(dialogs(), "title_size"), "20");
    EXPECT_EQ(text(dialogs(), "text_size"), "15");
    EXPECT_EQ(text(dialogs(), "delay"), "-1.00");
    EXPECT_EQ(caption(dialogs(), "delay_use"), "DELAY: OFF");

    // Each input's commit as typed, in order, and what the dialog then holds.
    struct Case {
        At field;
        const char* typed;
        QM::Rect area;
        int titleSize, textSize;
        float delay;
        const char* shown; // the input's text after the commit
    };
    // Cases run in order on one record, so each expected area carries the earlier commits. Area
    // inputs clamp width and height at 0 and show two decimals cut, not rounded (12.345678 shows
    // 12.34). Sizes take whole numbers only, clamped to 5..100, and a negative delay becomes -1,
    // meaning off.
    const Case cases[] = {
        {areaX, "12.345678", {12.345678f, 500, 200, 200}, 20, 15, -1.0f, "12.34"},
        {areaY, "-40", {12.345678f, -40, 200, 200}, 20, 15, -1.0f, "-40.00"},
        {areaX, "-", {12.345678f, -40, 200, 200}, 20, 15, -1.0f, "12.34"}, // no number: unchanged
        {areaW, "-20", {12.345678f, -40, 0, 200}, 20, 15, -1.0f, "0.00"},
        {areaW, "300", {12.345678f, -40, 300, 200}, 20, 15, -1.0f, "300.00"},
        {areaH, "", {12.345678f, -40, 300, 0}, 20, 15, -1.0f, "0.00"}, // no number: 0
        {areaH, "150", {12.345678f, -40, 300, 150}, 20, 15, -1.0f, "150.00"},
        {titleSize, "200", {12.345678f, -40, 300, 150}, 100, 15, -1.0f, "100"},
        {titleSize, "2", {12.345678f, -40, 300, 150}, 5, 15, -1.0f, "5"},
        {titleSize, "7.5", {12.345678f, -40, 300, 150}, 5, 15, -1.0f, "5"}, // not whole: unchanged
        {titleSize, "30", {12.345678f, -40, 300, 150}, 30, 15, -1.0f, "30"},
        {textSize, "12", {12.345678f, -40, 300, 150}, 30, 12, -1.0f, "12"},
        {delay, "-5", {12.345678f, -40, 300, 150}, 30, 12, -1.0f, "-1.00"},
        {delay, "", {12.345678f, -40, 300, 150}, 30, 12, 1.0f, "1.00"}, // no number: 1 s
        {delay, "2.999", {12.345678f, -40, 300, 150}, 30, 12, 2.999f, "2.99"},
    };
    for (const Case& c : cases) {
        typeInto(c.field, c.typed);
        const DialogRecord& d = dialog(0);
        EXPECT_EQ(d.triggerArea, c.area) << '"' << c.typed << '"';
        EXPECT_EQ(d.titleSize, c.titleSize) << '"' << c.typed << '"';
        EXPECT_EQ(d.textSize, c.textSize) << '"' << c.typed << '"';
        EXPECT_FLOAT_EQ(d.delay, c.delay) << '"' << c.typed << '"';
        EXPECT_FALSE(dialogs().form.isEditing()) << "the commit ends the edit";
    }
    EXPECT_EQ(text(dialogs(), "delay"), "2.99");
    EXPECT_EQ(caption(dialogs(), "delay_use"), "DELAY: ON");
    // Turning the delay off stores -1; turning it back on gives 1 second, not the 2.999 held
    // before.
    click(delayUse);
    EXPECT_FLOAT_EQ(dialog(0).delay, -1.0f);
    EXPECT_EQ(caption(dialogs(), "delay_use"), "DELAY: OFF");
    click(delayUse);
    EXPECT_FLOAT_EQ(dialog(0).delay, 1.0f);

    click(areaReset);
    EXPECT_EQ(dialog(0).triggerArea, QM::Rect(0, 0, 1920, 1080));
    game->frame();

    click(remove);
    EXPECT_TRUE(dialogs().records.empty());
    // Select shows one above the selected index, so with no record left it reads 1 for index 0.
    EXPECT_EQ(text(dialogs(), "select"), "1");
    EXPECT_EQ(text(dialogs(), "trigger_area_x"), "0.00");
    EXPECT_EQ(text(dialogs(), "title_size"), "0.00");
    EXPECT_EQ(text(dialogs(), "delay"), "-1.00");
}

TEST_F(DialogTab, TheTextViewerTypesTitlesAndTextsIntoTheDialogItWasOpenedFor)
{
    // The arguments are title size, text size, title, text, delay and trigger area; (201, 201)
    // lies only inside the first area, x 99 to 399.
    dialogs().add(20, 15, "First", "one", -1, QM::Rect(99, 150, 300, 300));
    dialogs().add(20, 15, "Second", "two", -1, QM::Rect(600, 150, 300, 300));
    clickWorld(QM::Vec2(201, 201));
    ASSERT_EQ(dialogs().selected, 0);

    // The viewer's page: the card design's region, loaded by the editor before any panel.
    EXPECT_EQ(*game->bitmaps->get("design_bg")->source, QM::Rect(0, 0, 500, 500));
    click(setTitle);
    EXPECT_TRUE(viewer()->visible);
    EXPECT_TRUE(dialogs().isTextViewerEditing());
    EXPECT_EQ(text(dialogs(), "text_viewer"), "First");
    // While it is open Space, E, Q and Delete belong to the typing.
    EXPECT_TRUE(game->isTyping());
    // Otherwise Space would start test play, E would move the selection and Delete would remove a
    // record, so the three checks after these keys show the typing took them.
    key(ALLEGRO_KEY_SPACE);
    key(ALLEGRO_KEY_E);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(game->editorTab, DialogsTab);
    EXPECT_EQ(dialogs().selected, 0);
    EXPECT_EQ(dialogs().records.size(), 2u);
    game->input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
    type("Hello  big world, Q E!");
    game->tick();
    game->frame();
    enter();
    EXPECT_EQ(dialog(0).title, "Hello  big world, Q E!") << "spaces and letters exactly as typed";
    EXPECT_FALSE(viewer()->visible);
    EXPECT_FALSE(game->isTyping());

    // A click on another dialog stores the typing first, then selects.
    click(setText);
    EXPECT_EQ(text(dialogs(), "text_viewer"), "one");
    type(" more");
    game->tick();
    // (750, 300) lies only in the second area, so the pending " more" must go into dialog 0 before
    // dialog 1 becomes selected.
    clickWorld(QM::Vec2(750, 300));
    EXPECT_EQ(dialogs().selected, 1);
    EXPECT_EQ(dialog(0).text, "one more");
    EXPECT_EQ(dialog(1).text, "two");
    EXPECT_FALSE(viewer()->visible);

    // A click on empty ground stores it and deselects; a tab change stores it too.
    typeInViewer(setTitle, "kept");
    EXPECT_EQ(dialog(1).title, "kept");
    click(setTitle);
    type("x");
    game->tick();
    // (1200, 900) is outside both areas; selected then equals the record count, which means none.
    clickWorld(QM::Vec2(1200, 900));
    EXPECT_EQ(dialog(1).title, "keptx");
    EXPECT_EQ(dialogs().selected, 2);
    click(setTitle);
    EXPECT_FALSE(viewer()->visible) << "nothing selected: no viewer";
    clickWorld(QM::Vec2(201, 201));
    click(setText);
    type("!");
    game->tick();
    openTab(NPCsTab);
    EXPECT_EQ(dialog(0).text, "one more!");
    EXPECT_FALSE(viewer()->visible);
}

TEST_F(DialogTab, PickMoveResizeCopyAndPreview)
{
    dialogs().add(20, 15, "A", "a", -1, QM::Rect(300, 300, 300, 300));
    dialogs().add(20, 15, "B", "b", -1, QM::Rect(450, 300, 300, 300));
    // The overlap goes to the earlier dialog; the selected one keeps it.
    clickWorld(QM::Vec2(501, 402));
    EXPECT_EQ(dialogs().selected, 0);
    clickWorld(QM::Vec2(702, 402));
    EXPECT_EQ(dialogs().selected, 1);
    clickWorld(QM::Vec2(501, 402));
    EXPECT_EQ(dialogs().selected, 1);
    EXPECT_EQ(text(dialogs(), "select"), "2");

    // Dragged by its grab point.
    dragWorld(QM::Vec2(501, 402), QM::Vec2(351, 201));
    EXPECT_EQ(dialog(1).triggerArea, QM::Rect(300, 99, 300, 300));
    EXPECT_EQ(text(dialogs(), "trigger_area_y"), "99.00");
    // The bottom-right corner resizes; never below 5 px.
    dragWorld(QM::Vec2(600, 399), QM::Vec2(702, 501));
    EXPECT_EQ(dialog(1).triggerArea, QM::Rect(300, 99, 402, 402));
    EXPECT_EQ(text(dialogs(), "trigger_area_w"), "402.00");
    dragWorld(QM::Vec2(702, 501), QM::Vec2(150, 201));
    EXPECT_EQ(dialog(1).triggerArea, QM::Rect(300, 99, 5, 102));

    // Left Ctrl and a click: a copy centred on the mouse; the original stays selected.
    ctrlClickWorld(QM::Vec2(900, 600));
    ASSERT_EQ(dialogs().records.size(), 3u);
    // The copy keeps the 5 x 102 size, so centring it on (900, 600) puts its corner at (897.5,
    // 549).
    EXPECT_EQ(dialog(2).triggerArea, QM::Rect(897.5f, 549, 5, 102));
    EXPECT_EQ(dialog(2).title, "B");
    EXPECT_EQ(dialogs().selected, 1);

    // The preview shows the selected dialog over the editing area; the next click only closes it.
    click(showDialog);
    ASSERT_TRUE(hasCard("preview"));
    const QM::Card* card = dialogs().dialogSystem->getCard("preview");
    EXPECT_TRUE(card->open);
    // (760, 600) less half of the 500 x 500 card gives (510, 350).
    EXPECT_EQ(card->rect, QM::Rect(510, 350, 500, 500));
    game->frame();
    clickWorld(QM::Vec2(402, 402));
    EXPECT_FALSE(hasCard("preview"));
    EXPECT_EQ(dialogs().selected, 1) << "the closing click picks nothing";
    // With the preview gone, the same point picks again; (402, 402) lies only in A.
    clickWorld(QM::Vec2(402, 402));
    EXPECT_EQ(dialogs().selected, 0);

    // Keys: E past the last deselects, Q from there takes the last; Delete removes.
    key(ALLEGRO_KEY_E);
    key(ALLEGRO_KEY_E);
    key(ALLEGRO_KEY_E);
    // There are three records, so E from index 0 reaches 3, the count, meaning none selected.
    EXPECT_EQ(dialogs().selected, 3);
    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(dialogs().selected, 2);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(dialogs().records.size(), 2u);
    EXPECT_EQ(dialogs().selected, 1);
    // Typed selections stay within 0 to the record count: 9 lands on 2, none selected, and the
    // right button goes no further.
    typeInto(selectInput, "0");
    EXPECT_EQ(dialogs().selected, 0);
    typeInto(selectInput, "9");
    EXPECT_EQ(dialogs().selected, 2);
    click(right);
    EXPECT_EQ(dialogs().selected, 2);
}

TEST_F(DialogTab, SavedAndReadBackTitlesAndTextsAreExactlyTheSame)
{
    struct Texts {
        const char* title;
        const char* text;
    };
    const Texts texts[] = {
        {"Hello  big   world", " lead and trail "},
        {"A&B", ""},
        {"", "&"},
        {" ", "100% & more\tafter a tab"},
    };
    float x = 0.0f;
    for (const Texts& t : texts) {
        dialogs().add(20, 15, t.title, t.text, 0.5f, QM::Rect(x, 10, 100, 50));
        x += 200.0f;
    }
    // One typed through the panel.
    click(add);
    typeInViewer(setTitle, "Typed  title");
    typeInto(delay, "2.5");
    // The records are copied before saving, so they can be compared field by field after clear and
    // load.
    const auto before = dialogs().records;
    save("dialogs.txt");
    // The second record's line holds its sizes 20 15 and its title with the & written as %26, then
    // a lone &.
    EXPECT_NE(readFile("Editor/Levels/dialogs.txt").find(" 20 15 A%26B & "), std::string::npos);
    dialogs().clear();
    load("dialogs.txt");
    ASSERT_EQ(dialogs().records.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(dialog(i).title, before[i].title) << i;
        EXPECT_EQ(dialog(i).text, before[i].text) << i;
        EXPECT_EQ(dialog(i).triggerArea, before[i].triggerArea) << i;
        EXPECT_EQ(dialog(i).titleSize, before[i].titleSize) << i;
        EXPECT_EQ(dialog(i).textSize, before[i].textSize) << i;
        EXPECT_FLOAT_EQ(dialog(i).delay, before[i].delay) << i;
    }
}

TEST_F(DialogTab, InTestPlayTheDialogOpensOnEnteringItsAreaAndClosesAfterItsTime)
{
    standOnGround(DialogsTab);
    click(add);
    // Right of the player, on the ground: entered by walking right.
    typeInto(areaX, "700");
    typeInto(areaY, "700");
    typeInto(areaW, "100");
    typeInto(areaH, "300");
    typeInto(delay, "0.5");
    typeInViewer(setTitle, "Stop  here");
    key(ALLEGRO_KEY_SPACE);
    // Space from the panel starts test play in the run tab, which makes a card keyed "0" for the
    // first record.
    ASSERT_EQ(game->editorTab, RunTab);
    ASSERT_TRUE(hasCard("0"));
    const QM::Card* card = dialogs().dialogSystem->getCard("0");
    EXPECT_FALSE(card->open);
    game->hold(ALLEGRO_KEY_D, true);
    int opened = -1;
    // The player walks right for up to 300 updates; the update that opens the card must be the
    // first in which the player's rect touches the area.
    for (int t = 0; t < 300 && opened < 0; ++t) {
        const QM::Rect before = game->player->getRect();
        game->tick();
        if (card->open) {
            opened = t;
            EXPECT_FALSE(run::rectsTouch(QM::Rect(700, 700, 100, 300), before)) << "not open before the touch";
            EXPECT_TRUE(run::rectsTouch(QM::Rect(700, 700, 100, 300), game->player->getRect()));
        }
    }
    game->hold(ALLEGRO_KEY_D, false);
    ASSERT_GE(opened, 0) << "the player walked into the area";
    game->frame();
    // Open for 30 updates (0.5 s), then closed for the rest of the run.
    game->ticks(29);
    EXPECT_TRUE(card->open);
    game->ticks(1);
    EXPECT_FALSE(card->open);
    game->ticks(10);
    EXPECT_FALSE(card->open);
    // Space ends the run and returns to the panel, and the record's title is unchanged.
    key(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game->editorTab, DialogsTab);
    EXPECT_FALSE(hasCard("0")) << "the run's cards go with it";
    EXPECT_EQ(dialog(0).title, "Stop  here");
}

} // namespace
