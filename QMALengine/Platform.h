#pragma once

#include <cstdint>
#include <ctime>

namespace QM {

// The few things the game asks of the operating system: the desktop size, the lock keys at start,
// a monotonic high-resolution counter and the local time.
class Platform {
public:
    struct Size {
        int width;
        int height;
    };
    struct LockKeys {
        bool capsLock;
        bool numLock;
    };

    // Size of the desktop in px: the monitor of adapter 0 as Allegro reports it (1920 x 1080 when
    // there is none to ask).
    static Size desktopSize();
    // Caps Lock and Num Lock as the keyboard indicators show them; off where none can be read.
    static LockKeys lockKeys();
    // A monotonic counter and its rate in counts per second.
    static std::int64_t counter();
    static std::int64_t counterFrequency();
    static std::tm localTimeNow();
};

} // namespace QM
