// The shipped camera levels are fair: a camera can be shot only from where it sees the player (so
// it fires back), never from the start, and no dialog card opens where a camera sees the player.
// The walls and ceilings are the level's own physics world, asked by ray cast.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ActorsPlay.h"
#include "FileText.h"
#include "QMALengine/ExtBitmapManager.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/NPCs.h"

namespace {

using namespace testing_support;

constexpr float hitReach = 55.0f;   // px: a shot this near the head centre hits (the head is 120 px wide)
constexpr float muzzleReach = 200.0f; // px from the shoulder to the muzzle along the aim
constexpr float anyDistance = 100000.0f;

struct Camera {
    QM::Vec2 head;
    float sight;
};

// One place the player can stand: feet at (x, floor).
struct Stand {
    float x, floor;
    QM::Rect rect() const { return QM::Rect(x - 100.0f, floor - 300.0f, 200.0f, 300.0f); }
};

std::vector<Camera> cameras(GameHarness& game)
{
    std::vector<Camera> out;
    for (const EnemyRecord& record : game.enemies->records) {
        const QM::Rect* head = game.enemies->sprites->getRect(record.headKey);
        out.push_back({QM::Vec2(head->x, head->y), record.sightRadius});
    }
    return out;
}

// Every 50 px of every walkway the level paints (its walkway tiles mark the tops of the ground).
std::vector<Stand> walkways(const std::string& levelText)
{
    std::vector<Stand> out;
    std::istringstream lines(levelText);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag, picture;
        float x = 0.0f, y = 0.0f, w = 0.0f;
        if (!(words >> tag >> picture >> x >> y >> w) || tag != "BG" ||
            picture.find("ground_top.png") == std::string::npos)
            continue;
        for (float s = x + 25.0f; s < x + w; s += 50.0f)
            out.push_back({s, y});
    }
    return out;
}

// Whether a shot fired by the standing player can reach the head: a clear line from the muzzle
// (out along the aim from the shoulder, which lies 35 to 65 px above the body's centre, with the
// run frames) to some point within a hit of the head centre.
bool shotReaches(QM::PhysicsWorld& world, const Stand& s, const Camera& cam)
{
    for (float up : {35.0f, 50.0f, 65.0f}) {
        const QM::Vec2 shoulder(s.x, s.floor - 150.0f - up);
        for (int k = -1; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.7853982f;
            const QM::Vec2 aim = k < 0 ? cam.head : cam.head + QM::Vec2(std::cos(a) * hitReach, std::sin(a) * hitReach);
            const QM::Vec2 d = aim - shoulder;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length <= muzzleReach)
                return true;
            if (world.hasLineOfSight(shoulder + QM::Vec2(d.x * muzzleReach / length, d.y * muzzleReach / length), aim, anyDistance))
                return true;
        }
    }
    return false;
}

// The camera's own sight test on the player's rectangle (the player's body left out of the world:
// targets are the side middles, which lie beside the body, or all four when `allTargets`).
bool cameraSees(QM::PhysicsWorld& world, const Stand& s, const Camera& cam, bool allTargets)
{
    const QM::Rect r = s.rect();
    std::vector<QM::Vec2> targets = {QM::Vec2(r.x + r.w, r.y + r.h * 0.5f), QM::Vec2(r.x, r.y + r.h * 0.5f)};
    if (allTargets) {
        targets.emplace_back(r.x + r.w * 0.5f, r.y + r.h - 1.0f);
        targets.emplace_back(r.x + r.w * 0.5f, r.y);
    }
    for (const QM::Vec2& t : targets)
        if (world.hasLineOfSight(cam.head, t, cam.sight))
            return true;
    return false;
}

bool touches(const QM::Rect& a, const QM::Rect& p)
{
    return std::fabs((a.x + a.w * 0.5f) - (p.x + p.w * 0.5f)) <= a.w * 0.5f + p.w * 0.5f &&
           std::fabs((a.y + a.h * 0.5f) - (p.y + p.h * 0.5f)) <= a.h * 0.5f + p.h * 0.5f;
}

struct ShippedLevel {
    std::string name, path;
};

std::vector<ShippedLevel> shippedLevels(GameHarness& game)
{
    std::vector<ShippedLevel> out;
    for (const LevelPack& pack : game.levelPacks)
        for (const auto& level : pack.levels)
            out.push_back({pack.name + " / " + level.name, level.path});
    return out;
}

// Starts a shipped level as the level select does, from the main menu (Escape leaves a level there
// and takes its ground with it).
void startShipped(GameHarness& game, const ShippedLevel& level, int settle)
{
    if (game.screen == Ingame) {
        game.press(ALLEGRO_KEY_ESCAPE);
        game.tick();
    }
    ASSERT_EQ(game.screen, MainMenu);
    playLevel(game, level.path, settle);
}

TEST(ShippedCameraSight, ACameraIsShotOnlyFromWhereItSeesThePlayerAndNoCardOpensInItsSight)
{
    GameHarness game("camera-sight");
    game.tick();
    const std::vector<ShippedLevel> levels = shippedLevels(game);
    ASSERT_EQ(levels.size(), 15u);
    int cameraLevels = 0, cardsChecked = 0;
    for (const ShippedLevel& level : levels) {
        SCOPED_TRACE(level.name);
        ASSERT_NO_FATAL_FAILURE(startShipped(game, level, 1));
        const std::vector<Camera> cams = cameras(game);
        if (cams.empty())
            continue;
        ++cameraLevels;
        // The start: seen from where the player stands before the body is taken out of the world.
        const QM::Rect* body = game.player->sprites->getRect("player"); // centred on the body
        const Stand start{body->x, body->y + body->h * 0.5f};
        game.physics->destroyCapsule("player");
        QM::PhysicsWorld& world = *game.physics;
        const std::vector<Stand> stands = walkways(readFile(level.path));
        ASSERT_GT(stands.size(), 50u);

        for (std::size_t c = 0; c < cams.size(); ++c) {
            SCOPED_TRACE("camera " + std::to_string(c));
            EXPECT_FALSE(shotReaches(world, start, cams[c])) << "shot down from the start";
            EXPECT_FALSE(cameraSees(world, start, cams[c], true)) << "sees the start";
            int reachable = 0;
            for (const Stand& s : stands) {
                if (!shotReaches(world, s, cams[c]))
                    continue;
                ++reachable;
                EXPECT_TRUE(cameraSees(world, s, cams[c], false))
                    << "shot from x " << s.x << " on the floor at y " << s.floor << " without being seen";
            }
            // Something must be able to bring it down, or the test would pass on a level of walls.
            EXPECT_GT(reachable, 4);
        }
        for (const DialogRecord& d : game.dialogs->records) {
            for (const Stand& s : stands) {
                if (!touches(d.triggerArea, s.rect()))
                    continue;
                ++cardsChecked;
                for (std::size_t c = 0; c < cams.size(); ++c)
                    EXPECT_FALSE(cameraSees(world, s, cams[c], true))
                        << "card \"" << d.title << "\" opens at x " << s.x << " in camera " << c << "'s sight";
            }
        }
    }
    EXPECT_EQ(cameraLevels, 10);
    EXPECT_GT(cardsChecked, 0);
}

// The player starts in the open: no NPC figure (200 x 300 px) stands over the start.
TEST(ShippedCameraSight, NoFigureStandsOnThePlayersStart)
{
    GameHarness game("start-clear");
    game.tick();
    for (const ShippedLevel& level : shippedLevels(game)) {
        SCOPED_TRACE(level.name);
        ASSERT_NO_FATAL_FAILURE(startShipped(game, level, 1));
        const QM::Rect body = *game.player->sprites->getRect("player"); // centred on the body
        for (const NPCRecord& npc : game.npcs->records)
            EXPECT_GT(std::fabs(npc.x + 100.0f - body.x), 100.0f + body.w * 0.5f) << "figure at x " << npc.x;
    }
}

// The same from the player's side, in play: from the start, clicking at every camera brings none
// down, and no camera fires.
TEST(ShippedCameraSight, ShotsFromTheStartEndOnTheWalls)
{
    GameHarness game("camera-start");
    game.tick();
    int fired = 0;
    for (const ShippedLevel& level : shippedLevels(game)) {
        SCOPED_TRACE(level.name);
        ASSERT_NO_FATAL_FAILURE(startShipped(game, level, 2));
        // No card opens here: every click goes to the gun.
        for (DialogRecord& d : game.dialogs->records)
            d.triggered = true;
        const std::vector<Camera> cams = cameras(game);
        for (std::size_t c = 0; c < cams.size(); ++c) {
            for (int t = 0; t < 150; ++t) {
                aimAtWorld(game, cams[c].head.x, cams[c].head.y);
                const bool click = t % 10 == 0 && t < 60;
                const std::size_t before = shotsOfKind(game, QM::PhysicsWorld::kindPlayerShot).size();
                if (click)
                    game.input->mousePressed[1] = true;
                game.tick();
                if (click && shotsOfKind(game, QM::PhysicsWorld::kindPlayerShot).size() > before)
                    ++fired;
            }
        }
        for (std::size_t c = 0; c < cams.size(); ++c)
            EXPECT_EQ(game.enemies->records[c].hitPoints, 5) << "camera " << c;
        EXPECT_TRUE(shotsOfKind(game, QM::PhysicsWorld::kindCameraShot).empty());
        EXPECT_EQ(game.player->health, 5);
    }
    // Six clicks at each of the 15 cameras, every one a shot.
    EXPECT_EQ(fired, 6 * 15);
}

} // namespace
