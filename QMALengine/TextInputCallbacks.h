#pragma once

#include <array>
#include <functional>
#include <string>

namespace QM {

// A text input's reports, each slot called with the input's key; an empty slot is skipped.
// The first three slots sit where a button's do, so the same setter names fill them:
// 0 click on the input, 1 Escape while editing (setOnHoverEnter), 2 Enter while editing
// (setOnHoverLeave), 3 the text changed.
class TextInputCallbacks {
public:
    using Callback = std::function<void(std::string)>;

    TextInputCallbacks& setOnClick(Callback callback);
    TextInputCallbacks& setOnHoverEnter(Callback callback);
    TextInputCallbacks& setOnHoverLeave(Callback callback);

    void call(int slot, const std::string& key) const;

    std::array<Callback, 4> slots;
};

} // namespace QM
