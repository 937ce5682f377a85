/*
 * Fills three callback slots by index and fires one on request. Each setter replaces what its slot
 * held and returns the same record, so calls chain.
 */
#include "QMALengine/ButtonCallbacks.h"

#include <utility>

namespace QM {

ButtonCallbacks& ButtonCallbacks::setOnClick(Callback callback)
{
    slots[0] = std::move(callback);
    return *this;
}

ButtonCallbacks& ButtonCallbacks::setOnHoverEnter(Callback callback)
{
    slots[1] = std::move(callback);
    return *this;
}

ButtonCallbacks& ButtonCallbacks::setOnHoverLeave(Callback callback)
{
    slots[2] = std::move(callback);
    return *this;
}

void ButtonCallbacks::call(int slot, const std::string& key) const
{
    // An unfilled std::function tests false, so calling an empty slot does nothing.
    const Callback& callback = slots[static_cast<std::size_t>(slot)];
    if (callback)
        callback(key);
}

} // namespace QM
