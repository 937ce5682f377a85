#pragma once

#include <filesystem>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/Display.h"
#include "QMALengine/Input.h"
#include "game/Game.h"
#include "TestSupport.h"

namespace testing_support {

// The real game, driven tick by tick from a test with synthetic input, in a copy of the data
// folders (the game writes pack files there when a level is won).
class GameHarness : public Game {
public:
    explicit GameHarness(const std::string& name) : GameHarness(name, [] {}) {}
    // prepare runs in the data copy before the game starts (to change its files).
    template <typename Prepare>
    GameHarness(const std::string& name, Prepare prepare)
    {
        dataDir = copyDataFolders(name);
        std::filesystem::current_path(dataDir);
        prepare();
        startUp("Vokra");
    }
    ~GameHarness() override
    {
        if (display)
            shutDown();
    }

    // One update as the run loop makes it: the game's update, then the end of the input frame.
    void tick()
    {
        update();
        input->endFrame();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }
    // One drawn frame, as the run loop draws it.
    void frame()
    {
        al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
        draw();
        al_flip_display();
    }

    void press(int keycode) { input->keyPressed[keycode] = true; }
    void hold(int keycode, bool down) { holdKey(*input, keycode, down); }
    // Puts the mouse on a point of the 1920 x 1080 design space.
    void mouseAtDesign(float x, float y)
    {
        input->mouse.x = static_cast<int>(x * static_cast<float>(display->windowWidth) / 1920.0f);
        input->mouse.y = static_cast<int>(y * static_cast<float>(display->windowHeight) / 1080.0f);
    }
    // A left click there: the press is seen by the next tick.
    void clickDesign(float x, float y)
    {
        mouseAtDesign(x, y);
        input->mousePressed[1] = true;
        input->mouse.buttons |= 1;
    }
    void releaseMouse() { input->mouse.buttons &= ~1; }

    std::string dataDir;
};

} // namespace testing_support
