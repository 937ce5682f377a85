#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <allegro5/allegro.h>

#include "PanelPoints.h"
#include "PropsTabRig.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "level/PanelNumber.h"
#include "level/Player.h"

// What the Boxes, Circles and Player panels take: only what play builds. Everything is driven through
// the real game's editor, its buttons, inputs and mouse.

namespace {

using testing_support::PanelPoint;
using testing_support::PropsTabRig;
namespace box = testing_support::propPanel;

std::string whole(float value) { return std::to_string(std::lround(value)); }

const std::string positionNotice =
    "Position: the whole body within +-" + whole(QM::PhysicsLimits::worldRange) + " px";
const std::string sizeNotice = "Size: the whole body within +-" + whole(QM::PhysicsLimits::worldRange) + " px";
const std::string densityNotice = "Density: 0 to " + whole(QM::PhysicsLimits::maxDensity);
const std::string frictionNotice = "Friction: 0 to " + whole(QM::PhysicsLimits::maxFriction);
const std::string widthNotice =
    "Moving boxes and discs: " + whole(QM::PhysicsLimits::maxMovingWidth) + " px wide in all at most";

// A tab with its first object, the second built-in image added with ADD Static: a box of
// 200 x 200 px at (660, 500), or a disc of 240 px at (640, 480).
struct TabCase {
    const char* name;
    int tab;
    bool round;
    // The furthest right the object's left edge may be typed with its whole body in range, and
    // 2 px past it: the box reaches out by its half diagonal (141.4 px) from its centre whatever
    // its angle, the disc by its radius.
    const char* edgeX;
    const char* pastEdgeX;
    // Its width, px.
    const char* width;
    // Where its resize handle is, and a place far beyond it.
    QM::Vec2 corner;
};

const TabCase tabs[] = {
    {"boxes", BoxesTab, false, "999758", "999760", "200", {859.0f, 699.0f}},
    {"circles", CirclesTab, true, "999760", "999762", "240", {879.0f, 719.0f}},
};

struct Snapshot {
    QM::Rect rect;
    float density, friction;
    bool operator==(const Snapshot& o) const
    {
        return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h &&
               density == o.density && friction == o.friction;
    }
};

Snapshot snapshot(PropsTabRig& game, PropModule& module)
{
    const BoxRecord& r = module.records[static_cast<std::size_t>(module.selected)];
    return Snapshot{game.rectOf(module.selected), r.density, r.friction};
}

PropModule& moduleOf(PropsTabRig& game, const TabCase& t)
{
    return t.round ? static_cast<PropModule&>(*game.circles) : static_cast<PropModule&>(*game.boxes);
}

} // namespace

TEST(PropPanelRanges, ATypedValuePlayWouldNotBuildIsRefusedWithItsRangeOnScreen)
{
    for (const TabCase& t : tabs) {
        SCOPED_TRACE(t.name);
        PropsTabRig game("prop-ranges");
        game.openWithSecondBuiltIn(t.tab, box::setPrecreated, box::addStatic);
        PropModule& module = moduleOf(game, t);
        ASSERT_EQ(module.objectCount(), 1);
        // Moving, its density and friction count too.
        game.click(box::isDynamic);
        ASSERT_TRUE(module.records[0].isDynamic);
        const QM::TextLabel* notice = module.gui->getTextLabel("limit");

        struct Row {
            PanelPoint field;
            const char* key;
            std::string typed;
            // Empty: taken.
            std::string refusal;
        };
        const Row rows[] = {
            {box::density, "density", "5000000", densityNotice},
            {box::density, "density", "-1", densityNotice},
            {box::density, "density", "1000000", ""},
            {box::density, "density", "1000001", densityNotice},
            {box::density, "density", "0", ""},
            {box::friction, "friction", "101", frictionNotice},
            {box::friction, "friction", "-3", frictionNotice},
            {box::friction, "friction", "100", ""},
            {box::sizeX, "size_x", "2000001", sizeNotice},
            {box::sizeY, "size_y", "9999999", sizeNotice},
            // Grown from where it is the whole body would reach past the range.
            {box::sizeX, "size_x", "1990000", sizeNotice},
            {box::sizeX, "size_x", "1000", ""},
            {box::sizeX, "size_x", t.width, ""},
            {box::positionY, "position_y", "-1000001", positionNotice},
            {box::positionY, "position_y", "-999000", ""},
            {box::positionX, "position_x", "1500000", positionNotice},
            {box::positionX, "position_x", "-1500000", positionNotice},
            {box::positionX, "position_x", t.pastEdgeX, positionNotice},
            {box::positionX, "position_x", t.edgeX, ""},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.key) + " " + row.typed);
            const Snapshot before = snapshot(game, module);
            const std::string shown = game.text(row.key);
            game.typeInto(row.field, row.typed);
            if (row.refusal.empty()) {
                EXPECT_FALSE(notice->visible);
                EXPECT_EQ(game.text(row.key), PanelNumber::format(std::stof(row.typed)));
                EXPECT_FALSE(snapshot(game, module) == before);
            } else {
                EXPECT_TRUE(notice->visible);
                EXPECT_EQ(notice->text, row.refusal);
                EXPECT_EQ(game.text(row.key), shown) << "the old value shows again";
                EXPECT_TRUE(snapshot(game, module) == before);
            }
        }
        // The notice goes with the panel and does not come back with it.
        game.typeInto(box::density, "-1");
        EXPECT_TRUE(notice->visible);
        game.clickTab(LightsTab);
        EXPECT_FALSE(notice->visible);
        game.clickTab(t.tab);
        EXPECT_FALSE(notice->visible);

        // What the panel took at the edges of every range, test play builds.
        game.pressAndTick(ALLEGRO_KEY_SPACE);
        ASSERT_EQ(game.editorTab, RunTab);
        const std::string body = module.bodyKey(module.keyAt(0));
        EXPECT_TRUE(t.round ? game.physics->findCircle(body) != nullptr : game.physics->findSquare(body) != nullptr);
    }
}

// A level whose moving bodies leave room for one and a half of the tab's first object: every
// way of adding moving width is refused past the bound with the notice, and goes again once
// room is made.
TEST(PropPanelRanges, MovingWidthPastTheBoundIsRefusedByEveryEditThatAddsIt)
{
    const float bound = QM::PhysicsLimits::maxMovingWidth;
    for (const TabCase& t : tabs) {
        SCOPED_TRACE(t.name);
        PropsTabRig game("prop-moving-width");
        game.openWithSecondBuiltIn(t.tab, box::setPrecreated, box::addStatic);
        PropModule& module = moduleOf(game, t);
        ASSERT_EQ(module.objectCount(), 1);
        const QM::Rect first = game.rectOf(0);
        const float b = t.round ? first.w : std::hypot(first.w, first.h);

        // The other tab's moving bodies of 4,000 px (boxes and discs count together), spread
        // along the level, and one more of the rest.
        PropModule& other = t.round ? static_cast<PropModule&>(*game.boxes) : static_cast<PropModule&>(*game.circles);
        const auto addOther = [&](float width, float x) {
            PropItem p;
            p.path = t.round ? "Editor/Boxes/Vokra/block1.png" : "Editor/Circles/Vokra/level1circle.png";
            p.isDynamic = true;
            // A square box's width is its diagonal.
            const float side = t.round ? width / std::sqrt(2.0f) : width;
            p.rect = QM::Rect(x, -20000.0f, side, side);
            p.density = 1.0f;
            p.friction = 0.5f;
            p.delay = -1.0f;
            ASSERT_TRUE(other.apply(t.round ? LevelItem(BoxItem{p}) : LevelItem(CircleItem{p})));
        };
        float x = 0.0f;
        while (module.levelMovingWidth() + 4000.0f < bound - 1.5f * b) {
            addOther(4000.0f, x);
            x += 5000.0f;
        }
        addOther(bound - 1.5f * b - module.levelMovingWidth(), x);
        ASSERT_NEAR(module.levelMovingWidth(), bound - 1.5f * b, 0.1f);

        const QM::TextLabel* notice = module.gui->getTextLabel("limit");
        const auto expectRefused = [&](const char* what, const std::function<void()>& edit) {
            SCOPED_TRACE(what);
            module.clearRefusal();
            ASSERT_FALSE(notice->visible);
            const float before = module.levelMovingWidth();
            edit();
            EXPECT_TRUE(notice->visible);
            EXPECT_EQ(notice->text, widthNotice);
            EXPECT_FLOAT_EQ(module.levelMovingWidth(), before);
        };

        // Made moving, the first one leaves half its width of room.
        game.click(box::isDynamic);
        EXPECT_TRUE(module.records[0].isDynamic);
        EXPECT_FALSE(notice->visible);

        expectRefused("ADD Dynamic", [&] { game.click(box::addDynamic); });
        EXPECT_EQ(module.objectCount(), 1);
        expectRefused("a Left Ctrl copy of a moving one", [&] {
            game.hold(ALLEGRO_KEY_LCTRL, true);
            game.click(300.0f, 300.0f);
            game.hold(ALLEGRO_KEY_LCTRL, false);
        });
        EXPECT_EQ(module.objectCount(), 1);

        // A static one goes in; made moving it is refused and stays static.
        game.click(box::addStatic);
        ASSERT_EQ(module.objectCount(), 2);
        EXPECT_FALSE(notice->visible);
        ASSERT_EQ(module.selected, 1);
        expectRefused("static to moving", [&] { game.click(box::isDynamic); });
        EXPECT_FALSE(module.records[1].isDynamic);
        EXPECT_EQ(game.caption("is_dynamic"), "S");

        // The moving one may not grow by a typed size, nor by the resize handle past the bound.
        module.selectIndex(0, false);
        module.refreshPanel();
        expectRefused("a typed size", [&] { game.typeInto(box::sizeX, "400"); });
        EXPECT_FLOAT_EQ(game.rectOf(0).w, first.w);
        EXPECT_EQ(game.text("size_x"), PanelNumber::format(first.w));
        module.clearRefusal();
        game.drag(t.corner, QM::Vec2(1400.0f, 1000.0f));
        const QM::Rect grown = game.rectOf(0);
        EXPECT_GT(grown.w, first.w);
        EXPECT_LE(module.levelMovingWidth(), bound);
        EXPECT_GT(module.levelMovingWidth(), bound - 0.5f) << "the drag stops at the bound, not short of it";
        EXPECT_TRUE(notice->visible);
        EXPECT_EQ(notice->text, widthNotice);
        EXPECT_EQ(game.text("size_x"), PanelNumber::format(grown.w));
        // Right at the bound, test play builds every moving body.
        game.pressAndTick(ALLEGRO_KEY_SPACE);
        ASSERT_EQ(game.editorTab, RunTab);
        const PropModule* const modules[] = {game.boxes, game.circles};
        for (const PropModule* m : modules) {
            for (int i = 0; i < m->objectCount(); ++i) {
                const std::string key = m->bodyKey(m->keyAt(i));
                const bool built = m->round ? game.physics->findCircle(key) != nullptr
                                            : game.physics->findSquare(key) != nullptr;
                EXPECT_TRUE(built) << key;
            }
        }
        game.pressAndTick(ALLEGRO_KEY_SPACE);
        ASSERT_EQ(game.editorTab, t.tab);

        // Room again: made smaller, the first one lets the second move; made static, the second
        // one lets ADD Dynamic go.
        game.typeInto(box::sizeX, "5");
        game.typeInto(box::sizeY, "5");
        EXPECT_FALSE(notice->visible) << "getting smaller is always taken";
        module.selectIndex(1, false);
        module.refreshPanel();
        game.click(box::isDynamic);
        EXPECT_TRUE(module.records[1].isDynamic);
        EXPECT_FALSE(notice->visible);
        expectRefused("ADD Dynamic with the room taken again", [&] { game.click(box::addDynamic); });
        game.click(box::isDynamic);
        EXPECT_FALSE(module.records[1].isDynamic) << "moving to static is always taken";
        EXPECT_FALSE(notice->visible);
        game.click(box::addDynamic);
        ASSERT_EQ(module.objectCount(), 3);
        EXPECT_TRUE(module.records[2].isDynamic);
        EXPECT_FALSE(notice->visible);
        EXPECT_LE(module.levelMovingWidth(), bound);
    }
}

// The player's capsule (100 x 300 px about the figure's centre) is a body play refuses beyond
// the world range too: the player panel takes only a centre that keeps it whole within, and one
// at the very edge is built in test play.
TEST(PlayerPanelRange, APositionThatPutsTheCapsuleBeyondTheWorldIsRefusedWithItsRange)
{
    PropsTabRig game("player-range");
    game.enterEditor();
    game.clickTab(PlayerTab);
    ASSERT_TRUE(game.player->panelVisible);
    const QM::TextLabel* notice = game.player->gui->getTextLabel("range_notice");
    EXPECT_FALSE(notice->visible);
    const PanelPoint x{testing_support::positionX.x, testing_support::positionX.y};
    const PanelPoint y{testing_support::positionY.x, testing_support::positionY.y};
    const auto shown = [&](const char* key) { return game.player->gui->getTextInputText(key); };

    struct Row {
        PanelPoint field;
        const char* key;
        const char* typed;
        bool taken;
    };
    // The capsule reaches 158.1 px (its half diagonal) from the centre.
    const Row rows[] = {
        {x, "position_x", "1500000", false}, {x, "position_x", "999843", false}, {x, "position_x", "999841", true},
        {y, "position_y", "-999843", false}, {y, "position_y", "-1000000", false}, {y, "position_y", "-999000", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.typed);
        const QM::Rect before = game.player->getRect();
        const std::string old = shown(row.key);
        game.typeInto(row.field, row.typed);
        if (row.taken) {
            EXPECT_FALSE(notice->visible);
            EXPECT_EQ(shown(row.key), PanelNumber::format(std::stof(row.typed)));
        } else {
            EXPECT_TRUE(notice->visible);
            EXPECT_EQ(notice->text, positionNotice);
            EXPECT_EQ(shown(row.key), old);
            EXPECT_EQ(game.player->getRect().x, before.x);
            EXPECT_EQ(game.player->getRect().y, before.y);
        }
    }
    game.typeInto(y, "-1000000");
    EXPECT_TRUE(notice->visible);
    game.clickTab(GateTab);
    EXPECT_FALSE(notice->visible);

    // Test play builds the capsule at the edge the panel took.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_EQ(game.editorTab, RunTab);
    EXPECT_NE(game.physics->findCapsule("player"), nullptr);
}

// A static object read from a file may hold any density and friction, since neither counts until
// it moves: made moving, it is refused with the range while either is one play would not build.
TEST(PropPanelRanges, AStaticObjectFromAFileIsMadeMovingOnlyWithMaterialPlayBuilds)
{
    for (const TabCase& t : tabs) {
        SCOPED_TRACE(t.name);
        PropsTabRig game("prop-static-material");
        game.openWithSecondBuiltIn(t.tab, box::setPrecreated, box::addStatic);
        PropModule& module = moduleOf(game, t);
        const QM::TextLabel* notice = module.gui->getTextLabel("limit");
        struct Row {
            float density, friction;
            std::string refusal;
        };
        const Row rows[] = {
            {5000000.0f, 0.5f, densityNotice},
            {1.0f, -1.0f, frictionNotice},
            {1.0f, 0.5f, ""},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.refusal);
            PropItem p;
            p.path = t.round ? "Editor/Circles/Vokra/level1circle.png" : "Editor/Boxes/Vokra/block1.png";
            p.isDynamic = false;
            p.rect = QM::Rect(400.0f, 300.0f, 100.0f, 100.0f);
            p.density = row.density;
            p.friction = row.friction;
            p.delay = -1.0f;
            ASSERT_TRUE(module.apply(t.round ? LevelItem(CircleItem{p}) : LevelItem(BoxItem{p})));
            const int index = module.objectCount() - 1;
            module.selectIndex(index, false);
            module.refreshPanel();
            module.clearRefusal();
            game.click(box::isDynamic);
            const bool moving = module.records[static_cast<std::size_t>(index)].isDynamic;
            if (row.refusal.empty()) {
                EXPECT_TRUE(moving);
                EXPECT_FALSE(notice->visible);
            } else {
                EXPECT_FALSE(moving);
                EXPECT_TRUE(notice->visible);
                EXPECT_EQ(notice->text, row.refusal);
            }
        }
    }
}
