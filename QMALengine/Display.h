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

// Ends what initCore started; called before main returns, once the program has destroyed what it
// made. Whatever made with Allegro is still alive is destroyed first. Left to the handler at exit,
// the same teardown runs after exit handlers and destructors of the libraries it still calls into
// (the OpenGL driver's) have run. Does nothing when Allegro is not running.
void shutDownCore();

} // namespace QM
