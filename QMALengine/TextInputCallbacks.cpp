/*
 * Fills the first three report slots through chained setters and fires a slot by index, skipping
 * it when it is empty. Slot 3 has no setter and is filled through the public array.
 */
#include "QMALengine/TextInputCallbacks.h"

#include <utility>

namespace QM {

TextInputCallbacks& TextInputCallbacks::setOnClick(Callback callback)
{
    slots[0] = std::move(callback);
    return *this;
}

TextInputCallbacks& TextInputCallbacks::setOnHoverEnter(Callback callback)
{
    slots[1] = std::move(callback);
    return *this;
}

TextInputCallbacks& TextInputCallbacks::setOnHoverLeave(Callback callback)
{
    slots[2] = std::move(callback);
    return *this;
}

void TextInputCallbacks::call(int slot, const std::string& key) const
{
    // The index is not range-checked, so it must be 0 to 3.
    const Callback& callback = slots[static_cast<std::size_t>(slot)];
    if (callback)
        callback(key);
}

} // namespace QM
