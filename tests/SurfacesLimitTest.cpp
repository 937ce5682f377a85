#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/TextLabel.h"
#include "CapturedLog.h"
#include "SurfacesEditRig.h"
#include "level/Surfaces.h"

namespace {

using SurfacesLimitTest = testing_support::SurfacesEditRig;
using testing_support::Points;
using RGB = std::array<int, 3>;
const RGB green{0, 255, 0}, red{255, 0, 0};

// The tab's notice above the panel: its text while it shows, else empty.
std::string notice(const Surfaces& surfaces)
{
    const QM::TextLabel* label = surfaces.gui->getTextLabel("ground_limit");
    return label->visible ? label->text : std::string();
}

const std::string spotFull = "At most " + std::to_string(QM::GroundGrid::maxPerCell) + " ground segments in one " +
                             std::to_string(static_cast<int>(QM::GroundGrid::cellSize)) +
                             " px square: remove points here or draw the line elsewhere";
const std::string pastTotal = "No more ground: " + std::to_string(QM::PhysicsLimits::maxGroundPoints) +
                              " points in a level; remove points or lines to draw more";
const std::string tooClose = "Too close to the line's end: 0.5 px at least";
const std::string beyondRange = "Beyond the world range: +-1000000 px";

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
    EXPECT_EQ(notice(*surfaces), pastTotal);
    physics->destroySurface("far0");
    click(300, 300);
    EXPECT_EQ(line(0).size(), 2u);
    EXPECT_EQ(notice(*surfaces), "");
}

// Every kind of refused click: the line stays as it was, the notice above the panel says why with
// the bound, the preview of that click is red, and the next click that adds a point hides the
// notice again.
TEST_F(SurfacesLimitTest, EachRefusedClickSaysWhyAndTheNextTakenPointHidesIt)
{
    // The texts carry the bounds' values; they are read here as a level maker reads them.
    ASSERT_EQ(QM::PhysicsLimits::minSegmentLength, 0.5f);
    ASSERT_EQ(QM::PhysicsLimits::worldRange, 1000000.0f);
    const float range = QM::PhysicsLimits::worldRange;
    struct Row {
        const char* name;
        std::function<void()> setUp;
        int refusedX, refusedY;
        const std::string& text;
        // A window point on the refused click's preview, when the preview has length to show.
        std::optional<std::array<int, 2>> previewAt;
        std::function<void()> makeRoom;
        int takenX, takenY;
    };
    const auto nothing = [] {};
    const std::vector<Row> rows = {
        {"per-spot bound",
         [this] {
             // maxPerCell segments zigzagging inside the cell from (0, 0) to (512, 512).
             std::vector<QM::Vec2> pile;
             for (int i = 0; i <= QM::GroundGrid::maxPerCell; ++i)
                 pile.emplace_back(i % 2 ? 400.0f : 100.0f,
                                   150.0f + 300.0f * static_cast<float>(i) / QM::GroundGrid::maxPerCell);
             ASSERT_NE(physics->buildSurface(pile, "pile"), nullptr);
         },
         300, 300, spotFull, std::array<int, 2>{275, 300}, nothing, 800, 300},
        {"total",
         [this] {
             for (int i = 0; physics->groundPointCount() < QM::PhysicsLimits::maxGroundPoints; ++i) {
                 const float x = 10000.0f + static_cast<float>(i % 1000) * 600.0f;
                 const float y = static_cast<float>(i / 1000) * 600.0f;
                 ASSERT_NE(physics->buildSurface({QM::Vec2(x, y), QM::Vec2(x + 100, y)}, "far" + std::to_string(i)),
                           nullptr);
             }
         },
         300, 300, pastTotal, std::array<int, 2>{275, 300}, [this] { physics->destroySurface("far0"); }, 300, 300},
        {"too close",
         [this] { ASSERT_NE(physics->buildSurface({QM::Vec2(200, 300), QM::Vec2(300, 300)}, "0"), nullptr); }, 300,
         300, tooClose, std::nullopt, nothing, 400, 300},
        {"beyond the world range",
         [this, range] {
             // The view's left edge 600 px inside the range; the line ends 300 px inside it.
             camera->x = range - 600.0f;
             ASSERT_NE(physics->buildSurface({QM::Vec2(range - 400.0f, 300), QM::Vec2(range - 300.0f, 300)}, "0"),
                       nullptr);
         },
         700, 300, beyondRange, std::array<int, 2>{500, 300}, nothing, 500, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        surfaces->clear();
        camera->x = 0.0f;
        row.setUp();
        const Points before = line(0);
        const std::string log = testing_support::capturedLog([&] { click(row.refusedX, row.refusedY); });
        EXPECT_EQ(line(0), before);
        EXPECT_EQ(notice(*surfaces), row.text);
        EXPECT_TRUE(surfaces->gui->getTextLabel("ground_limit")->visible);
        // The physics world still says in its ERROR line why it left a point beyond the range out.
        EXPECT_EQ(log.find("beyond the world range") != std::string::npos, row.text == beyondRange) << log;
        if (row.previewAt) {
            clearWindow();
            surfaces->drawPreview();
            EXPECT_EQ(pixel((*row.previewAt)[0], (*row.previewAt)[1]), red);
        }

        row.makeRoom();
        click(row.takenX, row.takenY);
        EXPECT_EQ(line(0).size(), before.empty() ? 2u : before.size() + 1);
        EXPECT_EQ(notice(*surfaces), "");
        EXPECT_FALSE(surfaces->gui->getTextLabel("ground_limit")->visible);
    }
}

// A level maker traces a bumpy stretch with a point every 5 px, back and forth over one spot that
// a second line crosses 370 px below: every point goes in until the spot holds maxPerCell
// segments, then a click is refused with the notice, also far from the spot, since the line's end
// sits in it. Taking a point off or drawing a new line elsewhere goes on, as the notice says.
TEST_F(SurfacesLimitTest, TracingFineGroundGoesOnUntilTheSpotIsFullThenSaysWhatToDo)
{
    // Line 1: four segments 370 px below the traced stretch, inside the same 512 px cell.
    clickButton("add");
    for (const auto& p : std::vector<std::array<int, 2>>{{100, 470}, {200, 475}, {300, 470}, {400, 475}})
        click(p[0], p[1]);
    ASSERT_EQ(line(1).size(), 5u);
    clickButton("left");
    ASSERT_EQ(surfaces->current, 0);

    // Rows 20 px apart within x 20 to 490 px, alternately left to right and back, with 3 px bumps:
    // some 1,700 segments in cell (0, 0), far more than any bound of one spot.
    std::vector<std::array<int, 2>> trace;
    for (int r = 0; r < 18; ++r)
        for (int k = 0; k <= 94; ++k) {
            const int x = r % 2 ? 490 - 5 * k : 20 + 5 * k;
            if (r == 0 && k < 10) // the first click starts the line 50 px left of itself
                continue;
            trace.push_back({x, 100 + 20 * r + (k % 2) * 3});
        }
    std::size_t taken = 0;
    bool refused = false;
    for (const auto& p : trace) {
        click(p[0], p[1]);
        refused = line(0).size() != taken + 2; // taken segments before, one more now
        if (refused)
            break;
        taken = line(0).size() - 1;
        ASSERT_EQ(notice(*surfaces), "") << "after " << taken << " segments";
    }
    ASSERT_TRUE(refused) << "the trace ran out before the spot filled";
    EXPECT_EQ(taken, static_cast<std::size_t>(QM::GroundGrid::maxPerCell - 4));
    EXPECT_EQ(notice(*surfaces), spotFull);

    // Far from the spot: the new segment would still start in it.
    const Points full = line(0);
    click(900, 300);
    EXPECT_EQ(line(0), full);
    EXPECT_EQ(notice(*surfaces), spotFull);

    // "Draw the line elsewhere": a new line outside the spot is taken.
    clickButton("add");
    click(900, 400);
    EXPECT_EQ(line(2).size(), 2u);
    EXPECT_EQ(notice(*surfaces), "");

    // "Remove points here": back on line 0, one point off its end makes room for one more.
    clickButton("left");
    clickButton("left");
    ASSERT_EQ(surfaces->current, 0);
    click(900, 300);
    EXPECT_EQ(notice(*surfaces), spotFull);
    clickButton("last");
    click(900, 300);
    EXPECT_EQ(line(0).size(), full.size());
    EXPECT_EQ(line(0).back(), (std::array<float, 2>{900, 300}));
    EXPECT_EQ(notice(*surfaces), "");
}

// Every notice of the tab wraps whole inside its label at the label's own size: the label is
// too high to shrink its text onto one line, and the last wrapped line stays above its foot (the
// label starts its text half a line above its middle).
TEST_F(SurfacesLimitTest, EveryNoticeFitsItsLabelWholeAtItsOwnSize)
{
    using R = Surfaces::Refusal;
    const QM::TextLabel* label = surfaces->gui->getTextLabel("ground_limit");
    const QM::Rect box = *surfaces->gui->bitmaps.get("ground_limit_tl")->destination;
    ALLEGRO_FONT* font = fonts->get(label->fontKey, label->sizeIndex);
    const float line = static_cast<float>(al_get_font_line_height(font));
    EXPECT_GE(box.h, 2.0f * line);
    for (const R refusal : {R::beyondRange, R::tooClose, R::pastTotal, R::spotFull}) {
        const std::string text = Surfaces::noticeOf(refusal);
        int lines = 0;
        al_do_multiline_text(
            font, box.w, text.c_str(),
            [](int, const char*, int, void* count) {
                ++*static_cast<int*>(count);
                return true;
            },
            &lines);
        EXPECT_GE(lines, 1) << text;
        EXPECT_LE(box.h * 0.5f - line * 0.5f + static_cast<float>(lines) * line, box.h) << text;
    }
}
