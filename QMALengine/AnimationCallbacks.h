#pragma once

#include <functional>

namespace QM {

// What an effect player calls; an empty slot is skipped. A player runs once, so only onEnd fires.
struct AnimationCallbacks {
    std::function<void()> onPass;
    std::function<void()> onEnd;
};

} // namespace QM
