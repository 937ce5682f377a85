#pragma once

namespace QM {

// The one thing that differs between the six programs, fixed when each is compiled.
enum class DisplayPreset {
    Window1920x1080,
    Window1600x900,
    Window1366x768,
    Window1280x720,
    Fullscreen,
    FullscreenWindow,
};

// Defined once per program (and once by the tests).
extern const DisplayPreset buildPreset;

struct WindowPlacement {
    int width;
    int height;
    int x;
    int y;
};

// Allegro's new-display flags of the preset.
int presetFlags(DisplayPreset preset);
bool presetIsWindowed(DisplayPreset preset);
// Size and position of the window in px for a desktop of the given size. The full-screen preset
// takes the given display-mode size; the windowed ones shrink to fit, keeping their ratio, and
// leave 65 px of the desktop's height for the task bar and the title bar.
WindowPlacement placeWindow(DisplayPreset preset, int desktopWidth, int desktopHeight, int modeWidth,
                            int modeHeight);

} // namespace QM
