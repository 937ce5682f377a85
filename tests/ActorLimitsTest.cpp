/*
 * Checks the per-level bounds on cameras, levers, NPCs, dialogs and lights from three sides. A
 * level file built through LevelFormat and loaded by the rig keeps its first objects up to the
 * bound, names the rest once in an ERROR line, in the module's leftOut and in the level's
 * leftOutNotice, and forgets that count on clearMap. In the editor each actor tab takes the last
 * object that fits, refuses an add or a ctrl-click copy past the bound with a notice drawn above
 * its panel, and hides that notice once there is room or another tab opens. A last test checks
 * that lever frames and NPC figures keep their pixels after objects go or the looks are read
 * again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActorTabRig.h"
#include "CapturedLog.h"
#include "GuiTestRig.h"
#include "LevelFileRig.h"
#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/LightSystem.h"
#include "game/EditorTab.h"
#include "level/LevelFormat.h"
#include "level/LevelLimits.h"

namespace {

using namespace testing_support;

// Counts the places where part occurs, overlapping ones included, because each search restarts one
// character past the last find: "aaa" holds "aa" twice.
int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// One kind of actor as a level file holds it.
struct FileKind {
    // Singular and plural names as leftOut writes them after the count, as in "1 camera" and "3
    // cameras".
    const char* one;
    const char* many;
    // How many objects of the kind a level keeps; the file test writes this many, then 3 more,
    // then 1 more.
    int bound;
    // Adds n objects of the kind to the contents.
    std::function<void(LevelContents&, int)> fill;
    // The module whose leftOut is checked; held reads how many records it kept.
    LevelModule* module;
    std::function<int()> held;
    // The module's ERROR line, as it starts.
    std::string error;
};

class ActorLimitsFile : public LevelFileRig {
protected:
    // The lambdas capture this and the module pointers come from the rig's members, so the list is
    // only good while the fixture lives.
    std::vector<FileKind> fileKinds()
    {
        return {
            {"camera", "cameras", LevelLimits::maxCameras,
             [](LevelContents& c, int n) {
                 // Each object at its own x, 10 px apart, so that every one is written as a
                 // separate item.
                 for (int i = 0; i < n; ++i)
                     c.enemies.push_back(
                         EnemyItem{QM::Vec2(10.0f * static_cast<float>(i), 0.0f), 0.0f, 0.0f, 500.0f});
             },
             enemies.get(), [this] { return static_cast<int>(enemies->records.size()); },
             "ERROR: The level has more cameras than the " + std::to_string(LevelLimits::maxCameras) +
                 " a level may hold; the rest are left out"},
            {"lever", "levers", LevelLimits::maxLevers,
             [](LevelContents& c, int n) {
                 for (int i = 0; i < n; ++i)
                     c.levers.push_back(LeverItem{QM::Vec2(5.0f * static_cast<float>(i), 0.0f), 0.0f, -1.0f});
             },
             levers.get(), [this] { return static_cast<int>(levers->records.size()); },
             "ERROR: The level has more levers than the"},
            {"NPC", "NPCs", LevelLimits::maxNPCs,
             [](LevelContents& c, int n) {
                 for (int i = 0; i < n; ++i)
                     c.npcs.push_back(NPCItem{QM::Vec2(0.0f, 3.0f * static_cast<float>(i)), i % 4, false});
             },
             npcs.get(), [this] { return static_cast<int>(npcs->records.size()); },
             "ERROR: The level has more NPCs than the"},
            {"dialog", "dialogs", LevelLimits::maxDialogs,
             [](LevelContents& c, int n) {
                 for (int i = 0; i < n; ++i) {
                     DialogItem d;
                     d.area = QM::Rect(static_cast<float>(i), 0.0f, 50.0f, 50.0f);
                     d.titleSize = 10;
                     d.textSize = 8;
                     d.title = "T" + std::to_string(i);
                     d.text = "x";
                     d.delay = -1.0f;
                     c.dialogs.push_back(d);
                 }
             },
             dialogs.get(), [this] { return static_cast<int>(dialogs->records.size()); },
             "ERROR: The level has more dialogs than the"},
            {"light", "lights", QM::LightSystem::maxLights,
             [](LevelContents& c, int n) {
                 for (int i = 0; i < n; ++i) {
                     LightItem l;
                     l.position = QM::Vec2(static_cast<float>(i), 0.0f);
                     l.colour = QM::Color(1.0f, 1.0f, 1.0f);
                     l.intensity = 100.0f;
                     l.hardness = 1.0f;
                     l.delayOn = -1.0f;
                     l.delayOff = -1.0f;
                     c.lights.push_back(l);
                 }
             },
             lights.get(), [this] { return static_cast<int>(lights->records.size()); },
             "ERROR: The level has more lights than the 100 that can shine; the rest are left out"},
        };
    }
};

// A level holding a 1920 × 1080 camera area, a fall edge at y 2000 and count objects of the kind,
// written with LevelFormat::writeLines and joined one line per text line, ready for loadText.
std::string levelText(const FileKind& kind, int count)
{
    LevelContents c;
    c.cameraArea.area = QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
    c.fallEdge.y = 2000.0f;
    kind.fill(c, count);
    std::string text;
    for (const QM::Line& line : LevelFormat::writeLines(c))
        text += line.getText() + "\n";
    return text;
}

// Runs the same three loads for every kind; SCOPED_TRACE names the kind in any failure.
TEST_F(ActorLimitsFile, ObjectsPastTheBoundAreLeftOutCountedAndNamedUntilTheNextClear)
{
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(kind.many);
        const std::string many = kind.many;

        // At the bound nothing is left out and nothing is said.
        std::string log = capturedLog([&] { loadText(levelText(kind, kind.bound)); });
        EXPECT_EQ(kind.held(), kind.bound);
        EXPECT_EQ(kind.module->leftOut(), "");
        EXPECT_EQ(level->leftOutNotice, "");
        EXPECT_EQ(countOf(log, "ERROR"), 0) << log;

        // Three past it: the file's first objects are kept, the rest counted under one line.
        log = capturedLog([&] { loadText(levelText(kind, kind.bound + 3)); });
        EXPECT_EQ(kind.held(), kind.bound);
        EXPECT_EQ(kind.module->leftOut(), "3 " + many);
        EXPECT_EQ(countOf(log, "ERROR"), 1) << log;
        EXPECT_EQ(countOf(log, kind.error), 1) << log;
        EXPECT_EQ(level->leftOutNotice, "3 " + many);

        // The count starts again with the next map.
        loadText(levelText(kind, kind.bound + 1));
        EXPECT_EQ(kind.module->leftOut(), "1 " + std::string(kind.one));
        level->clearMap();
        EXPECT_EQ(kind.module->leftOut(), "");
        EXPECT_EQ(kind.held(), 0);
    }
}

// One actor tab in the editor, filled through its module up to one short of its bound.
struct TabKind {
    int tab;
    const char* noticeKey;
    std::string notice;
    int bound;
    std::function<ObjectTab&()> module;
    std::function<int()> count;
    std::function<void(int)> fillTo;
};

class ActorLimitsTab : public ActorTab {
protected:
    std::vector<TabKind> tabKinds()
    {
        // The lambdas below capture g by reference, so they rely on game living as long as the
        // returned list is used.
        EditorHarness& g = *game;
        // Places for filled objects, 3 px apart on one row: i = 10 gives (230, 300).
        const auto place = [](int i) { return QM::Vec2(200.0f + 3.0f * static_cast<float>(i), 300.0f); };
        return {
            {CamerasTab, "camera_limit", "No more cameras: " + std::to_string(LevelLimits::maxCameras) + " is the most", LevelLimits::maxCameras,
             [&g]() -> ObjectTab& { return *g.enemies; },
             [&g] { return static_cast<int>(g.enemies->records.size()); },
             [&g, place](int n) {
                 for (int i = 0; i < n; ++i)
                     g.enemies->add(place(i), 0.0f, 0.0f, 500.0f);
             }},
            {LeversTab, "lever_limit", "No more levers: " + std::to_string(LevelLimits::maxLevers) + " is the most", LevelLimits::maxLevers,
             [&g]() -> ObjectTab& { return *g.levers; },
             [&g] { return static_cast<int>(g.levers->records.size()); },
             [&g, place](int n) {
                 for (int i = 0; i < n; ++i)
                     g.levers->add(place(i), 0.0f, -1.0f);
             }},
            {NPCsTab, "npc_limit", "No more NPCs: " + std::to_string(LevelLimits::maxNPCs) + " is the most", LevelLimits::maxNPCs,
             [&g]() -> ObjectTab& { return *g.npcs; }, [&g] { return static_cast<int>(g.npcs->records.size()); },
             [&g, place](int n) {
                 for (int i = 0; i < n; ++i)
                     g.npcs->add(i % 4, false, place(i).x, place(i).y);
             }},
            {DialogsTab, "dialog_limit", "No more dialogs: " + std::to_string(LevelLimits::maxDialogs) + " is the most", LevelLimits::maxDialogs,
             [&g]() -> ObjectTab& { return *g.dialogs; },
             [&g] { return static_cast<int>(g.dialogs->records.size()); },
             [&g, place](int n) {
                 for (int i = 0; i < n; ++i)
                     g.dialogs->add(10, 8, "T", "x", -1.0f, QM::Rect(place(i).x, place(i).y, 100.0f, 100.0f));
             }},
            {LightsTab, "light_limit", "No more lights: 100 is the most", QM::LightSystem::maxLights,
             [&g]() -> ObjectTab& { return *g.lights; },
             [&g] { return static_cast<int>(g.lights->records.size()); },
             [&g, place](int n) {
                 for (int i = 0; i < n; ++i)
                     g.lights->add(place(i), QM::Color(1.0f, 1.0f, 1.0f), 150.0f, 2.0f, -1.0f, -1.0f, 0.5f, true);
             }},
        };
    }

    // A click on a panel button, at the centre of its picture.
    void press(ObjectTab& tab, const std::string& key)
    {
        // The widget's sprite rectangle is looked up by key; the key is assumed to exist on the
        // tab.
        const QM::Rect* r = tab.gui->sprites.getRect(key);
        game->click(r->x + r->w / 2.0f, r->y + r->h / 2.0f);
    }
    // Pixels not black in the top bar band right above the panel (design y 77 to 113, the
    // panel's x) once the panel alone is drawn on a black window.
    int litInNoticeBand(const ObjectTab& tab)
    {
        // Target, shader and transform are reset and the window cleared to black, so the only lit
        // pixels come from the panel's own drawing.
        al_set_target_backbuffer(game->display->display);
        al_use_shader(nullptr);
        ALLEGRO_TRANSFORM identity;
        al_identity_transform(&identity);
        al_use_transform(&identity);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        tab.drawPanel();
        // Design coordinates are 1920 × 1080; on a 960 × 540 window sx and sy are 0.5, so rows 40
        // to 54 and columns 760 to 959 are scanned.
        const float sx = static_cast<float>(game->display->windowWidth) / 1920.0f;
        const float sy = static_cast<float>(game->display->windowHeight) / 1080.0f;
        ALLEGRO_BITMAP* screen = al_get_backbuffer(game->display->display);
        int lit = 0;
        for (int y = static_cast<int>(80.0f * sy); y < static_cast<int>(110.0f * sy); ++y)
            for (int x = static_cast<int>(1520.0f * sx); x < game->display->windowWidth; ++x) {
                unsigned char r = 0, g = 0, b = 0;
                al_unmap_rgb(al_get_pixel(screen, x, y), &r, &g, &b);
                // A pixel counts as lit when any of its red, green or blue is non-zero.
                lit += (r | g | b) != 0;
            }
        return lit;
    }
};

TEST_F(ActorLimitsTab, AFullTabRefusesAddAndCopyAndSaysSoAboveItsPanelUntilThereIsRoom)
{
    for (const TabKind& kind : tabKinds()) {
        SCOPED_TRACE(kind.noticeKey);
        openTab(kind.tab);
        ObjectTab& tab = kind.module();
        const QM::TextLabel* notice = tab.gui->getTextLabel(kind.noticeKey);
        EXPECT_EQ(notice->text, kind.notice);
        // Filled one short of the bound outside the panel, then the first object selected and the
        // panel refreshed so the buttons act on it.
        kind.fillTo(kind.bound - 1);
        tab.selected = 0;
        tab.refreshPanel();

        // The last one that fits: taken, nothing said.
        press(tab, "add");
        EXPECT_EQ(kind.count(), kind.bound);
        EXPECT_FALSE(notice->visible);
        // The panel's lit pixels with the notice hidden, the baseline the refused add is measured
        // against.
        const int quietBand = litInNoticeBand(tab);

        // One more: refused; the notice shows and is drawn; the last object is the selection.
        press(tab, "add");
        EXPECT_EQ(kind.count(), kind.bound);
        // The refused add changes nothing: the object taken last, at index bound - 1, stays
        // selected.
        EXPECT_EQ(tab.selected, kind.bound - 1);
        EXPECT_TRUE(notice->visible);
        // The shown notice must light more than 20 pixels beyond the quiet baseline in the band
        // above the panel.
        EXPECT_GT(litInNoticeBand(tab), quietBand + 20);

        // With room again it goes; a copy fills the room, the next copy is refused.
        press(tab, "remove");
        EXPECT_EQ(kind.count(), kind.bound - 1);
        EXPECT_FALSE(notice->visible);
        tab.selected = 0;
        tab.refreshPanel();
        // A ctrl-click in the world copies the selected object: the first copy fills the free
        // place, the second at 760 is refused and brings the notice back.
        ctrlClickWorld(QM::Vec2(700.0f, 700.0f));
        EXPECT_EQ(kind.count(), kind.bound);
        EXPECT_FALSE(notice->visible);
        ctrlClickWorld(QM::Vec2(760.0f, 700.0f));
        EXPECT_EQ(kind.count(), kind.bound);
        EXPECT_TRUE(notice->visible);

        // Another tab hides it.
        openTab(kind.tab == CamerasTab ? LeversTab : CamerasTab);
        EXPECT_FALSE(notice->visible);
    }
}

// The levers' frames and the NPCs' run figures draw pixels they share with others: removing one
// object, or the looks read again, must leave the others' pixels whole.
TEST_F(ActorLimitsFile, SharedPixelsOutliveTheObjectsAndTheLooksTheyCameFrom)
{
    // Three levers, so frames of the third can be read after the first is removed.
    levers->add(QM::Vec2(0.0f, 0.0f), 0.0f, -1.0f);
    levers->add(QM::Vec2(100.0f, 0.0f), 0.0f, -1.0f);
    levers->add(QM::Vec2(200.0f, 0.0f), 0.0f, -1.0f);
    const auto leverFrame = [this](int i, int frame) {
        const QM::ExtBitmap* sprite = levers->sprites->get(levers->records[static_cast<std::size_t>(i)].key);
        return gui_test::pixels(sprite->animation->frames[static_cast<std::size_t>(frame)]->image);
    };
    // Frames 0 and 4 of the third lever, kept as bytes to compare after the objects they were read
    // from are gone.
    const std::vector<unsigned char> off = leverFrame(2, 0), on = leverFrame(2, 4);
    ASSERT_FALSE(off.empty());
    levers->selected = 0;
    levers->removeSelected();
    // After the remove and the clear, a new lever at index 0 must show the same pixels in both
    // frames.
    levers->clear();
    levers->add(QM::Vec2(0.0f, 0.0f), 0.0f, -1.0f);
    EXPECT_EQ(leverFrame(0, 0), off);
    EXPECT_EQ(leverFrame(0, 4), on);

    npcs->loadAssets();
    npcs->add(1, false, 0.0f, 0.0f);
    npcs->add(1, true, 300.0f, 0.0f);
    // The pixels of frame 2 of the look read under "npc2", taken before the run starts.
    const std::vector<unsigned char> look = gui_test::pixels(npcs->animations->get("npc2")->frames[2]->image);
    npcs->startRun();
    // The looks read again (the NPC tab's build does) while the figures run on the old ones.
    npcs->loadAssets();
    // Destroying sprite "0" must leave sprite "1" and the look read again both with the same frame
    // pixels as before.
    npcs->sprites->destroy("0");
    ASSERT_NE(npcs->sprites->sprites.find("1"), nullptr);
    EXPECT_EQ(gui_test::pixels(npcs->sprites->get("1")->animation->frames[2]->image), look);
    EXPECT_EQ(gui_test::pixels(npcs->animations->get("npc2")->frames[2]->image), look);
    npcs->sprites->destroy("1");
}

} // namespace
