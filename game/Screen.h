#pragma once

// What the program shows; the value of Game::screen.
enum Screen : int {
    MainMenu = 0,
    Levels = 1,
    Tutorial = 2,
    Editor = 3,
    Ingame = 4,
};
