#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "ActorsPlay.h"
#include "actors/Enemies.h"
#include "level/Gate.h"

namespace {

using testing_support::GameHarness;

constexpr double pi = 3.14159265358979323846;

// The effect players now running the shared animation under key.
int effectsOf(GameHarness& game, const char* key)
{
    const QM::Bitmap* first = game.animations->get(key)->frames[0].get();
    int n = 0;
    for (const auto& player : game.animations->players)
        if (!player->frames.empty() && player->frames[0] == first)
            ++n;
    return n;
}

QM::Vec2 headOf(GameHarness& game, int i)
{
    const QM::Rect* r = game.enemies->sprites->getRect(game.enemies->records[static_cast<std::size_t>(i)].headKey);
    return QM::Vec2(r->x, r->y);
}

// Whether camera i fired in the tick just run: a camera shot still at its head's centre.
bool firedThisTick(GameHarness& game, int i)
{
    const QM::Vec2 h = headOf(game, i);
    for (QM::Projectile* shot : testing_support::shotsOfKind(game, QM::PhysicsWorld::kindCameraShot)) {
        const b2Vec2 p = shot->body->GetPosition();
        if (std::fabs(p.x * 100.0f - h.x) < 1.0f && std::fabs(p.y * 100.0f - h.y) < 1.0f)
            return true;
    }
    return false;
}

// The player stands at x 300 px, its 200 x 300 px rectangle from y 650 to 950 and its 100 px
// wide body in the middle.
TEST(CamerasPlay, ACameraSeesThePlayerOnlyInRangeAndSightAndFiresEverySecond)
{
    GameHarness game("cameras-sight");
    testing_support::writeLevel("Editor/Levels/cams.txt",
                                // Out of range: the nearest edge middle is 600 px away.
                                "E 1000 800 0 0 500\n"
                                // In range but behind a wall.
                                "E -400 800 0 0 1000\nSF -100 500 -100 940\n"
                                // In range and in sight, a little above the player's centre.
                                "E 800 780 0 0 500\n");
    testing_support::playLevel(game, "Editor/Levels/cams.txt");
    ASSERT_EQ(game.enemies->records.size(), 3u);

    std::vector<int> fired[3];
    for (int t = 1; t <= 200; ++t) {
        game.tick();
        for (int i = 0; i < 3; ++i)
            if (firedThisTick(game, i))
                fired[i].push_back(t);
    }
    EXPECT_TRUE(fired[0].empty());
    EXPECT_TRUE(fired[1].empty());
    // The first shot on the 61st update of play, then one every 60.
    EXPECT_EQ(fired[2], (std::vector<int>{61, 121, 181}));
    // Unseen cameras keep their heads; the seeing one aims left and a little down, upright.
    EXPECT_FLOAT_EQ(game.enemies->sprites->getAngle("0c"), 0.0f);
    EXPECT_FLOAT_EQ(game.enemies->sprites->getAngle("1c"), 0.0f);
    const float aimed = game.enemies->sprites->getAngle("2c");
    EXPECT_GT(aimed, 1.5 * pi);
    EXPECT_LT(aimed, 2.0 * pi);
    EXPECT_FALSE(game.enemies->sprites->get("2c")->flipY);
    // Every shot that reached the player took a point.
    EXPECT_EQ(game.player->health, 2);
    EXPECT_FALSE(game.levelLost);

    // A dead player is not looked for: no aim, no shots, the reload frozen.
    game.player->health = 0;
    const int cooldown = game.enemies->records[2].shotCooldown;
    for (int t = 0; t < 120; ++t) {
        game.tick();
        EXPECT_FALSE(firedThisTick(game, 2));
    }
    EXPECT_EQ(game.enemies->records[2].shotCooldown, cooldown);
    EXPECT_FALSE(game.gate->open);
}

TEST(CamerasPlay, PlayerShotsBringACameraDownForTheRestOfTheRun)
{
    GameHarness game("cameras-down");
    // It sees nothing beyond 50 px, so only the player shoots.
    testing_support::writeLevel("Editor/Levels/down.txt", "E 1000 500 0.3 0 50\n");
    testing_support::playLevel(game, "Editor/Levels/down.txt", 30);
    const QM::Vec2 head = headOf(game, 0);
    EXPECT_FALSE(game.gate->open);

    std::vector<int> hitPoints;
    for (int shot = 0; shot < 7; ++shot) {
        testing_support::aimAtWorld(game, head.x, head.y);
        game.input->mousePressed[1] = true;
        game.ticks(40);
        hitPoints.push_back(game.enemies->records[0].hitPoints);
    }
    // One point a hit; down is down: later shots fly past the wreck.
    EXPECT_EQ(hitPoints, (std::vector<int>{4, 3, 2, 1, 0, 0, 0}));
    EXPECT_TRUE(game.gate->open);
    EXPECT_TRUE(game.enemies->allowsGateOpen());
    EXPECT_FLOAT_EQ(game.enemies->sprites->getAngle("0c"), 0.3f);

    // R: up again with every hit point, the gate closed.
    game.press(ALLEGRO_KEY_R);
    game.tick();
    EXPECT_EQ(game.enemies->records[0].hitPoints, 5);
    EXPECT_FALSE(game.gate->open);
    EXPECT_FLOAT_EQ(game.enemies->sprites->getAngle("0c"), 0.3f);
}

TEST(CamerasPlay, TwoHitsInOneUpdateBringACameraDownOnceAndNoShotHasNoDirection)
{
    GameHarness game("cameras-mends");
    testing_support::writeLevel("Editor/Levels/mends.txt", "E 1500 300 0 0 400\n");
    testing_support::playLevel(game, "Editor/Levels/mends.txt", 5);
    Enemies& cams = *game.enemies;
    const QM::Vec2 head = headOf(game, 0);
    const QM::Rect away(0, 0, 10, 10);

    // The player's centre exactly on the head: it looks that way but has nothing to fire along.
    cams.records[0].shotCooldown = 0;
    const QM::Rect onHead(head.x - 100.0f, head.y - 150.0f, 200.0f, 300.0f);
    const std::size_t before = game.physics->getProjectiles().size();
    cams.update(game.physics, true, onHead);
    EXPECT_EQ(game.physics->getProjectiles().size(), before);
    EXPECT_EQ(cams.records[0].shotCooldown, 0);
    EXPECT_FLOAT_EQ(cams.sprites->getAngle("0c"), static_cast<float>(pi / 2 + 3.1415926535897));

    // Two of the player's shots on the head with one point left: down once, one effect, one shot
    // spent.
    cams.records[0].hitPoints = 1;
    std::vector<b2Body*> shots;
    for (int i = 0; i < 2; ++i) {
        shots.push_back(game.physics->shootProjectile(QM::Vec2(head.x + 10.0f * static_cast<float>(i), head.y),
                                                      QM::Vec2(1.0f, 0.0f)));
        QM::PhysicsWorld::setBodyTag(shots.back(), QM::PhysicsWorld::kindPlayerShot);
    }
    // And a camera's shot, which never hurts a camera.
    QM::PhysicsWorld::setBodyTag(game.physics->shootProjectile(head, QM::Vec2(0.0f, 1.0f)),
                                 QM::PhysicsWorld::kindCameraShot);
    cams.update(game.physics, false, away);
    EXPECT_EQ(cams.records[0].hitPoints, 0);
    EXPECT_EQ(effectsOf(game, "block"), 1);
    EXPECT_EQ(effectsOf(game, "shot"), 1);
    int spent = 0;
    for (QM::Projectile* p : game.physics->getProjectiles())
        spent += p->done ? 1 : 0;
    EXPECT_EQ(spent, 1);
    // Down cameras do nothing more, however many shots arrive.
    cams.update(game.physics, false, away);
    EXPECT_EQ(cams.records[0].hitPoints, 0);
    EXPECT_EQ(effectsOf(game, "block"), 1);
}

} // namespace
