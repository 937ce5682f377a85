#pragma once

#include <string>
#include <vector>

#include "QMALengine/Line.h"

namespace QM {

// A file held in memory as its lines.
struct TextFile {
    std::vector<Line> lines;
    std::string path;
};

} // namespace QM
