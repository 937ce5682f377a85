#pragma once

#include <array>

namespace QM {

// Left, top, right, bottom, in the pixels of the image they belong to.
using Margins = std::array<float, 4>;

} // namespace QM
