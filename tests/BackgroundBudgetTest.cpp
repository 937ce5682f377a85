#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
// see-through blue ones over them. The frame must show exactly the images from firstDrawn on (the
// ones before it all lie in the view), in the editor and in a run alike.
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
    piles[0].what = "5 red under 14 blue, all filling the view: the front 11 only";
    repeat(piles[0].items, 5, backgroundAt(red, fullView, 0));
    repeat(piles[0].items, 14, backgroundAt(glass, fullView, 0));
    piles[0].firstDrawn = 8;
    piles[1].what = "a red under 20 blue half out of the view: only their half counts, all drawn";
    piles[1].items.push_back(backgroundAt(red, fullView, 0));
    repeat(piles[1].items, 20, backgroundAt(glass, halfIn, 0));
    piles[1].firstDrawn = 0;
    piles[2].what = "a red under 300 blue out of the view and 10 in it: the ones out of it cost nothing";
    piles[2].items.push_back(backgroundAt(red, fullView, 0));
    repeat(piles[2].items, 300, backgroundAt(glass, outOfView, 0));
    repeat(piles[2].items, 10, backgroundAt(glass, fullView, 0));
    piles[2].firstDrawn = 0;
    piles[3].what = "turned a quarter, a 1080 x 1920 image fills the view: the front 11 only";
    repeat(piles[3].items, 3, backgroundAt(red, fullView, 0));
    repeat(piles[3].items, 12, backgroundAt(glass, QM::Rect(420.0f, -420.0f, 1080.0f, 1920.0f), 1.5707964f));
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

        EXPECT_EQ(backgrounds->leftOutByBudget(false), pile.firstDrawn);
        EXPECT_EQ(ViewPixels::differing(view.of([&] { backgrounds->drawObjects(); }), front), 0u) << "editor";
        backgrounds->startRun();
        EXPECT_EQ(backgrounds->leftOutByBudget(true), pile.firstDrawn);
        EXPECT_EQ(ViewPixels::differing(view.of([&] { backgrounds->drawRun(); }), front), 0u) << "run";
        backgrounds->stopRun();
    }
}

// Real levels never meet the budget: the long one (twenty times the largest shipped one) and every
// shipped level, with the view stepped by half its size over all their backgrounds, in play and in
// the editor from its closest zoom to its farthest.
TEST_F(BackgroundBudget, RealLevelsNeverMeetIt)
{
    std::vector<std::string> levels{"long level"};
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Resources/LevelPacks"))
        if (entry.path().parent_path().filename() != "LevelPacks")
            levels.push_back(entry.path().string());
    ASSERT_GE(levels.size(), 16u);
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        level->clearMap();
        if (name == "long level") {
            for (const BackgroundItem& item : long_level::contents().backgrounds)
                ASSERT_TRUE(backgrounds->apply(item));
        } else {
            level->load(name);
        }
        ASSERT_GT(backgrounds->objectCount(), 0);
        QM::Rect all = *backgrounds->sprites->getRect(backgrounds->keyAt(0));
        float right = all.x + all.w, bottom = all.y + all.h;
        for (int i = 1; i < backgrounds->objectCount(); ++i) {
            const QM::Rect& r = *backgrounds->sprites->getRect(backgrounds->keyAt(i));
            all.x = std::min(all.x, r.x);
            all.y = std::min(all.y, r.y);
            right = std::max(right, r.x + r.w);
            bottom = std::max(bottom, r.y + r.h);
        }
        // The editor's zoom runs from 20 to 280 percent of the 1920 x 1080 px view; play shows 100.
        for (const bool inRun : {false, true}) {
            if (inRun)
                backgrounds->startRun();
            for (const float zoom : {0.2f, 1.0f, 2.8f}) {
                camera->viewWidth = 1920.0f * zoom;
                camera->viewHeight = 1080.0f * zoom;
                for (float x = all.x - camera->viewWidth; x < right; x += camera->viewWidth * 0.5f)
                    for (float y = all.y - camera->viewHeight; y < bottom; y += camera->viewHeight * 0.5f) {
                        camera->x = x;
                        camera->y = y;
                        ASSERT_EQ(backgrounds->leftOutByBudget(inRun), 0)
                            << (inRun ? "run" : "editor") << " zoom " << zoom << " at " << x << ", " << y;
                    }
            }
            backgrounds->stopRun();
        }
    }
}
