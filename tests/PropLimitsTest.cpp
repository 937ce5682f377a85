#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "BackgroundPixels.h"
#include "CapturedLog.h"
#include "LevelFileRig.h"
#include "PropsTabRig.h"
#include "level/LevelLimits.h"

namespace {

using testing_support::PanelPoint;
using testing_support::PropsTabRig;
namespace box = testing_support::propPanel;
namespace bg = testing_support::backgroundPanel;

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

PropItem prop(const std::string& path)
{
    PropItem p;
    p.path = path;
    p.rect = QM::Rect(0.0f, 0.0f, 40.0f, 40.0f);
    p.density = 1.0f;
    p.friction = 0.5f;
    p.delay = -1.0f;
    return p;
}

// One kind of object: how many a level holds, how a level file's line and an object of its module
// look, and the module.
struct Kind {
    const char* name;
    int most;
    int extra;
    std::string (*line)(int i);
    const char* leftOut;
    // The error line's words.
    const char* error;
};

const Kind fileKinds[] = {
    {"boxes", LevelLimits::maxBoxes, 44,
     [](int i) { return "B Editor/Boxes/test_crate.png 1 " + std::to_string(i) + " 0 40 40 0 1 0.5 0 -1\n"; },
     "44 boxes", "more boxes than the"},
    {"discs", LevelLimits::maxCircles, 1,
     [](int i) { return "C Editor/Circles/test_ball.png 0 " + std::to_string(i) + " 0 40 40 0 1 0.5 0 -1\n"; },
     "1 disc", "more discs than the"},
    {"backgrounds", LevelLimits::maxBackgrounds, 10,
     [](int i) { return "BG Editor/Backgrounds/test_sky.png " + std::to_string(i) + " 0 32 16 0\n"; },
     "10 backgrounds", "more backgrounds than the"},
};

using PropLimitsFile = testing_support::LevelFileRig;

TEST_F(PropLimitsFile, ObjectsPastTheBoundAreLeftOutCountedAndNamedOnceTheReadGoesOn)
{
    const std::function<ImageObjects&(int)> moduleOf = [this](int k) -> ImageObjects& {
        return k == 0 ? static_cast<ImageObjects&>(*boxes) : k == 1 ? *circles : static_cast<ImageObjects&>(*backgrounds);
    };
    // Every kind past its bound in one file, interleaved so that reading goes on past each first
    // refusal; the gate comes last.
    std::string file;
    for (int i = 0; i < LevelLimits::maxBackgrounds + 10; ++i)
        for (const Kind& kind : fileKinds)
            if (i < kind.most + kind.extra)
                file += kind.line(i);
    file += "G 7 8\n";

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first read" : "read again after a clear: the counts start afresh");
        const std::string log = testing_support::capturedLog([&] { loadText(file); });
        EXPECT_EQ(level->loadInfo, "Loaded");
        EXPECT_EQ(gate->getCentre(), QM::Vec2(7, 8));
        for (int k = 0; k < 3; ++k) {
            const Kind& kind = fileKinds[k];
            SCOPED_TRACE(kind.name);
            ImageObjects& module = moduleOf(k);
            EXPECT_EQ(module.objectCount(), kind.most);
            // Kept are the first ones of the file.
            EXPECT_FLOAT_EQ(module.sprites->getRect(module.keyAt(kind.most - 1))->x, static_cast<float>(kind.most - 1));
            EXPECT_EQ(module.leftOut(), kind.leftOut);
            EXPECT_NE(level->leftOutNotice.find(kind.leftOut), std::string::npos) << level->leftOutNotice;
            EXPECT_EQ(occurrences(log, kind.error), 1) << "one ERROR line per kind and load";
        }
    }
    level->clearMap();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(moduleOf(k).leftOut(), "") << fileKinds[k].name;

    // At the bound exactly nothing is left out.
    std::string full;
    for (int i = 0; i < LevelLimits::maxBoxes; ++i)
        full += fileKinds[0].line(i);
    const std::string log = testing_support::capturedLog([&] { loadText(full); });
    EXPECT_EQ(boxes->objectCount(), LevelLimits::maxBoxes);
    EXPECT_EQ(boxes->leftOut(), "");
    EXPECT_EQ(level->leftOutNotice, "");
    EXPECT_EQ(occurrences(log, "ERROR"), 0) << log;
}

// A tab of the editor full to its bound: how it adds and what it reads.
struct Tab {
    int tab;
    PanelPoint setPrecreated;
    PanelPoint add;
    PanelPoint remove;
    std::string notice;
    int most;
    LevelItem (*item)(const std::string& path);
};

const Tab editorTabs[] = {
    {BoxesTab, box::setPrecreated, box::addStatic, box::remove,
     "No more boxes: " + std::to_string(LevelLimits::maxBoxes) + " is the most", LevelLimits::maxBoxes,
     [](const std::string& path) -> LevelItem { return BoxItem{prop(path)}; }},
    {CirclesTab, box::setPrecreated, box::addDynamic, box::remove,
     "No more circles: " + std::to_string(LevelLimits::maxCircles) + " is the most", LevelLimits::maxCircles,
     [](const std::string& path) -> LevelItem { return CircleItem{prop(path)}; }},
    {BackgroundsTab, bg::setPrecreated, bg::add, bg::remove,
     "No more backgrounds: " + std::to_string(LevelLimits::maxBackgrounds) + " is the most",
     LevelLimits::maxBackgrounds, [](const std::string& path) -> LevelItem {
         BackgroundItem b;
         b.path = path;
         b.rect = QM::Rect(0.0f, 0.0f, 40.0f, 40.0f);
         return b;
     }},
};

TEST(PropLimitsTabs, AFullTabRefusesEveryAddAndSaysSoUntilThereIsRoom)
{
    for (const Tab& t : editorTabs) {
        SCOPED_TRACE(t.notice);
        PropsTabRig game("prop-limits");
        game.openWithSecondBuiltIn(t.tab, t.setPrecreated, t.add);
        ImageObjects& tab = game.tab();
        ASSERT_EQ(tab.objectCount(), 1);
        const std::string path = tab.sprites->getPath(tab.keyAt(0));
        while (tab.objectCount() < t.most)
            tab.apply(t.item(path));
        tab.refreshPanel();
        const QM::TextLabel* notice = tab.gui->getTextLabel("limit");
        EXPECT_FALSE(notice->visible) << "full, but nothing refused yet";

        // The add button: nothing added, the notice shows with its text, the selection stays.
        game.click(t.add);
        EXPECT_EQ(tab.objectCount(), t.most);
        EXPECT_TRUE(notice->visible);
        EXPECT_EQ(notice->text, t.notice);
        EXPECT_EQ(tab.selected, 0);
        game.frame();

        // With room again it goes; one add fills the room without a word.
        game.click(t.remove);
        EXPECT_EQ(tab.objectCount(), t.most - 1);
        EXPECT_FALSE(notice->visible);
        game.click(t.add);
        EXPECT_EQ(tab.objectCount(), t.most);
        EXPECT_FALSE(notice->visible);

        // A copy with Left Ctrl is refused the same way.
        tab.selectIndex(0, false);
        game.hold(ALLEGRO_KEY_LCTRL, true);
        game.click(300.0f, 300.0f);
        game.hold(ALLEGRO_KEY_LCTRL, false);
        EXPECT_EQ(tab.objectCount(), t.most);
        EXPECT_TRUE(notice->visible);

        // Not shown on another tab, nor back on this one once a clear made room.
        game.clickTab(LightsTab);
        EXPECT_FALSE(notice->visible);
        game.clickTab(t.tab);
        EXPECT_TRUE(notice->visible) << "still full and refused";
        tab.clear();
        tab.refreshPanel();
        EXPECT_FALSE(notice->visible);
    }
}

using BackgroundCovers = testing_support::LevelFileRig;

} // namespace

// The view (world 0..1920 x 0..1080, the camera at its start) as a run draws the backgrounds, as
// the editor draws them, and as drawing every one of them in order gives: the same pixels in every
// scene.
TEST_F(BackgroundCovers, ARunDrawsTheSamePixelsAsDrawingEveryBackground)
{
    using testing_support::backgroundAt;
    using testing_support::savePicture;
    savePicture("Editor/Backgrounds/opaque.png", al_map_rgb(40, 160, 90), false);
    savePicture("Editor/Backgrounds/holed.png", al_map_rgb(200, 30, 30), true);
    savePicture("Editor/Backgrounds/glass.png", al_map_rgba(0, 0, 120, 120), false);
    const char* const opaque = "Editor/Backgrounds/opaque.png";
    const char* const holed = "Editor/Backgrounds/holed.png";
    const char* const glass = "Editor/Backgrounds/glass.png";
    const QM::Rect view(0.0f, 0.0f, 1920.0f, 1080.0f);
    const QM::Rect beyondView(-10.0f, -10.0f, 1940.0f, 1100.0f);
    struct Scene {
        const char* what;
        std::vector<BackgroundItem> items;
        // Faded as the editor leaves them: the run starts with its fade-in still to go.
        bool faded;
    };
    const Scene scenes[] = {
        {"a later opaque image over the whole view",
         {backgroundAt(glass, QM::Rect(100, 100, 300, 300), 0), backgroundAt(opaque, beyondView, 0),
          backgroundAt(glass, QM::Rect(500, 500, 200, 200), 0.3f)},
         false},
        {"an image with one transparent pixel hides nothing",
         {backgroundAt(glass, QM::Rect(900, 500, 200, 200), 0), backgroundAt(holed, beyondView, 0)}, false},
        {"a turned image hides nothing",
         {backgroundAt(glass, QM::Rect(802, 402, 40, 40), 0), backgroundAt(opaque, QM::Rect(800, 400, 300, 300), 0.2f)},
         false},
        {"a cover still fading in hides nothing",
         {backgroundAt(glass, QM::Rect(900, 500, 100, 100), 0), backgroundAt(opaque, beyondView, 0)}, true},
        {"held whole, the same corners, sticking out by half a pixel, turned inside",
         {backgroundAt(glass, QM::Rect(300, 300, 100, 100), 0), backgroundAt(glass, QM::Rect(200, 200, 400, 400), 0),
          backgroundAt(glass, QM::Rect(199.5f, 300, 100, 100), 0), backgroundAt(glass, QM::Rect(400, 400, 100, 100), 0.7f),
          backgroundAt(opaque, QM::Rect(200, 200, 400, 400), 0)},
         false},
    };
    testing_support::ViewPixels view1920;
    ASSERT_TRUE(view1920.ready());
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        level->clearMap();
        for (const BackgroundItem& item : scene.items)
            ASSERT_TRUE(backgrounds->apply(item));
        for (int i = 0; i < backgrounds->objectCount(); ++i)
            if (scene.faded)
                backgrounds->sprites->get(backgrounds->keyAt(i))->alpha = 0.4f;
        backgrounds->startRun();
        camera->x = view.x;
        camera->y = view.y;
        const std::vector<std::uint32_t> all = view1920.of([&] {
            for (const std::string& key : backgrounds->keys)
                backgrounds->sprites->draw(key);
        });
        EXPECT_EQ(testing_support::ViewPixels::differing(view1920.of([&] { backgrounds->drawRun(); }), all), 0u);
        backgrounds->stopRun();
        EXPECT_EQ(testing_support::ViewPixels::differing(view1920.of([&] { backgrounds->drawObjects(); }), all), 0u);
    }
}
