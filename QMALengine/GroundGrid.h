#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "QMALengine/Vec2.h"

namespace QM {

// How much ground lies in one spot. A tick is slow when many segments lie on top of each other
// under resting bodies, not when a level has many of them: spread along a level, each body
// touches one or two segments whatever the total. So the world is cut into square cells of
// cellSize px and each cell counts the segments that cross it; a segment that would make any cell
// hold more than maxPerCell is refused. Coordinates are world px within the physics world range.
class GroundGrid {
public:
    // px. Bodies are far smaller than a cell, so one resting body touches the segments of one or
    // two cells.
    static constexpr float cellSize = 512.0f;
    // Segments crossing one cell. What it costs is every moving body resting on a full cell: a
    // pile of long segments lies under each body in the cell, however small. Raised, with the
    // moving width at PhysicsLimits::maxMovingWidth, it breaks the budget of 8 ms a tick and 0.5 s
    // to start (thread CPU time, one pinned core, 3 runs each):
    //   BM_WorstCaseGround (every body piled on the floor's four full cells), load average 7 - 8:
    //     64: 9.6 - 10.3 ms, start 0.41 - 0.45 s;  80: 13.2 - 13.6 ms, start 0.49 s;
    //   BM_WorstCaseWideBodies at rest (256 bodies side by side over full cells), load 24:
    //     64: 7.4 - 7.6 ms;  80: 6.9 - 7.4;  96: 9.8 - 10.6;  112: 9.3 - 9.6;  128: 13.4 - 13.9 ms.
    // The first case is over the budget at 64 already on that machine (the figures beside
    // PhysicsLimits::maxGroundPoints come from a quicker one); each step up adds to it, so it
    // stays at 64. Hand-drawn terrain with a point every 10 px puts 51 in a cell; traced every 5 px
    // with a second line through it, it would need about 120.
    static constexpr int maxPerCell = 64;
    // Cells counted over all segments together: what the grid itself may take of memory (some
    // 40 bytes a cell). A line across the whole world range crosses about 8,000 cells.
    static constexpr std::size_t maxCellEntries = 1u << 20;

    // Why the segment from p to q cannot be added, or an empty text when it can.
    std::string problem(Vec2 p, Vec2 q) const;
    void add(Vec2 p, Vec2 q);
    void remove(Vec2 p, Vec2 q);
    void clear();
    // Segments crossing the cell that holds the point.
    int countAt(Vec2 point) const;
    std::size_t cellEntries() const { return entries; }

private:
    // Calls visit(cell key) for every cell the segment from p to q passes through (corners it
    // only touches included), each once, in order from p.
    template <typename Visit>
    static void forEachCell(Vec2 p, Vec2 q, Visit visit);
    // Columns and rows stay within +-2^21 in the world range.
    static std::int64_t keyOf(std::int64_t column, std::int64_t row) { return column * 4194304 + row; }

    std::unordered_map<std::int64_t, int> counts;
    std::size_t entries = 0;
};

} // namespace QM
