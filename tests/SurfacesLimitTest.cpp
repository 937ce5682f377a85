#include <gtest/gtest.h>

#include <array>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/GUISystem.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/TextLabel.h"
#include "SurfacesEditRig.h"
#include "level/Surfaces.h"

namespace {

using SurfacesLimitTest = testing_support::SurfacesEditRig;
using RGB = std::array<int, 3>;
const RGB green{0, 255, 0}, red{255, 0, 0};

// The tab's notice above the panel: its text while it shows, else empty.
std::string notice(const Surfaces& surfaces)
{
    const QM::TextLabel* label = surfaces.gui->getTextLabel("ground_limit");
    return label->visible ? label->text : std::string();
}

const std::string spotFull = "No more ground here: " + std::to_string(QM::GroundGrid::maxPerCell) + " at most";

} // namespace

// Clicking back and forth over one spot: the click past the spot's limit adds nothing and the tab
// says why, the preview turns red there, the other end obeys the same bound, and a segment taken
// off makes room again and the notice goes.
TEST_F(SurfacesLimitTest, GroundPiledInOneSpotIsRefusedOnScreenAtBothEnds)
{
    EXPECT_EQ(notice(*surfaces), "");
    std::size_t segments = 0;
    int clicks = 0;
    for (; clicks < 200; ++clicks) {
        click(clicks % 2 ? 120 : 420, 300 + (clicks % 3) * 30);
        const std::size_t now = line(0).size() - 1;
        if (clicks > 0 && now == segments)
            break;
        segments = now;
    }
    EXPECT_EQ(segments, static_cast<std::size_t>(QM::GroundGrid::maxPerCell));
    EXPECT_EQ(notice(*surfaces), spotFull);

    // The preview from the growing end into the full spot promises nothing: red, not green.
    mouseAt(300, 600);
    clearWindow();
    surfaces->drawPreview();
    const QM::Vec2 end(line(0).back()[0], line(0).back()[1]);
    const int midX = static_cast<int>((end.x + 300.0f) / 2.0f), midY = static_cast<int>((end.y + 600.0f) / 2.0f);
    EXPECT_EQ(pixel(midX, midY), red);
    // Out of the spot (the line's end is in it, so a new line elsewhere) the preview is green.
    clickButton("add");
    mouseAt(900, 600);
    clearWindow();
    surfaces->drawPreview();
    EXPECT_EQ(pixel(870, 600), green);
    clickButton("left");

    // R: the first point grows, and the same bound holds there.
    key(ALLEGRO_KEY_R);
    const std::size_t points = line(0).size();
    click(300, 500);
    EXPECT_EQ(line(0).size(), points);
    EXPECT_EQ(notice(*surfaces), spotFull);

    // Hidden with the panel and back with it while the refusal stands.
    surfaces->hidePanel();
    EXPECT_EQ(notice(*surfaces), "");
    surfaces->showPanel();
    EXPECT_EQ(notice(*surfaces), spotFull);

    clickButton("first");
    EXPECT_EQ(line(0).size(), points - 1);
    click(300, 500);
    EXPECT_EQ(line(0).size(), points);
    EXPECT_EQ(notice(*surfaces), "");
}

// A level at its total of ground points: a new line is refused with the total's notice.
TEST_F(SurfacesLimitTest, ALevelAtItsTotalRefusesANewLineOnScreen)
{
    // Short lines spread far from the view, so no spot fills.
    for (int i = 0; physics->groundPointCount() < QM::PhysicsLimits::maxGroundPoints; ++i) {
        const float x = 10000.0f + static_cast<float>(i % 1000) * 600.0f, y = static_cast<float>(i / 1000) * 600.0f;
        ASSERT_NE(physics->buildSurface({QM::Vec2(x, y), QM::Vec2(x + 100, y)}, "far" + std::to_string(i)), nullptr);
    }
    click(300, 300);
    EXPECT_TRUE(line(0).empty());
    EXPECT_EQ(notice(*surfaces), "No more ground: " + std::to_string(QM::PhysicsLimits::maxGroundPoints) + " points");
    physics->destroySurface("far0");
    click(300, 300);
    EXPECT_EQ(line(0).size(), 2u);
    EXPECT_EQ(notice(*surfaces), "");
}
