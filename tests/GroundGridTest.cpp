#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMALengine/GroundGrid.h"

using QM::GroundGrid;
using QM::Vec2;

namespace {

constexpr float c = GroundGrid::cellSize;

// Middles of cells by column and row.
Vec2 cell(int column, int row) { return Vec2((static_cast<float>(column) + 0.5f) * c, (static_cast<float>(row) + 0.5f) * c); }

} // namespace

// Which cells a segment counts in: those it passes through, the two beside a corner it crosses
// exactly, and no others; removing it leaves every count as before.
TEST(GroundGrid, ASegmentCountsInEveryCellItCrossesAndOnlyThere)
{
    struct Case {
        const char* what;
        Vec2 p, q;
        std::vector<Vec2> counted;
        std::vector<Vec2> notCounted;
    };
    const std::vector<Case> cases = {
        {"inside one cell", Vec2(10, 10), Vec2(500, 400), {cell(0, 0)}, {cell(1, 0), cell(0, 1), cell(-1, 0)}},
        {"across three cells to the left", Vec2(500, 10), Vec2(-600, 20), {cell(0, 0), cell(-1, 0), cell(-2, 0)},
         {cell(1, 0), cell(-3, 0), cell(-1, 1)}},
        // It reaches y 512 at x 606, in the second column.
        {"a shallow slope over a row border", Vec2(10, 500), Vec2(1500, 530),
         {cell(0, 0), cell(1, 0), cell(1, 1), cell(2, 1)}, {cell(0, 1), cell(2, 0)}},
        {"exactly through a corner", Vec2(c - 100, c - 100), Vec2(c + 100, c + 100),
         {cell(0, 0), cell(1, 1), cell(1, 0), cell(0, 1)}, {cell(2, 2)}},
        {"straight down across the origin", Vec2(-3, -1200), Vec2(-3, 700), {cell(-1, -3), cell(-1, -1), cell(-1, 1)},
         {cell(0, 0), cell(-1, 2)}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        GroundGrid grid;
        grid.add(t.p, t.q);
        for (const Vec2& at : t.counted)
            EXPECT_EQ(grid.countAt(at), 1) << at.x << ", " << at.y;
        for (const Vec2& at : t.notCounted)
            EXPECT_EQ(grid.countAt(at), 0) << at.x << ", " << at.y;
        grid.remove(t.p, t.q);
        EXPECT_EQ(grid.cellEntries(), 0u);
        for (const Vec2& at : t.counted)
            EXPECT_EQ(grid.countAt(at), 0);
    }
}

// A cell takes maxPerCell segments and refuses the next, whichever way it comes into the cell;
// other cells still take theirs, and a removed segment makes room again.
TEST(GroundGrid, ACellTakesItsLimitAndNoMore)
{
    GroundGrid grid;
    for (int i = 0; i < GroundGrid::maxPerCell; ++i) {
        const Vec2 p(10.0f + static_cast<float>(i), 100.0f), q(400.0f, 300.0f + static_cast<float>(i));
        ASSERT_EQ(grid.problem(p, q), "") << i;
        grid.add(p, q);
    }
    EXPECT_EQ(grid.countAt(cell(0, 0)), GroundGrid::maxPerCell);
    const std::string full = "is past the limit of " + std::to_string(GroundGrid::maxPerCell) +
                             " ground segments in one spot of 512 x 512 px";
    EXPECT_EQ(grid.problem(Vec2(20, 20), Vec2(30, 30)), full);
    // A long segment that only passes through the full cell is refused too.
    EXPECT_EQ(grid.problem(Vec2(-5000, 256), Vec2(5000, 256)), full);
    EXPECT_EQ(grid.problem(Vec2(600, 20), Vec2(5000, 30)), "");
    grid.remove(Vec2(10, 100), Vec2(400, 300));
    EXPECT_EQ(grid.problem(Vec2(20, 20), Vec2(30, 30)), "");
}

// The longest segments there are (corner to corner of the world range) are walked in bounded steps,
// and the grid's own memory is bounded by its count of cells.
TEST(GroundGrid, LongSegmentsAreBoundedInCellsCounted)
{
    GroundGrid grid;
    const float r = 1000000.0f;
    grid.add(Vec2(-r, -r), Vec2(r, r));
    // About 3 cells a step along the diagonal's 3,906 columns.
    EXPECT_GT(grid.cellEntries(), 3900u);
    EXPECT_LT(grid.cellEntries(), 4u * 3910u);
    EXPECT_EQ(grid.countAt(Vec2(r - 1, r - 1)), 1);
    EXPECT_EQ(grid.countAt(Vec2(-r, -r)), 1);
    // Lines across the whole range, each in a row of its own: the per-cell limit never meets them.
    std::size_t added = 0;
    const auto across = [r](std::size_t k) { return -r + 1.0f + static_cast<float>(k) * 600.0f; };
    while (grid.problem(Vec2(-r, across(added)), Vec2(r, across(added))).empty()) {
        grid.add(Vec2(-r, across(added)), Vec2(r, across(added)));
        ASSERT_LT(++added, 2000u);
    }
    EXPECT_GT(added, 200u);
    EXPECT_EQ(grid.problem(Vec2(-r, across(added)), Vec2(r, across(added))),
              "is past the limit of ground a level may hold");
    // A short piece elsewhere still fits.
    EXPECT_EQ(grid.problem(Vec2(5, 5), Vec2(50, 5)), "");
    EXPECT_LE(grid.cellEntries(), GroundGrid::maxCellEntries);
}
