#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/PhysicsWorld.h"
#include "GameHarness.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameHarness;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb sky{0, 0, 255};
const Rgb earth{0, 255, 0};
const Rgb red{255, 0, 0};
const Rgb yellow{255, 255, 0};
const Rgb magenta{255, 0, 255};

// A plain picture file in the data copy.
void writeImage(const std::string& path, Rgb c)
{
    fs::create_directories(fs::path(path).parent_path());
    ALLEGRO_BITMAP* image = al_create_bitmap(16, 16);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                 static_cast<unsigned char>(c.b)));
    al_set_target_bitmap(target);
    ASSERT_TRUE(al_save_bitmap(path.c_str(), image)) << path;
    al_destroy_bitmap(image);
}

// A level as the editor saves one, in plain colours: a sky and two earth fills behind everything,
// ground to x 1200 and again from x 1600, a wall higher than the player in the way that crumbles 0.5 s after the player
// first touches it, a bridge over the gap that crumbles 1 s after, a shelf with a crate in the air,
// a disc hanging above it and a disc on the path that crumbles at once. Backgrounds listed in the
// order given (earth over sky unless the order is turned round).
std::string propsLevel(bool earthFirst)
{
    const std::string skyLine = "BG Editor/Backgrounds/sky.png -100.000000 -700.000000 3400.000000 1900.000000 0.000000\n";
    const std::string earthLines = "BG Editor/Backgrounds/earth.png 0.000000 950.000000 1200.000000 500.000000 0.000000\n"
                                   "BG Editor/Backgrounds/earth.png 1600.000000 950.000000 1700.000000 500.000000 0.000000\n";
    return "PLY 300.000000 800.000000\n"
           "CAM -100.000000 -700.000000 3400.000000 1900.000000\n"
           "FE 1500.000000\n"
           "G 3000.000000 775.000000\n\n" +
           (earthFirst ? earthLines + skyLine : skyLine + earthLines) +
           "\nSF 0.000000 -700.000000 0.000000 950.000000 1200.000000 950.000000\n"
           "SF 1600.000000 950.000000 3300.000000 950.000000 3300.000000 -700.000000\n\n"
           // wall, bridge, shelf, crate
           "B Editor/Boxes/red.png 0 700.000000 450.000000 80.000000 500.000000 0.000000 1.000000 0.500000 0 0.500000\n"
           "B Editor/Boxes/yellow.png 0 1200.000000 950.000000 400.000000 50.000000 0.000000 1.000000 0.500000 0 "
           "1.000000\n"
           "B Editor/Boxes/yellow.png 0 1800.000000 600.000000 400.000000 30.000000 0.000000 1.000000 0.500000 0 "
           "-1.000000\n"
           "B Editor/Boxes/red.png 1 1950.000000 500.000000 100.000000 100.000000 0.000000 1.000000 0.500000 0 "
           "-1.000000\n"
           // hanging disc, disc on the path
           "C Editor/Circles/magenta.png 0 1900.000000 300.000000 80.000000 80.000000 0.000000 1.000000 0.500000 0 "
           "-1.000000\n"
           "C Editor/Circles/magenta.png 1 2400.000000 870.000000 80.000000 80.000000 0.000000 1.000000 0.500000 0 "
           "0.000000\n";
}

const char* const levelPath = "Editor/Levels/props.txt";

// The real game with the props level written into its data copy, started as the level select's
// LOAD starts a custom map.
struct PropsPlay {
    explicit PropsPlay(const std::string& name, bool earthFirst = false) : game(name)
    {
        writeImage("Editor/Backgrounds/sky.png", sky);
        writeImage("Editor/Backgrounds/earth.png", earth);
        writeImage("Editor/Boxes/red.png", red);
        writeImage("Editor/Boxes/yellow.png", yellow);
        writeImage("Editor/Circles/magenta.png", magenta);
        fs::create_directories("Editor/Levels");
        std::ofstream(levelPath) << propsLevel(earthFirst);
        game.levelIndex = -1;
        game.levelPath = levelPath;
        game.startLevel(game.levelPath);
        game.screen = Ingame;
    }

    // The drawn frame's colour at a world point, read from the back buffer before the flip;
    // the frame is also saved beside the data copy as name.png to look at.
    std::vector<Rgb> shoot(const std::string& name, const std::vector<QM::Vec2>& points)
    {
        al_clear_to_color(al_map_rgb(0, 0, 0));
        game.draw();
        ALLEGRO_BITMAP* back = al_get_backbuffer(game.display->display);
        al_save_bitmap((game.dataDir + "/" + name + ".png").c_str(), back);
        al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        std::vector<Rgb> out;
        const QM::Camera& view = *game.camera;
        for (const QM::Vec2& p : points) {
            const int x = static_cast<int>((p.x - view.x) * static_cast<float>(game.display->windowWidth) / view.viewWidth);
            const int y = static_cast<int>((p.y - view.y) * static_cast<float>(game.display->windowHeight) / view.viewHeight);
            EXPECT_TRUE(x >= 0 && y >= 0 && x < game.display->windowWidth && y < game.display->windowHeight)
                << "world point (" << p.x << ", " << p.y << ") is out of view";
            unsigned char r = 0, g = 0, b = 0;
            al_unmap_rgb(al_get_pixel(back, x, y), &r, &g, &b);
            out.push_back(Rgb{r, g, b});
        }
        al_unlock_bitmap(back);
        al_flip_display();
        return out;
    }

    bool hasBox(const std::string& key) const { return game.physics->findSquare("b_" + key) != nullptr; }
    bool hasDisc(const std::string& key) const { return game.physics->findCircle("c_" + key) != nullptr; }

    // Every object back in its armed state with its body built.
    void expectAllArmed()
    {
        EXPECT_EQ(game.physics->squares.size(), 4u);
        EXPECT_EQ(game.physics->circles.size(), 2u);
        const int boxTicks[] = {30, 60};
        for (int i = 0; i < 2; ++i) {
            const BoxRecord& r = game.boxes->records[static_cast<std::size_t>(i)];
            EXPECT_FALSE(r.touched) << r.key;
            EXPECT_FALSE(r.destroyed) << r.key;
            EXPECT_EQ(r.delayFrames, boxTicks[i]) << r.key;
        }
        EXPECT_FALSE(game.circles->records[1].destroyed);
        EXPECT_EQ(game.circles->records[1].delayFrames, 0);
    }

    GameHarness game;
};

// Object colours at points inside each object, clear of the others and of the player.
const QM::Vec2 inSky(1000.0f, 200.0f);
const QM::Vec2 inEarth(600.0f, 1100.0f);
const QM::Vec2 inWall(740.0f, 500.0f);
const QM::Vec2 inBridge(1400.0f, 975.0f);
const QM::Vec2 inShelf(1850.0f, 615.0f);
const QM::Vec2 inCrate(2000.0f, 550.0f);
const QM::Vec2 inHangingDisc(1940.0f, 340.0f);
const QM::Vec2 inPathDisc(2440.0f, 910.0f);

} // namespace

TEST(PropsPlay, TheLevelShowsItsBackgroundsBoxesAndDiscsWhereItPutsThem)
{
    PropsPlay play("props-shot");
    play.game.ticks(30); // the crate settles on its shelf, the camera on the player
    const std::vector<Rgb> seen =
        play.shoot("props-start", {inSky, inEarth, inWall, inBridge, inShelf, inCrate, inHangingDisc, inPathDisc});
    EXPECT_EQ(seen, (std::vector<Rgb>{sky, earth, red, yellow, yellow, red, magenta, magenta}));
    // The bodies are where the level file put the objects.
    EXPECT_NEAR(play.game.physics->findSquare("b_3")->body->GetPosition().y * 100.0f, 550.0f, 2.0f);
    EXPECT_FLOAT_EQ(play.game.physics->findCircle("c_0")->body->GetPosition().x * 100.0f, 1940.0f);
}

TEST(PropsPlay, BackgroundsAreDrawnInTheirListOrder)
{
    // The sky listed after the earth covers it.
    PropsPlay play("props-order", true);
    play.game.ticks(2);
    EXPECT_EQ(play.shoot("props-order", {inEarth, inSky, inWall}), (std::vector<Rgb>{sky, sky, red}));
}

TEST(PropsPlay, AScriptedRunCrumblesItsWayThroughAndEveryRestartBringsTheObjectsBack)
{
    PropsPlay play("props-run");
    GameHarness& game = play.game;
    play.expectAllArmed();

    game.hold(ALLEGRO_KEY_D, true);
    int wallTouched = -1;
    int wallGone = -1;
    int bridgeTouched = -1;
    int bridgeGone = -1;
    int t = 0;
    for (; t < 60 * 30 && !game.levelWon && !game.levelLost; ++t) {
        game.tick();
        const BoxRecord& wall = game.boxes->records[0];
        const BoxRecord& bridge = game.boxes->records[1];
        if (wallTouched < 0 && wall.touched)
            wallTouched = t;
        if (wallGone < 0 && !play.hasBox("0"))
            wallGone = t;
        // Once its crumble effect has played, the sky shows where the wall stood, above the player.
        if (wallGone >= 0 && t == wallGone + 20) {
            EXPECT_EQ(play.shoot("props-wall-gone", {inWall}), std::vector<Rgb>{sky});
        }
        if (bridgeTouched < 0 && bridge.touched)
            bridgeTouched = t;
        if (bridgeGone < 0 && !play.hasBox("1")) {
            bridgeGone = t;
            // The bridge held until the player was over the gap and on the far ground.
            EXPECT_GT(game.player->getRect().x, 1600.0f);
        }
    }
    game.hold(ALLEGRO_KEY_D, false);
    EXPECT_TRUE(game.levelWon) << "player at x " << game.player->getRect().x << " after " << t << " ticks";
    EXPECT_FALSE(game.levelLost);
    EXPECT_EQ(wallGone - wallTouched, 31);
    EXPECT_EQ(bridgeGone - bridgeTouched, 61);
    EXPECT_TRUE(game.boxes->records[0].destroyed);
    EXPECT_TRUE(game.boxes->records[1].destroyed);
    EXPECT_TRUE(game.circles->records[1].destroyed);
    EXPECT_FALSE(play.hasDisc("1"));
    // What nothing of the player's touched stays.
    EXPECT_TRUE(play.hasBox("2"));
    EXPECT_TRUE(play.hasBox("3"));
    EXPECT_TRUE(play.hasDisc("0"));
    EXPECT_FALSE(game.boxes->records[2].touched);

    // R restarts the level: every crumbled object is back, armed again, and drawn again.
    game.press(ALLEGRO_KEY_R);
    game.tick();
    EXPECT_FALSE(game.levelWon);
    play.expectAllArmed();
    EXPECT_EQ(play.shoot("props-restarted", {inWall, inBridge, inPathDisc}), (std::vector<Rgb>{red, yellow, magenta}));

    // The wall crumbles again in this run as in the first.
    game.hold(ALLEGRO_KEY_D, true);
    for (int i = 0; i < 600 && !game.boxes->records[0].destroyed; ++i)
        game.tick();
    game.hold(ALLEGRO_KEY_D, false);
    EXPECT_TRUE(game.boxes->records[0].destroyed);

    // A stop and a new start from the level file do the same.
    game.stopLevel();
    EXPECT_TRUE(game.physics->squares.empty());
    EXPECT_TRUE(game.physics->circles.empty());
    game.startLevel(game.levelPath);
    game.tick();
    play.expectAllArmed();
}
