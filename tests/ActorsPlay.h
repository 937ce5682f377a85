#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Projectile.h"
#include "GameHarness.h"
#include "level/Player.h"

namespace testing_support {

// A level of the test's own in the data copy: the player standing at x 300 px on a floor at
// y 950 px that runs from 0 to 4000 px, the gate far to the right, and the given object lines.
inline void writeLevel(const std::string& path, const std::string& objects)
{
    std::ofstream(path) << "PLY 300 800\nCAM 0 0 4000 1080\nFE 2000\nG 3600 775\n"
                        << objects << "\nSF 0 950 4000 950\n";
}

// Starts the level as the level select does and lets the player settle on the floor for `settle`
// ticks.
inline void playLevel(GameHarness& game, const std::string& path, int settle = 0)
{
    game.levelIndex = -1;
    game.levelPath = path;
    game.startLevel(path);
    game.screen = Ingame;
    game.ticks(settle);
}

// Puts the mouse on a world point as the view stands now.
inline void aimAtWorld(GameHarness& game, float wx, float wy)
{
    const QM::Display* d = game.display;
    game.input->mouse.x =
        static_cast<int>((wx - game.camera->x) * static_cast<float>(d->windowWidth) / game.camera->viewWidth);
    game.input->mouse.y =
        static_cast<int>((wy - game.camera->y) * static_cast<float>(d->windowHeight) / game.camera->viewHeight);
}

// The shots in flight of one kind (QM::PhysicsWorld::kindPlayerShot or kindCameraShot).
inline std::vector<QM::Projectile*> shotsOfKind(GameHarness& game, int kind)
{
    std::vector<QM::Projectile*> shots = game.physics->getProjectiles();
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [kind](QM::Projectile* p) { return QM::PhysicsWorld::bodyTag(p->body) != kind; }),
                shots.end());
    return shots;
}

// The window's picture as 8-bit RGBA rows, top row first: one frame drawn and read before the flip.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    struct Pixel {
        int r, g, b;
    };
    Pixel at(int x, int y) const
    {
        const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// saveAs: when given, the frame is also saved beside the data copy as saveAs.png, to look at.
inline Picture drawAndRead(GameHarness& game, const std::string& saveAs = "")
{
    al_set_target_backbuffer(game.display->display);
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
    game.draw();
    ALLEGRO_BITMAP* back = al_get_backbuffer(game.display->display);
    Picture p;
    p.width = al_get_bitmap_width(back);
    p.height = al_get_bitmap_height(back);
    ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    p.rgba.resize(static_cast<std::size_t>(p.width * p.height * 4));
    for (int y = 0; y < p.height; ++y) {
        const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        std::copy(row, row + p.width * 4, p.rgba.begin() + y * p.width * 4);
    }
    al_unlock_bitmap(back);
    if (!saveAs.empty())
        al_save_bitmap((game.dataDir + "/" + saveAs + ".png").c_str(), back);
    al_flip_display();
    return p;
}

// Where a world point lies in the window, as the view stands now.
inline void worldToWindow(GameHarness& game, float wx, float wy, int& x, int& y)
{
    x = static_cast<int>((wx - game.camera->x) * static_cast<float>(game.display->windowWidth) / game.camera->viewWidth);
    y = static_cast<int>((wy - game.camera->y) * static_cast<float>(game.display->windowHeight) /
                         game.camera->viewHeight);
}

} // namespace testing_support
