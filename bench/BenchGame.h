#pragma once

#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/Input.h"
#include "game/Game.h"

// The real game for the benchmarks that play or draw it: started as the run loop starts it, in
// the source folder (the benchmarks only read the data there), then driven tick by tick.
class BenchGame : public Game {
public:
    BenchGame() { startUp("Vokra bench"); }
    ~BenchGame() override
    {
        if (display)
            shutDown();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // A level in play, as the level select starts one.
    void play(const std::string& path)
    {
        levelPath = path;
        levelIndex = -1;
        startLevel(path);
        screen = Ingame;
    }
    void leaveLevel() { stopLevel(); }
    // One update as the run loop makes it.
    void tick()
    {
        update();
        input->endFrame();
    }
    // One frame as the run loop draws and shows it.
    void frame()
    {
        al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
        draw();
        al_flip_display();
    }
};
