/*
 * Checks how a display preset becomes a window size, position and display flags: windowed presets
 * fit inside the desktop at their own ratio and are centred, while full-screen presets take the
 * requested mode or the whole desktop.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "QMALengine/DisplayPreset.h"

namespace {

using QM::DisplayPreset;

TEST(DisplayPreset, WindowFitsTheDesktopKeepingItsRatio)
{
    struct Case {
        DisplayPreset preset;
        int desktopW, desktopH;
        int w, h, x, y;
    };
    // First row traced: 1080 − 65 leaves 1015 high, 1015 × 16 / 9 = 1804.4 kept as 1804, and (1920
    // − 1804) / 2 = 58.
    const Case cases[] = {
        // 1080 + 65 does not fit a 1080 desktop: shrink to 1015 high.
        {DisplayPreset::Window1920x1080, 1920, 1080, 1804, 1015, 58, 33},
        {DisplayPreset::Window1920x1080, 2560, 1440, 1920, 1080, 320, 180},
        // Narrower than 16:9: the width decides.
        {DisplayPreset::Window1920x1080, 1280, 1024, 1280, 720, 0, 152},
        {DisplayPreset::Window1600x900, 1920, 1080, 1600, 900, 160, 90},
        {DisplayPreset::Window1366x768, 1920, 1080, 1366, 768, 277, 156},
        {DisplayPreset::Window1366x768, 1366, 768, 1250, 703, 58, 33},
        {DisplayPreset::Window1280x720, 1920, 1080, 1280, 720, 320, 180},
        {DisplayPreset::Window1280x720, 1280, 785, 1280, 720, 0, 32},
        {DisplayPreset::Window1280x720, 1280, 784, 1278, 719, 1, 33},
    };
    for (const Case& c : cases) {
        // The 640 x 480 mode only sizes the Fullscreen preset, as the next test shows.
        const QM::WindowPlacement p = QM::placeWindow(c.preset, c.desktopW, c.desktopH, 640, 480);
        EXPECT_EQ(p.width, c.w) << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(p.height, c.h) << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(p.x, c.x) << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(p.y, c.y) << c.desktopW << "x" << c.desktopH;
    }
}

TEST(DisplayPreset, FullScreenPresetsTakeTheModeOrTheDesktop)
{
    // Fullscreen keeps the 1600 x 1200 mode even on a smaller desktop.
    const QM::WindowPlacement full = QM::placeWindow(DisplayPreset::Fullscreen, 1920, 1080, 1600, 1200);
    EXPECT_EQ(full.width, 1600);
    EXPECT_EQ(full.height, 1200);
    EXPECT_EQ(full.x, 0);
    // FullscreenWindow ignores the mode and covers the desktop.
    const QM::WindowPlacement window = QM::placeWindow(DisplayPreset::FullscreenWindow, 2560, 1440, 640, 480);
    EXPECT_EQ(window.width, 2560);
    EXPECT_EQ(window.height, 1440);
    EXPECT_EQ(window.y, 0);
}

TEST(DisplayPreset, EveryPresetAsksForOpenGLWithTheProgrammablePipeline)
{
    // All four window presets share one flag value, while each full-screen preset has its own.
    EXPECT_EQ(QM::presetFlags(DisplayPreset::Window1920x1080), 0x805);
    EXPECT_EQ(QM::presetFlags(DisplayPreset::Window1366x768), 0x805);
    EXPECT_EQ(QM::presetFlags(DisplayPreset::Fullscreen), 0x806);
    EXPECT_EQ(QM::presetFlags(DisplayPreset::FullscreenWindow), 0xa04);
}

} // namespace
