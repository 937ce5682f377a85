/*
 * Turns a display preset into Allegro display flags and a window size and place. Full-screen
 * presets take the display-mode or desktop size at (0, 0); windowed ones start from their nominal
 * size in windowedSize, shrink to fit the desktop with their ratio kept, and are centred.
 */
#include "QMALengine/DisplayPreset.h"

#include <allegro5/allegro.h>

namespace QM {

namespace {

struct WindowedSize {
    int width;
    int height;
    // Width over height and height over width, as the nearest 32-bit floats.
    float widthRatio;
    float heightRatio;
};

// Any preset not listed, the full-screen ones included, falls to 1280 x 720; placeWindow returns
// before asking for those.
WindowedSize windowedSize(DisplayPreset preset)
{
    switch (preset) {
    case DisplayPreset::Window1920x1080:
        return {1920, 1080, 1.77777779f, 0.5625f};
    case DisplayPreset::Window1600x900:
        return {1600, 900, 1.77777779f, 0.5625f};
    case DisplayPreset::Window1366x768:
        return {1366, 768, 1.77864587f, 0.562225461f};
    default:
        return {1280, 720, 1.77777779f, 0.5625f};
    }
}

} // namespace

int presetFlags(DisplayPreset preset)
{
    // Every preset asks for an OpenGL display with the programmable pipeline; only the window mode
    // differs.
    const int gl = ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE;
    switch (preset) {
    case DisplayPreset::Fullscreen:
        return ALLEGRO_FULLSCREEN | gl;
    case DisplayPreset::FullscreenWindow:
        return ALLEGRO_FULLSCREEN_WINDOW | gl;
    default:
        return ALLEGRO_WINDOWED | gl;
    }
}

bool presetIsWindowed(DisplayPreset preset)
{
    return preset != DisplayPreset::Fullscreen && preset != DisplayPreset::FullscreenWindow;
}

WindowPlacement placeWindow(DisplayPreset preset, int desktopWidth, int desktopHeight, int modeWidth,
                            int modeHeight)
{
    if (preset == DisplayPreset::Fullscreen)
        return {modeWidth, modeHeight, 0, 0};
    if (preset == DisplayPreset::FullscreenWindow)
        return {desktopWidth, desktopHeight, 0, 0};

    const WindowedSize nominal = windowedSize(preset);
    int width = nominal.width;
    int height = nominal.height;
    // Window1920x1080 on a 1920 x 1080 desktop: 1015 < 1080, so height 1015, width (int)(1015 *
    // 1.7778) = 1804, placed at (58, 33).
    if (!(desktopWidth >= width && desktopHeight - 65 >= height)) {
        height = desktopHeight - 65;
        width = static_cast<int>(static_cast<float>(height) * nominal.widthRatio);
        // A desktop too narrow for that height fits the width instead: 1280 x 720 on 1000 x 1000
        // gives 1000 x 562 at (0, 219).
        if (width > desktopWidth) {
            width = desktopWidth;
            height = static_cast<int>(static_cast<float>(desktopWidth) * nominal.heightRatio);
        }
    }
    const int x = width < desktopWidth ? desktopWidth / 2 - width / 2 : 0;
    const int y = height < desktopHeight ? desktopHeight / 2 - height / 2 : 0;
    return {width, height, x, y};
}

} // namespace QM
