#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "SurfacesEditRig.h"
#include "level/ImportExport.h"
#include "level/Surfaces.h"

namespace {

using testing_support::Points;
using SurfacesDrawSaveTest = testing_support::SurfacesEditRig;

TEST_F(SurfacesDrawSaveTest, TheCurrentLineIsLitOnItsTabAndAHoveredEndSegmentIsRed)
{
    using RGB = std::array<int, 3>;
    const RGB black{0, 0, 0}, blue{0, 0, 255}, lightBlue{0, 204, 255}, green{0, 255, 0}, red{255, 0, 0};
    click(300, 200); // line 0: (250, 200) to (300, 200)
    clickButton("add");
    click(300, 400); // line 1: (250, 400) to (300, 400) to (600, 400)
    click(600, 400);

    clearWindow();
    surfaces->drawObjects(false, true);
    EXPECT_EQ(pixel(275, 200), blue);
    EXPECT_EQ(pixel(275, 400), lightBlue);
    EXPECT_EQ(pixel(450, 400), lightBlue);

    // On another tab the current line is plain blue like the others.
    clearWindow();
    surfaces->drawObjects(false, false);
    EXPECT_EQ(pixel(450, 400), blue);

    // The preview runs from the growing end to the mouse, over the view only.
    mouseAt(600, 600);
    clearWindow();
    surfaces->drawPreview();
    EXPECT_EQ(pixel(600, 500), green);
    EXPECT_EQ(pixel(275, 400), black);
    EditorView view;
    clearWindow();
    surfaces->drawOverlay(view, true);
    EXPECT_EQ(pixel(600, 500), green);
    EXPECT_EQ(pixel(275, 400), lightBlue);
    view.overPanel = true;
    clearWindow();
    surfaces->drawOverlay(view, true);
    EXPECT_EQ(pixel(600, 500), black);
    EXPECT_EQ(pixel(275, 400), lightBlue);

    // "Remove last" hovered, the mouse over the panel: the segment it would take is red.
    const QM::Rect& r = *surfaces->gui->sprites.getRect("last");
    mouseAt(static_cast<int>((r.x + r.w / 2.0f) * static_cast<float>(display->windowWidth) / 1920.0f),
            static_cast<int>((r.y + r.h / 2.0f) * static_cast<float>(display->windowHeight) / 1080.0f));
    update();
    clearWindow();
    surfaces->drawObjects(true, true);
    EXPECT_EQ(pixel(450, 400), red);
    EXPECT_EQ(pixel(275, 400), lightBlue);
}

TEST_F(SurfacesDrawSaveTest, DrawnLinesAreSavedAndReadBackTheSame)
{
    level = std::make_unique<ImportExport>(services, std::vector<LevelModule*>{surfaces.get()});
    click(300, 400);
    click(500, 450);
    key(ALLEGRO_KEY_R);
    click(100, 500);
    clickButton("add");
    clickButton("add");
    click(900, 600); // line 2; line 1 never drawn
    click(1000, 650);
    const Points first = line(0), second = line(2);
    ASSERT_TRUE(level->save("lines.txt"));

    level->clearMap();
    EXPECT_TRUE(level->isMapEmpty());
    level->load("lines.txt");
    // Read back in file order from number 0: the gap closes.
    EXPECT_EQ(line(0), first);
    EXPECT_EQ(line(1), second);
    EXPECT_EQ(line(2), Points{});
    EXPECT_EQ(surfaces->count, 2);
    EXPECT_EQ(surfaces->current, 0);
    // A click after loading extends line 0 at its last point.
    click(50, 150);
    EXPECT_EQ(line(0).back(), (std::array<float, 2>{50, 150}));
}

} // namespace
