/*
 * Answers the desktop size, the lock-key state, a nanosecond steady clock and the local time, each
 * as a static call that keeps no state between calls; the lock keys are only read when built with
 * X11 and are otherwise both off.
 */
#include "QMALengine/Platform.h"

#include <chrono>

#include <allegro5/allegro.h>

#ifdef QM_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace QM {

Platform::Size Platform::desktopSize()
{
    ALLEGRO_MONITOR_INFO info;
    if (al_is_system_installed() && al_get_num_video_adapters() > 0 && al_get_monitor_info(0, &info))
        return Size{info.x2, info.y2};
    return Size{1920, 1080};
}

Platform::LockKeys Platform::lockKeys()
{
    LockKeys keys{false, false};
#ifdef QM_HAVE_X11
    // Each call opens its own connection to the X server and closes it before returning.
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return keys;
    unsigned int state = 0;
    if (XkbGetIndicatorState(x, XkbUseCoreKbd, &state) == Success) {
        // Indicator bits in the common keymaps: 0 Caps Lock, 1 Num Lock.
        keys.capsLock = (state & 1u) != 0;
        keys.numLock = (state & 2u) != 0;
    }
    XCloseDisplay(x);
#endif
    return keys;
}

std::int64_t Platform::counter()
{
    // Counts in nanoseconds, so counterFrequency must stay 1000000000 to match.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Platform::counterFrequency() { return 1000000000; }

std::tm Platform::localTimeNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one.
    localtime_r(&now, &local);
    return local;
}

} // namespace QM
