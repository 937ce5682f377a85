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
    // Segments crossing one cell: as many as the old limit of a whole level, whose worst case
    // (every box and disc resting on them all) keeps a tick under 8 ms (figures beside
    // PhysicsLimits::maxGroundPoints). Hand-drawn terrain with a point every 10 px puts 51 in a cell.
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
