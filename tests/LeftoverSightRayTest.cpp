#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Rect.h"
#include "ActorsPlay.h"
#include "EditorHarness.h"
#include "actors/Enemies.h"
#include "level/Gate.h"
#include "level/Player.h"

// The editor draws the sight rays the physics world recorded in its last step, in pure red over
// everything. A run that ends takes its rays with it: neither a level left for the menu nor a test
// play that ended leaves one on the editor's view.
namespace {

using testing_support::EditorHarness;
using testing_support::Picture;

// The player stands at (300, 800) px on the floor; the camera, 400 px to its right and a little
// higher, sees it within its 500 px.
const std::string cameraLevel = "E 800 780 0 0 500\n";

// Ticks until the cameras have recorded a sight ray; the rays of that tick.
std::vector<QM::Rect> tickUntilRays(EditorHarness& game)
{
    for (int t = 0; t < 10 && game.physics->rayCast->rays.empty(); ++t)
        game.tick();
    return game.physics->rayCast->rays;
}

// Of nine points spread along each ray, how many have a pure red px (as drawRayCasts draws) within
// 2 window px, as the view stood when the picture was drawn.
int redPointsAlong(EditorHarness& game, const Picture& picture, const std::vector<QM::Rect>& rays)
{
    int found = 0;
    for (const QM::Rect& ray : rays)
        for (int i = 1; i <= 9; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            int cx = 0, cy = 0;
            testing_support::worldToWindow(game, ray.x + (ray.w - ray.x) * t, ray.y + (ray.h - ray.y) * t, cx, cy);
            bool red = false;
            for (int y = cy - 2; y <= cy + 2; ++y)
                for (int x = cx - 2; x <= cx + 2; ++x) {
                    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
                        continue;
                    const Picture::Pixel p = picture.at(x, y);
                    red = red || (p.r >= 250 && p.g <= 5 && p.b <= 5);
                }
            found += red ? 1 : 0;
        }
    return found;
}

// Main menu, then "Create level" and the editor's first update.
void createLevel(EditorHarness& game)
{
    game.tick();
    game.click(672, 630);
    game.tick();
}

TEST(SightRays, ALevelLeftWithEscapeLeavesNoRayInTheEditor)
{
    EditorHarness game("sight-ray-level-left");
    game.tick();
    testing_support::writeLevel("Editor/Levels/seen.txt", cameraLevel);
    testing_support::playLevel(game, "Editor/Levels/seen.txt");
    const std::vector<QM::Rect> rays = tickUntilRays(game);
    ASSERT_FALSE(rays.empty()) << "the camera never looked at the player";

    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    ASSERT_EQ(game.screen, MainMenu);
    createLevel(game);
    ASSERT_EQ(game.screen, Editor);
    EXPECT_TRUE(game.physics->rayCast->rays.empty());
    const Picture picture = testing_support::drawAndRead(game);
    EXPECT_EQ(redPointsAlong(game, picture, rays), 0) << "the level's last sight ray is drawn in the editor";
}

// Each way out of a test play in which the camera sees the player: the ray shows while it runs and
// is gone from the frame after it.
TEST(SightRays, NoWayOutOfTestPlayLeavesItsRay)
{
    struct WayOut {
        const char* name;
        std::function<void(EditorHarness&)> leave;
    };
    const std::vector<WayOut> ways = {
        {"Space", [](EditorHarness& g) { g.pressAndTick(ALLEGRO_KEY_SPACE); }},
        {"Stop", [](EditorHarness& g) { g.clickRun(); }},
        {"Escape", [](EditorHarness& g) { g.pressAndTick(ALLEGRO_KEY_ESCAPE); }},
        {"win",
         [](EditorHarness& g) {
             // The gate on the player and the camera's last hit point taken by a shot at its head
             // in the tick it looks: the gate opens in that tick, with the player in it.
             const QM::Rect p = g.player->getRect();
             g.gate->setCentre(QM::Vec2(p.x + p.w * 0.5f, p.y + p.h * 0.5f));
             g.enemies->records[0].hitPoints = 1;
             const QM::Rect* head = g.enemies->sprites->getRect(g.enemies->records[0].headKey);
             QM::PhysicsWorld::setBodyTag(g.physics->shootProjectile(QM::Vec2(head->x, head->y), QM::Vec2(0, -1)),
                                          QM::PhysicsWorld::kindPlayerShot);
             g.tick();
         }},
        {"loss",
         [](EditorHarness& g) {
             // The camera's next shot takes the last point.
             g.player->health = 1;
             for (int t = 0; t < 200 && g.editorTab == RunTab; ++t)
                 g.tick();
         }},
        {"back arrow, then Create level",
         [](EditorHarness& g) {
             g.clickBack();
             createLevel(g);
         }},
    };
    EditorHarness game("sight-ray-test-play");
    testing_support::writeLevel(game.dataDir + "/Editor/Levels/seen.txt", cameraLevel);
    game.enterEditor();
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        game.loadMap("seen.txt");
        ASSERT_EQ(game.enemies->records.size(), 1u);
        game.pressAndTick(ALLEGRO_KEY_SPACE);
        ASSERT_EQ(game.editorTab, RunTab);
        const std::vector<QM::Rect> rays = tickUntilRays(game);
        ASSERT_FALSE(rays.empty()) << "the camera never looked at the player";
        const int shown = redPointsAlong(game, testing_support::drawAndRead(game), rays);
        ASSERT_EQ(shown, static_cast<int>(rays.size()) * 9) << "test play draws its rays";

        way.leave(game);
        ASSERT_EQ(game.screen, Editor);
        ASSERT_NE(game.editorTab, RunTab);
        EXPECT_TRUE(game.physics->rayCast->rays.empty());
        EXPECT_EQ(redPointsAlong(game, testing_support::drawAndRead(game), rays), 0);
    }
}

} // namespace
