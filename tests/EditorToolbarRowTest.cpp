#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "ActorsPlay.h"
#include "EditorFrameRig.h"
#include "EditorHarness.h"
#include "game/EditorToolbar.h"

// The toolbar shows the row of the open object tab with that tab lit, however the tab came to be
// open: test play returns to the tab chosen before it, while the row may have been swapped in
// between, or the tab shown before test play was another row's.
namespace {

using testing_support::EditorHarness;
using testing_support::onlyPanel;
using testing_support::panelsShown;
using testing_support::Picture;

// The top bar left of the side panel (design px 1520 x 120), as drawn: the row button, the tab
// buttons and the toggles.
std::vector<unsigned char> toolbarStrip(EditorHarness& game)
{
    const Picture p = testing_support::drawAndRead(game);
    const int w = p.width * 1520 / 1920;
    const int h = p.height * 120 / 1080;
    std::vector<unsigned char> strip;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Picture::Pixel px = p.at(x, y);
            strip.insert(strip.end(), {static_cast<unsigned char>(px.r), static_cast<unsigned char>(px.g),
                                       static_cast<unsigned char>(px.b)});
        }
    return strip;
}

// Lets the tab buttons' fades settle: 0.02 of alpha an update from 1.0 to 0.7 takes 15.
void settle(EditorHarness& game) { game.ticks(40); }

// The tab buttons shown, and the lit one among them.
struct TabButtons {
    std::vector<std::string> shown;
    std::string lit;
    bool operator==(const TabButtons& o) const { return shown == o.shown && lit == o.lit; }
};

std::ostream& operator<<(std::ostream& out, const TabButtons& b)
{
    out << "shown:";
    for (const std::string& key : b.shown)
        out << " " << key;
    return out << "; lit: " << b.lit;
}

TabButtons tabButtons(EditorHarness& game)
{
    TabButtons b;
    for (const char* key : toolbar::tabKeys)
        if (game.shown(key)) {
            b.shown.push_back(key);
            // Unlit buttons settle at 0.7.
            if (game.alpha(key) > 0.9f)
                b.lit += key;
        }
    return b;
}

// The row of tab, with tab lit and its panel open.
void expectRowOf(EditorHarness& game, int tab)
{
    TabButtons expected;
    const bool rowB = tab >= toolbar::rowASize;
    for (int t = 0; t < toolbar::tabCount; ++t)
        if ((t >= toolbar::rowASize) == rowB)
            expected.shown.push_back(toolbar::tabKeys[t]);
    expected.lit = toolbar::tabKeys[tab];
    EXPECT_EQ(game.toolbarRowB, rowB ? 1 : 0);
    EXPECT_EQ(tabButtons(game), expected);
    EXPECT_EQ(panelsShown(game), onlyPanel(tab));
}

TEST(EditorToolbar, TheOpenTabsRowShowsWithTheTabLitAfterTestPlay)
{
    struct Case {
        const char* name;
        int tab;
        // From the Import/Export tab the editor opens on to test play ended again, with `tab` open.
        std::function<void(EditorHarness&)> steps;
    };
    const auto endByLoss = [](EditorHarness& game) {
        // Nothing holds the player on an empty map: it falls past the fall edge.
        for (int i = 0; i < 600 && game.editorTab == RunTab; ++i)
            game.tick();
    };
    const std::vector<Case> cases = {
        {"row swapped in test play, Space", BoxesTab,
         [](EditorHarness& game) {
             game.clickChangeRow();
             game.clickTab(BoxesTab);
             game.pressAndTick(ALLEGRO_KEY_SPACE);
             game.clickChangeRow();
             game.pressAndTick(ALLEGRO_KEY_SPACE);
         }},
        {"row swapped before test play, Space", BoxesTab,
         [](EditorHarness& game) {
             game.clickChangeRow();
             game.clickTab(BoxesTab);
             game.clickChangeRow(); // row A's remembered tab shows; test play still returns to Boxes
             game.pressAndTick(ALLEGRO_KEY_SPACE);
             game.pressAndTick(ALLEGRO_KEY_SPACE);
         }},
        {"row swapped in test play, Escape", GateTab,
         [](EditorHarness& game) {
             game.clickTab(GateTab);
             game.pressAndTick(ALLEGRO_KEY_SPACE);
             game.clickChangeRow();
             game.pressAndTick(ALLEGRO_KEY_ESCAPE);
         }},
        {"row swapped in test play, Stop", CirclesTab,
         [](EditorHarness& game) {
             game.clickChangeRow();
             game.clickTab(CirclesTab);
             game.clickRun();
             game.clickChangeRow();
             game.clickRun();
         }},
        {"row swapped in test play, lost", LightsTab,
         [endByLoss](EditorHarness& game) {
             game.clickChangeRow();
             game.clickTab(LightsTab);
             game.pressAndTick(ALLEGRO_KEY_SPACE);
             game.clickChangeRow();
             endByLoss(game);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorHarness game("toolbar-row");
        game.enterEditor();
        c.steps(game);
        ASSERT_EQ(game.screen, Editor);
        ASSERT_EQ(game.editorTab, c.tab);
        settle(game);
        expectRowOf(game, c.tab);
        const std::vector<unsigned char> after = toolbarStrip(game);

        // The same tab chosen by its own button: the bar looks the same, pixel for pixel.
        game.clickTab(c.tab);
        settle(game);
        expectRowOf(game, c.tab);
        EXPECT_TRUE(toolbarStrip(game) == after) << "the top bar differs from the tab chosen by its button";
    }
}

} // namespace
