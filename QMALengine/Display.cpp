#include "QMALengine/Display.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <allegro5/allegro_video.h>

#include "QMALengine/Log.h"
#include "QMALengine/Platform.h"

namespace QM {

void initCore()
{
    bool ok = true;
    auto step = [&ok](bool result, const char* failure) {
        if (!result) {
            logError(failure);
            ok = false;
        }
    };
    // A busy X server turns new connections away for a moment when its queue of them is full
    // (connect fails with EAGAIN). Allegro then starts without one, and only the mouse install
    // tells. Start again, up to 20 times 0.1 s apart, before calling it a failure.
    bool system = false;
    bool mouse = false;
    for (int attempt = 0; attempt < 20 && !mouse; ++attempt) {
        if (attempt > 0) {
            al_uninstall_system();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The version of the Allegro we were built against; an older number is refused by 5.2.
        system = al_install_system(ALLEGRO_VERSION_INT, atexit);
        if (!system)
            break;
        mouse = al_install_mouse();
    }
    step(system, "Allegro initialize.");
    step(al_install_audio(), "ALLegro audio install.");
    step(al_install_keyboard(), "Allegro keyboard install.");
    step(mouse, "Allegro mouse install.");
    step(al_init_acodec_addon(), "Allegro acodec initialize.");
    step(al_init_image_addon(), "Allegro image initialize.");
    step(al_init_video_addon(), "Allegro video initialize.");
    step(al_init_font_addon(), "Allegro font initialize.");
    step(al_init_ttf_addon(), "Allegro TTF initialize.");
    step(al_init_primitives_addon(), "Allegro primitives initialize.");
    if (!ok)
        fatalError("Core not initialized.");
}

void shutDownCore()
{
    if (!al_is_system_installed())
        return;
    // Destroys every Allegro object still alive, then ends the add-ons, the audio (its mixer
    // thread and the OpenAL device), the keyboard and the mouse in the reverse order of
    // installing, then the X11 event thread and the X connections. The handler registered at
    // start-up finds nothing left to do.
    al_uninstall_system();
}

Display::Display(const std::string& title) : Display(title, buildPreset) {}

Display::Display(const std::string& title, DisplayPreset preset)
{
    al_set_new_display_flags(presetFlags(preset));

    const Platform::Size desktop = Platform::desktopSize();
    desktopWidth = desktop.width;
    desktopHeight = desktop.height;

    const int modes = al_get_num_display_modes();
    if (modes > 0)
        al_get_display_mode(modes - 1, &displayMode);
    else {
        // No mode listed (some virtual screens): full screen then covers the desktop.
        displayMode.width = desktopWidth;
        displayMode.height = desktopHeight;
    }

    const WindowPlacement place =
        placeWindow(preset, desktopWidth, desktopHeight, displayMode.width, displayMode.height);
    windowWidth = place.width;
    windowHeight = place.height;

    display = al_create_display(windowWidth, windowHeight);
    if (!display)
        fatalError("Allegro display");
    al_set_window_position(display, place.x, place.y);
    al_set_window_title(display, title.c_str());
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    // Allegro otherwise keeps a second copy of every picture in main memory, in case the display
    // loses its textures; an X11 OpenGL context never does, and the copy doubles what the
    // pictures weigh (tens of MiB) and the time to load them.
    al_set_new_bitmap_flags(al_get_new_bitmap_flags() | ALLEGRO_NO_PRESERVE_TEXTURE);
    // Pictures are filtered where the window shrinks or grows them: sampling the nearest px drops
    // every third row and column of a 1920 px picture on a 1280 px window, and thin lines of the
    // art with them. A window of the design size draws them at their own size, where the nearest
    // px is the picture's own and filtering would only cost time (a software renderer spends some
    // 20 % more on a frame of full-window pictures).
    if (windowWidth != 1920 || windowHeight != 1080)
        al_set_new_bitmap_flags(al_get_new_bitmap_flags() | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
}

} // namespace QM
