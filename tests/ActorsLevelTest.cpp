#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/DialogSystem.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/LightSystem.h"
#include "ActorsPlay.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/RunRules.h"

namespace {

using testing_support::GameHarness;
using testing_support::Picture;

// The first level of the shipped pack, replaced in the data copy by a level with every kind of
// actor: a dialog on the way, a camera over the walkway, a lever before the gate, an NPC at the
// start, a red light over the start and a blue one that blinks over the lever. A white wall
// behind everything shows what colour the light has.
const char* const levelText = "PLY 300 800\nCAM -100 -600 4200 1800\nFE 2000\nG 3000 775\n"
                              "E 1400 450 0 0 700\n"
                              "LE 2000 800 0 -1\n"
                              "D 750 600 100 350 20 15 Welcome Shoot&the&camera,&then&the&lever -1\n"
                              "N 450 650 1 1\n"
                              "BG Resources/Images/Levels/white.png -100 -600 4200 1800 0\n"
                              "L 600 300 1 0 0 400 1 -1 0 0 1\n"
                              "L 2400 300 0 0 1 300 1 0.5 0.5 5 1\n"
                              "SF 0 950 4000 950\n";

void writeWhiteImage(const std::string& path)
{
    ALLEGRO_BITMAP* image = al_create_bitmap(16, 16);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    al_set_target_bitmap(target);
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image));
    al_destroy_bitmap(image);
}

float playerX(GameHarness& game) { return game.player->getRect().x + game.player->getRect().w / 2.0f; }

// Holds key until done() or maxTicks have passed; done is asked after every tick.
template <typename Done>
bool walk(GameHarness& game, int key, Done done, int maxTicks)
{
    game.hold(key, true);
    bool reached = false;
    for (int t = 0; t < maxTicks && !reached; ++t) {
        game.tick();
        reached = done();
    }
    game.hold(key, false);
    return reached;
}

// Whether a pixel of the window near (x, y) is the red of a camera's shot on the dimly lit wall:
// red well above green and blue, which the ambient-lit white wall has equal.
bool redNear(const Picture& p, int x, int y)
{
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -20; dx <= 20; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= p.width || py >= p.height)
                continue;
            const Picture::Pixel c = p.at(px, py);
            if (c.r > c.g + 15 && c.r > c.b + 15 && c.g < 40)
                return true;
        }
    return false;
}

TEST(ActorsLevel, ALevelWithEveryActorIsWonFromTheLevelSelectAndShowsItsLightsAndShots)
{
    GameHarness game("actors-level");
    writeWhiteImage("Resources/Images/Levels/white.png");
    std::ofstream("Resources/LevelPacks/Intake/level_1.txt") << levelText;
    game.tick();

    // Level select, first level.
    game.clickDesign(672, 500);
    game.ticks(2);
    ASSERT_EQ(game.screen, Levels);
    game.clickDesign(480, 500);
    game.ticks(2);
    ASSERT_EQ(game.screen, Ingame);
    ASSERT_EQ(game.enemies->records.size(), 1u);
    ASSERT_EQ(game.levers->records.size(), 1u);
    ASSERT_EQ(game.dialogs->records.size(), 1u);
    ASSERT_EQ(game.npcs->records.size(), 1u);
    ASSERT_EQ(game.lights->records.size(), 2u);
    QM::DialogSystem& cards = *game.dialogs->dialogSystem;
    EXPECT_FALSE(game.gate->open);

    // Into the dialog's area; read it and close it.
    ASSERT_TRUE(walk(game, ALLEGRO_KEY_D, [&] { return cards.getCard("0")->open; }, 300));
    game.ticks(10);
    ASSERT_TRUE(cards.getCard("0")->open);
    game.clickDesign(960.0f, 740.0f);
    game.tick();
    game.releaseMouse();
    EXPECT_FALSE(cards.getCard("0")->open);

    // On to where the camera sees the player, and shoot it down while it shoots back.
    ASSERT_TRUE(walk(game, ALLEGRO_KEY_D, [&] { return playerX(game) >= 1000.0f; }, 300));
    game.ticks(20);
    const QM::Rect* head = game.enemies->sprites->getRect("0c");
    bool pictured = false;
    for (int t = 0; t < 1200 && game.enemies->records[0].hitPoints > 0; ++t) {
        if (t % 15 == 0) {
            testing_support::aimAtWorld(game, head->x, head->y);
            game.input->mousePressed[1] = true;
        }
        game.tick();
        // One picture while a camera shot is well on its way.
        for (QM::Projectile* shot : testing_support::shotsOfKind(game, QM::PhysicsWorld::kindCameraShot)) {
            const b2Vec2 p = shot->body->GetPosition();
            const float fromHead = std::hypot(p.x * 100.0f - head->x, p.y * 100.0f - head->y);
            if (pictured || fromHead < 150.0f || fromHead > 350.0f)
                continue;
            pictured = true;
            const Picture picture = testing_support::drawAndRead(game, "actors-lit");
            int x = 0, y = 0;
            testing_support::worldToWindow(game, p.x * 100.0f, p.y * 100.0f, x, y);
            EXPECT_TRUE(redNear(picture, x, y)) << "camera shot at window " << x << "," << y;

            // The steady red light over the start and the blinking blue one, lit now.
            EXPECT_GT(game.lights->lightSystem->getIntensity("1"), 0.0f);
            int rx = 0, ry = 0, bx = 0, by = 0, ax = 0, ay = 0;
            testing_support::worldToWindow(game, 600.0f, 300.0f, rx, ry);
            testing_support::worldToWindow(game, 2400.0f, 300.0f, bx, by);
            testing_support::worldToWindow(game, 1600.0f, -300.0f, ax, ay);
            ASSERT_TRUE(rx >= 0 && ry >= 0 && bx < picture.width && by < picture.height && ay >= 0);
            const Picture::Pixel red = picture.at(rx, ry), blue = picture.at(bx, by), dim = picture.at(ax, ay);
            EXPECT_GT(red.r, red.g + 100) << red.r << " " << red.g << " " << red.b;
            EXPECT_GT(red.r, red.b + 100);
            EXPECT_GT(blue.b, blue.r + 100) << blue.r << " " << blue.g << " " << blue.b;
            EXPECT_GT(blue.b, blue.g + 100);
            // Where no light reaches the white wall is a grey of about half its brightness.
            EXPECT_LT(std::abs(dim.r - dim.b), 10) << dim.r << " " << dim.g << " " << dim.b;
            EXPECT_NEAR(dim.r, 128, 20);
        }
    }
    EXPECT_TRUE(pictured);
    ASSERT_LE(game.enemies->records[0].hitPoints, 0);

    // The blinking blue light at its full 300 px between fades: a wide blue glow, as the red one is
    // a wide red glow.
    QM::LightSystem& lights = *game.lights->lightSystem;
    for (int t = 0; t < 400 && lights.getIntensity("1") < 300.0f; ++t)
        game.tick();
    ASSERT_FLOAT_EQ(lights.getIntensity("1"), 300.0f);
    const Picture glow = testing_support::drawAndRead(game, "actors-lights");
    for (const float off : {0.0f, 100.0f}) {
        int rx = 0, ry = 0, bx = 0, by = 0;
        testing_support::worldToWindow(game, 600.0f + off, 300.0f, rx, ry);
        testing_support::worldToWindow(game, 2400.0f + off, 300.0f, bx, by);
        ASSERT_TRUE(rx >= 0 && bx < glow.width && ry >= 0 && by < glow.height);
        const Picture::Pixel red = glow.at(rx, ry), blue = glow.at(bx, by);
        EXPECT_GT(red.r, red.g + 80) << off << " px from the red light: " << red.r << " " << red.g << " " << red.b;
        EXPECT_GT(red.r, red.b + 80) << off;
        EXPECT_GT(blue.b, blue.r + 80) << off << " px from the blue light: " << blue.r << " " << blue.g << " "
                                        << blue.b;
        EXPECT_GT(blue.b, blue.g + 80) << off;
    }
    EXPECT_GT(game.player->health, 0);
    EXPECT_FALSE(game.gate->open) << "the lever is still off";

    // The lever, then the gate.
    const QM::Rect lever = *game.levers->sprites->getRect("0");
    ASSERT_TRUE(walk(game, ALLEGRO_KEY_D, [&] { return run::rectsTouch(game.player->getRect(), lever); }, 600));
    game.press(ALLEGRO_KEY_E);
    game.tick();
    EXPECT_TRUE(game.levers->records[0].on);
    EXPECT_TRUE(game.gate->open);
    EXPECT_TRUE(walk(game, ALLEGRO_KEY_D, [&] { return game.levelWon; }, 600));
    EXPECT_FALSE(game.levelLost);
    // The NPC has been animating all along.
    EXPECT_TRUE(game.npcs->sprites->get("0")->playing);
    game.frame();

    // Menu: everything of the run is gone.
    game.clickDesign(960, 690);
    game.ticks(2);
    ASSERT_EQ(game.screen, MainMenu);
    EXPECT_EQ(cards.cards.size(), 0u);
    EXPECT_EQ(game.npcs->sprites->sprites.size(), 0u);
    EXPECT_EQ(game.lights->lightSystem->lights.size(), 0u);
    EXPECT_TRUE(game.importExport->isMapEmpty());
}

} // namespace
