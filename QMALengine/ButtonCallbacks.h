#pragma once

#include <array>
#include <functional>
#include <string>

namespace QM {

// What a widget reports, each slot called with the widget's key. An empty slot is skipped.
// Buttons: 0 click, 1 hover enter, 2 hover leave. Dialog cards: 1 CLOSE clicked, 2 countdown ran
// out. The setters return the record so that calls chain on what createButton returns.
class ButtonCallbacks {
public:
    using Callback = std::function<void(std::string)>;

    ButtonCallbacks& setOnClick(Callback callback);
    ButtonCallbacks& setOnHoverEnter(Callback callback);
    ButtonCallbacks& setOnHoverLeave(Callback callback);

    // Calls the slot with the key when it is filled.
    void call(int slot, const std::string& key) const;

    std::array<Callback, 3> slots;
};

} // namespace QM
