/*
 * Checks the player figure and the gate as the editor places them, then draws the figure to check
 * how its parts are layered. The first test clears the map, reads the default rectangles and
 * places the figure. It checks the head, arm and gun positions that setPosition derives, and that
 * the gate's open flag picks its frame. The second test saves one solid-colour image per part
 * under a relative folder in a scratch directory before loadAssets runs. It then reads back window
 * pixels at world points, once plain and once with a cyan tint on the body.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <allegro5/allegro.h>
#include <unistd.h>

#include "LevelFileRig.h"

namespace {

namespace fs = std::filesystem;

// The player figure and the gate as the editor shows them.
using LevelFileTest = testing_support::LevelFileRig;

TEST_F(LevelFileTest, PlayerFigureAndGateDefaults)
{
    level->clearMap();
    EXPECT_EQ(player->getRect(), QM::Rect(300, 690, 200, 300));
    EXPECT_EQ(player->getCameraArea(), QM::Rect(0, 0, 1920, 1080));

    player->armAngle = 1.0f;
    // setPosition lays out the parts from the new place and sets armAngle back to 0. The arm lands
    // at (1000 + 10.7, 500 - 59.1) = (1010.7, 440.9).
    player->setPosition(QM::Vec2(1000, 500));
    EXPECT_EQ(QM::Vec2(player->headRect.x, player->headRect.y), QM::Vec2(1020.0f, 417.5f));
    EXPECT_EQ(QM::Vec2(player->armRect.x, player->armRect.y), QM::Vec2(1000.0f + 10.7f, 500.0f + -59.1f));
    EXPECT_NEAR(player->armRect.x, 1010.7f, 1e-3);
    EXPECT_NEAR(player->armRect.y, 440.9f, 1e-3);
    // The gun sits 93.6 px right of and 9 px below the arm's corner: 1010.7 + 93.6 = 1104.3 and
    // 440.9 + 9 = 449.9.
    EXPECT_NEAR(player->gunRect.x, 1104.3f, 1e-3);
    EXPECT_NEAR(player->gunRect.y, 449.9f, 1e-3);
    EXPECT_EQ(player->gunRect.w, 120.0f);
    EXPECT_EQ(player->armAngle, 0.0f);
    EXPECT_EQ(player->sprites->get("player")->frame, 0);

    EXPECT_EQ(gate->getRect(), QM::Rect(850, 625, 300, 350));
    // applyOpenState turns the flag into the gate's frame: open shows frame 1, closed shows frame
    // 0.
    gate->open = true;
    gate->applyOpenState();
    EXPECT_EQ(gate->sprites->get("gate")->frame, 1);
    gate->open = false;
    gate->applyOpenState();
    EXPECT_EQ(gate->sprites->get("gate")->frame, 0);
}

// A solid image in a folder of its own.
void solidImage(const std::string& path, int w, int h, ALLEGRO_COLOR colour)
{
    // al_save_bitmap needs the folder to exist, so the parent directories are made first.
    fs::create_directories(fs::path(path).parent_path());
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    // The current target is saved and restored so the caller's drawing target is the same after
    // the image is filled.
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(colour);
    al_set_target_bitmap(target);
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image)) << path;
    al_destroy_bitmap(image);
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// The window pixel that shows the world point (x, y) with the view at (0, 0, 1920, 1080).
Rgb pixelAtWorld(QM::Display* display, float x, float y)
{
    // Design coordinates scale to the window's width. With a 960 px wide window the scale is 0.5,
    // so world point (900, 650) reads pixel (450, 325).
    const float scale = static_cast<float>(display->windowWidth) / 1920.0f;
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(display->display), static_cast<int>(x * scale),
                              static_cast<int>(y * scale)),
                 &r, &g, &b);
    return Rgb{r, g, b};
}

// Each part in its own colour: the back arm lies behind the body, gun and head in front of it,
// the front arm on top of everything, and the body's tint shows on every part.
TEST_F(LevelFileTest, ThePlayerFigureDrawsItsPartsInLayersWithTheBodysTint)
{
    const std::string scratch = testing_support::makeScratchDir("player-layers");
    // Running in the scratch directory makes the relative image folder resolve there, away from
    // the real resources.
    ASSERT_EQ(::chdir(scratch.c_str()), 0);
    const std::string folder = "Resources/Images/Ingame/Player/";
    solidImage(folder + "armb.png", 120, 120, al_map_rgb(0, 0, 255));
    solidImage(folder + "body.png", 8 * 20, 3 * 30, al_map_rgb(0, 255, 0));
    solidImage(folder + "gun.png", 120, 120, al_map_rgb(255, 0, 0));
    solidImage(folder + "head.png", 120, 120, al_map_rgb(255, 255, 0));
    solidImage(folder + "armf.png", 120, 120, al_map_rgb(255, 255, 255));
    solidImage(folder + "shot.png", 8, 8, al_map_rgb(9, 9, 9));
    solidImage(folder + "health.png", 8, 8, al_map_rgb(9, 9, 9));
    Player figure(services);
    figure.loadAssets();
    figure.clear();
    figure.setPosition(QM::Vec2(960, 540));

    // No shader, the backbuffer as target and a view of exactly (0, 0, 1920, 1080) are the
    // conditions pixelAtWorld assumes.
    al_use_shader(nullptr);
    al_set_target_backbuffer(display->display);
    camera->x = 0.0f;
    camera->y = 0.0f;
    camera->viewWidth = 1920.0f;
    camera->viewHeight = 1080.0f;
    camera->apply();

    struct Probe {
        const char* where;
        float x, y;
        Rgb plain;
        Rgb cyan;
    };
    // The cyan tint (0, 1, 1) scales each colour channel. White becomes (0, 255, 255), yellow
    // becomes (0, 255, 0) and red becomes black, so a tinted gun reads the same as empty space.
    const Probe probes[] = {
        {"body alone", 900, 650, {0, 255, 0}, {0, 255, 0}},
        {"front arm over the body", 1000, 530, {255, 255, 255}, {0, 255, 255}},
        {"front arm over the gun", 1040, 520, {255, 255, 255}, {0, 255, 255}},
        {"head over the body", 930, 420, {255, 255, 0}, {0, 255, 0}},
        {"head over the gun", 1030, 420, {255, 255, 0}, {0, 255, 0}},
        {"gun over the body", 1052, 420, {255, 0, 0}, {0, 0, 0}},
        {"gun beyond the body", 1100, 420, {255, 0, 0}, {0, 0, 0}},
        {"nothing", 700, 540, {0, 0, 0}, {0, 0, 0}},
    };
    // A black clear gives the "nothing" probe its expected value and wipes the previous draw.
    al_clear_to_color(al_map_rgb(0, 0, 0));
    figure.drawObjects();
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAtWorld(display, p.x, p.y), p.plain) << p.where;

    QM::ExtBitmap* body = figure.sprites->get("player");
    body->tint = QM::Color(0.0f, 1.0f, 1.0f);
    body->tintStart = body->tint;
    al_clear_to_color(al_map_rgb(0, 0, 0));
    figure.drawObjects();
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAtWorld(display, p.x, p.y), p.cyan) << "tinted: " << p.where;
}

} // namespace
