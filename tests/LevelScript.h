#pragma once

// A scripted player for whole levels: a small table of steps (run to x, jump, push, use a lever,
// shoot a camera down, close a card) played through the real Game tick by tick.

#include <cstdlib>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "ActorsPlay.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/ExtBitmapManager.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "level/Player.h"

namespace testing_support {

enum class Act {
    Run,   // hold A or D until the body's centre passes x (world px)
    Leap,  // press W, then as Run
    Hop,   // press W and rise straight up for a number of ticks, then as Run
    Push,  // hold D (x > 0) or A (x < 0) for a number of ticks, whatever stops the player
    Stop,  // let go of every key for a number of ticks
    Use,   // press E once
    Shoot, // aim at camera x (its index) and click every 10 ticks until it is down, closing a card in the way
    Close, // click the CLOSE button of the open card
};

struct Step {
    Act act;
    float x = 0.0f;
    int ticks = 0;
};

// The steps as the tables write them.
inline Step run(float x) { return {Act::Run, x, 0}; }
inline Step leap(float x) { return {Act::Leap, x, 0}; }
inline Step hop(float x, int riseTicks) { return {Act::Hop, x, riseTicks}; }
inline Step pushRight(int ticks) { return {Act::Push, 1.0f, ticks}; }
inline Step pushLeft(int ticks) { return {Act::Push, -1.0f, ticks}; }
inline Step stop(int ticks) { return {Act::Stop, 0.0f, ticks}; }
inline Step use() { return {Act::Use, 0.0f, 0}; }
inline Step shoot(int camera) { return {Act::Shoot, static_cast<float>(camera), 0}; }
inline Step closeCard() { return {Act::Close, 0.0f, 0}; }

class LevelScript {
public:
    LevelScript(GameHarness& game, std::string shotName) : game(game), shotName(std::move(shotName))
    {
        if (const char* dir = std::getenv("VOKRA_LEVEL_SHOTS"))
            shotDir = dir;
    }

    // Plays the steps; stops early when the level is won or lost. Returns the ticks played.
    int play(const std::vector<Step>& steps)
    {
        game.mouseAtDesign(1900.0f, 300.0f); // aim ahead
        for (const Step& step : steps) {
            if (over())
                break;
            perform(step);
        }
        // Whatever is left of the way happens without input: a won level stays won.
        letGo();
        return played;
    }

    // One tick, with a drawn frame now and then (and a picture of it when pictures are asked for).
    void tick()
    {
        game.tick();
        ++played;
        if (played % 30 == 0) {
            if (!shotDir.empty() && played % 240 == 0)
                saveFrame();
            else
                game.frame();
        }
    }

    bool over() const { return game.levelWon || game.levelLost; }
    float playerX() const { return game.player->sprites->getRect("player")->x; }

    // Why a step failed, for the test's message; empty while every step did its work.
    std::string failure;

private:
    void letGo()
    {
        game.hold(ALLEGRO_KEY_A, false);
        game.hold(ALLEGRO_KEY_D, false);
    }

    void runTo(float x)
    {
        const bool right = x > playerX();
        game.hold(right ? ALLEGRO_KEY_D : ALLEGRO_KEY_A, true);
        for (int t = 0; t < 60 * 20 && !over(); ++t) {
            if (right ? playerX() >= x : playerX() <= x)
                return;
            tick();
        }
        if (!over())
            note("did not reach x " + std::to_string(x));
    }

    void shoot(int camera)
    {
        letGo();
        const EnemyRecord& record = game.enemies->records.at(static_cast<std::size_t>(camera));
        const QM::Rect* head = game.enemies->sprites->getRect(record.headKey);
        for (int t = 0; t < 60 * 15 && record.hitPoints > 0 && !over(); ++t) {
            aimAtWorld(game, head->x, head->y);
            if (t % 10 == 0 && game.dialogs->dialogSystem->coversMouse()) {
                // An open card lies over the camera and would take the press: close it first, as
                // a player does.
                game.clickDesign(960.0f, 740.0f);
                tick();
                game.releaseMouse();
                continue;
            }
            if (t % 10 == 0)
                game.input->mousePressed[1] = true;
            tick();
        }
        if (record.hitPoints > 0 && !over())
            note("camera " + std::to_string(camera) + " still up");
        game.mouseAtDesign(1900.0f, 300.0f);
    }

    void perform(const Step& step)
    {
        switch (step.act) {
        case Act::Leap:
            game.press(ALLEGRO_KEY_W);
            runTo(step.x);
            break;
        case Act::Run:
            runTo(step.x);
            break;
        case Act::Hop:
            letGo();
            game.press(ALLEGRO_KEY_W);
            for (int t = 0; t < step.ticks && !over(); ++t)
                tick();
            runTo(step.x);
            break;
        case Act::Push:
            letGo();
            game.hold(step.x > 0.0f ? ALLEGRO_KEY_D : ALLEGRO_KEY_A, true);
            for (int t = 0; t < step.ticks && !over(); ++t)
                tick();
            break;
        case Act::Stop:
            letGo();
            for (int t = 0; t < step.ticks && !over(); ++t)
                tick();
            break;
        case Act::Use:
            game.press(ALLEGRO_KEY_E);
            tick();
            break;
        case Act::Shoot:
            shoot(static_cast<int>(step.x));
            break;
        case Act::Close:
            game.clickDesign(960.0f, 740.0f);
            tick();
            game.releaseMouse();
            game.mouseAtDesign(1900.0f, 300.0f);
            break;
        }
    }

    void note(const std::string& what)
    {
        if (failure.empty())
            failure = what + " (step at tick " + std::to_string(played) + ", player at x " +
                      std::to_string(playerX()) + ")";
    }

    void saveFrame()
    {
        al_set_target_backbuffer(game.display->display);
        al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
        game.draw();
        const std::string path = shotDir + "/" + shotName + "_" + std::to_string(played) + ".png";
        al_save_bitmap(path.c_str(), al_get_backbuffer(game.display->display));
        al_flip_display();
    }

    GameHarness& game;
    std::string shotName;
    std::string shotDir;
    int played = 0;
};

} // namespace testing_support
