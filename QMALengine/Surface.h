#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Segment.h"

namespace QM {

class RenderContext;

// A ground line: the polyline through the first segment's start and every segment's end.
// Consecutive segments join (end of i == start of i + 1); never empty while it exists.
struct Surface {
    std::vector<std::unique_ptr<Segment>> segments;
    RenderContext* renderContext = nullptr;
};

} // namespace QM
