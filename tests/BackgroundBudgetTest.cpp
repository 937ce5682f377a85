#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "BackgroundPixels.h"
#include "LevelFileRig.h"
#include "LongLevel.h"

namespace {

using testing_support::backgroundAt;
using testing_support::ViewPixels;
using BackgroundBudget = testing_support::LevelFileRig;

const char* const red = "Editor/Backgrounds/red_holed.png";
const char* const glass = "Editor/Backgrounds/blue_glass.png";

void repeat(std::vector<BackgroundItem>& items, int count, const BackgroundItem& item)
{
    items.insert(items.end(), static_cast<std::size_t>(count), item);
}

} // namespace

// Piles in the view (world 0..1920 x 0..1080): red pictures with a hole (no cover) at the back,
// see-through blue ones over them. The frame must show exactly the images from firstDrawn on, in
// the editor and in a run alike.
TEST_F(BackgroundBudget, PastTheBudgetOnlyTheFrontImagesAreDrawn)
{
    testing_support::savePicture(red, al_map_rgb(200, 30, 30), true);
    testing_support::savePicture(glass, al_map_rgba(0, 0, 120, 120), false);
    const QM::Rect fullView(0.0f, 0.0f, 1920.0f, 1080.0f);
    // Its right half hangs out of the view.
    const QM::Rect halfIn(960.0f, 0.0f, 1920.0f, 1080.0f);
    const QM::Rect outOfView(4000.0f, 0.0f, 1920.0f, 1080.0f);
    struct Pile {
        const char* what;
        std::vector<BackgroundItem> items;
        int firstDrawn;
    };
    std::vector<Pile> piles(4);
    piles[0].what = "5 red under 9 blue, all filling the view: the front 7 only";
    repeat(piles[0].items, 5, backgroundAt(red, fullView, 0));
    repeat(piles[0].items, 9, backgroundAt(glass, fullView, 0));
    piles[0].firstDrawn = 7;
    piles[1].what = "a red under 12 blue half out of the view: only their half counts, all drawn";
    piles[1].items.push_back(backgroundAt(red, fullView, 0));
    repeat(piles[1].items, 12, backgroundAt(glass, halfIn, 0));
    piles[1].firstDrawn = 0;
    piles[2].what = "a red under 300 blue out of the view and 6 in it: the ones out of it cost nothing";
    piles[2].items.push_back(backgroundAt(red, fullView, 0));
    repeat(piles[2].items, 300, backgroundAt(glass, outOfView, 0));
    repeat(piles[2].items, 6, backgroundAt(glass, fullView, 0));
    piles[2].firstDrawn = 0;
    piles[3].what = "turned a quarter, a 1080 x 1920 image fills the view: the front 7 only";
    repeat(piles[3].items, 3, backgroundAt(red, fullView, 0));
    repeat(piles[3].items, 8, backgroundAt(glass, QM::Rect(420.0f, -420.0f, 1080.0f, 1920.0f), 1.5707964f));
    piles[3].firstDrawn = 4;

    ViewPixels view;
    ASSERT_TRUE(view.ready());
    for (const Pile& pile : piles) {
        SCOPED_TRACE(pile.what);
        level->clearMap();
        for (const BackgroundItem& item : pile.items)
            ASSERT_TRUE(backgrounds->apply(item));
        camera->x = 0.0f;
        camera->y = 0.0f;
        const auto drawnFrom = [&](int first) {
            return view.of([&] {
                for (int i = first; i < backgrounds->objectCount(); ++i)
                    backgrounds->sprites->draw(backgrounds->keyAt(i));
            });
        };
        const std::vector<std::uint32_t> front = drawnFrom(pile.firstDrawn);
        if (pile.firstDrawn > 0) {
            ASSERT_GT(ViewPixels::differing(front, drawnFrom(0)), 0u) << "the pile must show what is left out";
        }

        EXPECT_EQ(backgrounds->firstWithinBudget(false), pile.firstDrawn);
        EXPECT_EQ(ViewPixels::differing(view.of([&] { backgrounds->drawObjects(); }), front), 0u) << "editor";
        backgrounds->startRun();
        EXPECT_EQ(backgrounds->firstWithinBudget(true), pile.firstDrawn);
        EXPECT_EQ(ViewPixels::differing(view.of([&] { backgrounds->drawRun(); }), front), 0u) << "run";
        backgrounds->stopRun();
    }
}

// A level twenty times the largest shipped one never meets the budget: every image in the view is
// drawn all along it, in play and in the editor from its closest zoom to its farthest.
TEST_F(BackgroundBudget, ALongLevelNeverMeetsIt)
{
    for (const BackgroundItem& item : long_level::contents().backgrounds)
        ASSERT_TRUE(backgrounds->apply(item));
    ASSERT_EQ(backgrounds->objectCount(), 700);
    // The editor's zoom runs from 20 to 280 percent of the 1920 x 1080 px view; play shows 100.
    for (const bool inRun : {false, true}) {
        if (inRun)
            backgrounds->startRun();
        for (const float zoom : {0.2f, 1.0f, 2.8f}) {
            camera->viewWidth = 1920.0f * zoom;
            camera->viewHeight = 1080.0f * zoom;
            for (float x = -2000.0f; x < long_level::length + 2000.0f; x += camera->viewWidth * 0.5f)
                for (const float dy : {-900.0f, -400.0f, 0.0f}) {
                    camera->x = x;
                    camera->y = long_level::groundY(x) + dy - camera->viewHeight * 0.5f;
                    ASSERT_EQ(backgrounds->firstWithinBudget(inRun), 0)
                        << (inRun ? "run" : "editor") << " zoom " << zoom << " at " << x << ", " << camera->y;
                }
        }
    }
    backgrounds->stopRun();
}
