#pragma once

#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/DisplayPreset.h"

namespace QM {

// The program's one window, made in the build's display preset.
class Display {
public:
    explicit Display(const std::string& title);
    Display(const std::string& title, DisplayPreset preset);

    ALLEGRO_DISPLAY* display = nullptr;
    // The last display mode Allegro lists; the full-screen preset takes its size.
    ALLEGRO_DISPLAY_MODE displayMode{};
    int desktopWidth = 0;
    int desktopHeight = 0;
    // The size asked of Allegro, in px.
    int windowWidth = 0;
    int windowHeight = 0;
    int framesFlipped = 0;
};

// Starts Allegro and the add-ons; any failure ends the program with "Core not initialized.".
void initCore();

} // namespace QM
