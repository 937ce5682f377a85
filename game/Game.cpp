#include "game/Game.h"

#include <iostream>

#include "QMALengine/Utilities.h"

void Game::init() {}

void Game::load()
{
    // The start-up line: program name, date and time, without a prefix.
    std::cout << QM::appName() << " " << QM::dateString() << " " << QM::timeString() << std::endl;
}

void Game::update() {}

void Game::draw() {}

void Game::unload() {}
