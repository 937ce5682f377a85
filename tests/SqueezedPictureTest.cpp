#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include "EditorHarness.h"
#include "GuiTestRig.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/Mipmaps.h"

// A picture drawn much narrower than tall (a wall column, a lamp cord) or much shorter than wide (a
// pillar's cap) stays as sharp along its other side as it is drawn unsqueezed. Built for every
// window size the tests run at.

namespace {

using testing_support::EditorHarness;

// A 400 x 400 px picture of black and white bands 8 px wide, by turns: rows (the bands across the
// picture, changing down it) or columns.
void writeBands(const std::string& path, bool rows)
{
    ALLEGRO_BITMAP* image = al_create_bitmap(400, 400);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    for (int at = 0; at < 400; at += 16) {
        const float a = static_cast<float>(at), b = static_cast<float>(at + 8);
        if (rows)
            al_draw_filled_rectangle(0.0f, a, 400.0f, b, al_map_rgb(0, 0, 0));
        else
            al_draw_filled_rectangle(a, 0.0f, b, 400.0f, al_map_rgb(0, 0, 0));
    }
    EXPECT_TRUE(al_save_bitmap(path.c_str(), image));
    al_set_target_bitmap(old);
    al_destroy_bitmap(image);
}

// How far the bands stand apart in the window's px: along the middle line of the world rectangle
// (x, y, w, h), down it for rows and across it for columns, the 90th percentile of red less the
// 10th, in 0 .. 255. The line's outer fifths are left out: its ends meet other pictures.
double bandContrast(const std::vector<unsigned char>& frame, const EditorHarness& game, float x, float y, float w,
                    float h, bool rows)
{
    const QM::Camera& camera = *game.camera;
    const int ww = game.display->windowWidth, wh = game.display->windowHeight;
    const auto windowX = [&](float wx) { return (wx - camera.x) * ww / camera.viewWidth; };
    const auto windowY = [&](float wy) { return (wy - camera.y) * wh / camera.viewHeight; };
    std::vector<int> reds;
    const int from = static_cast<int>(std::lround(rows ? windowY(y + h * 0.2f) : windowX(x + w * 0.2f)));
    const int to = static_cast<int>(std::lround(rows ? windowY(y + h * 0.8f) : windowX(x + w * 0.8f)));
    const int middle = static_cast<int>(rows ? windowX(x + w * 0.5f) : windowY(y + h * 0.5f));
    for (int i = from; i < to; ++i) {
        const int px = rows ? middle : i, py = rows ? i : middle;
        if (px < 0 || py < 0 || px >= ww || py >= wh)
            return 0.0;
        reds.push_back(frame[static_cast<std::size_t>((py * ww + px) * 4)]);
    }
    if (reds.size() < 10)
        return 0.0;
    std::sort(reds.begin(), reds.end());
    return reds[reds.size() * 9 / 10] - reds[reds.size() / 10];
}

// A band picture's place in a level, world px.
struct Place {
    bool rows;
    float x, y, w, h;
};

// Both band pictures in the data's backgrounds and a map of the maps folder, bands.txt, with the
// player at (playerX, 850) and a background at each place.
void writeBandsMap(EditorHarness& game, float playerX, const std::vector<Place>& places)
{
    writeBands(game.dataDir + "/Editor/Backgrounds/rows.png", true);
    writeBands(game.dataDir + "/Editor/Backgrounds/columns.png", false);
    std::ofstream level(game.dataDir + "/Editor/Levels/bands.txt", std::ios::binary | std::ios::trunc);
    level << "PLY " << playerX << " 850\nCAM -1500 -700 4000 1900\nFE 2000\nG 2400 775\nSF -1500 950 4000 950\n";
    for (const Place& p : places)
        level << "BG Editor/Backgrounds/" << (p.rows ? "rows" : "columns") << ".png " << p.x << ' ' << p.y << ' '
              << p.w << ' ' << p.h << " 0\n";
}

// One frame drawn over grey, its window px.
std::vector<unsigned char> greyFrame(EditorHarness& game)
{
    return testing_support::drawnPixels(game, al_map_rgba_f(0.5f, 0.5f, 0.5f, 1.0f));
}

// The first four places are rows at their own size, rows squeezed, columns at their own size and
// columns squeezed: each squeezed picture's bands stand at least 0.6 as far apart as its own.
void expectSharp(const std::vector<unsigned char>& frame, const EditorHarness& game, const std::vector<Place>& places,
                 const std::string& where)
{
    for (int k = 0; k < 2; ++k) {
        const Place& own = places[static_cast<std::size_t>(k * 2)];
        const Place& squeezed = places[static_cast<std::size_t>(k * 2 + 1)];
        const double unsqueezed = bandContrast(frame, game, own.x, own.y, own.w, own.h, own.rows);
        ASSERT_GT(unsqueezed, 150.0) << where << (own.rows ? "rows" : "columns")
                                     << ": the picture is not where it was put";
        EXPECT_GE(bandContrast(frame, game, squeezed.x, squeezed.y, squeezed.w, squeezed.h, squeezed.rows),
                  0.6 * unsqueezed)
            << where << (own.rows ? "rows drawn 40 x 400" : "columns drawn 400 x 40") << " at "
            << game.display->windowWidth << " x " << game.display->windowHeight;
    }
}

} // namespace

// Each band picture drawn at its own size beside a copy squeezed ten times across its bands
// (columns drawn 400 x 40, rows 40 x 400): measured from the window's px, the squeezed bands stand
// at least 0.6 as far apart as the unsqueezed ones. A read taken by the more squeezed side blurs
// them into one grey.
TEST(SqueezedPicture, KeepsItsBandsAlongItsLessSqueezedSide)
{
    EditorHarness game("squeezed-picture");
    // All within the camera's view of the player at the level's start.
    const std::vector<Place> places = {
        {true, -200.0f, 200.0f, 400.0f, 400.0f},
        {true, 300.0f, 200.0f, 40.0f, 400.0f},
        {false, 400.0f, 200.0f, 400.0f, 400.0f},
        {false, 400.0f, 700.0f, 400.0f, 40.0f},
    };
    writeBandsMap(game, 0.0f, places);

    game.enterEditor();
    game.playMap("bands.txt");
    game.ticks(2);
    // The second frame: the first gives a picture drawn small what it needs to be read that small.
    greyFrame(game);
    expectSharp(greyFrame(game), game, places, "");
}

// The editor's view zoomed in and out as a level is built, 12 wheel steps at a time, four times:
// every step draws the squeezed pictures at sizes never drawn before. Once the view holds still
// they are as sharp as before the zooming, in the editor's view and in test play after it, though
// the same picture drawn evenly shrunk has been given mipmaps.
TEST(SqueezedPicture, StaysSharpAfterTheEditorsViewHasBeenZoomed)
{
    EditorHarness game("squeezed-after-zoom");
    // In the editor's view (left of its panel, below its toolbar) at rest near 100 % and in the
    // camera's view of the player at the level's start. The last two are drawn shrunk alike both
    // ways, which gives their pictures mipmaps.
    const std::vector<Place> places = {
        {true, 100.0f, 200.0f, 400.0f, 400.0f},  {true, 600.0f, 200.0f, 40.0f, 400.0f},
        {false, 700.0f, 200.0f, 400.0f, 400.0f}, {false, 700.0f, 700.0f, 400.0f, 40.0f},
        {true, 100.0f, 650.0f, 100.0f, 100.0f},  {false, 250.0f, 650.0f, 100.0f, 100.0f},
    };
    writeBandsMap(game, 600.0f, places);
    game.enterEditor();
    game.loadMap("bands.txt");
    // Updates each followed by a drawn frame, as the run loop makes them; the last frame's px.
    const auto frames = [&game](int n) {
        std::vector<unsigned char> frame;
        for (int i = 0; i < n; ++i) {
            game.tick();
            frame = greyFrame(game);
        }
        return frame;
    };
    expectSharp(frames(3), game, places, "the editor before zooming, ");

    for (int run = 0; run < 4; ++run) {
        // Away from the user (out to 220 %) and back toward 100 %, a step every other frame.
        for (int step = 0; step < 12; ++step) {
            game.input->mouse.z += run % 2 == 0 ? -1 : 1;
            frames(2);
        }
        frames(run < 3 ? 10 : 60);
    }
    ASSERT_LT(std::abs(game.zoomCurrent - 100), 10);
    expectSharp(frames(5), game, places, "the editor after zooming, ");

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    expectSharp(frames(5), game, places, "test play after zooming, ");
}

// How a draw reads its picture: shrunk below half alike both ways (the less squeezed side at most
// half again the more), from mipmaps; squeezed far more one way, from a copy at the drawn px, so
// that a read by the more squeezed side does not blur the other.
TEST(SqueezedPicture, EachDrawReadsItsPictureSharpAlongBothSides)
{
    using Reading = QM::Mipmaps::Reading;
    const float nan = std::nanf("");
    struct Case {
        float across, down;
        Reading reading;
    };
    const Case cases[] = {
        {1.0f, 1.0f, Reading::AsItIs},     {0.5f, 0.5f, Reading::AsItIs},     {0.5f, 2.0f, Reading::AsItIs},
        {0.49f, 0.49f, Reading::Mipmapped}, {0.3f, 0.3f, Reading::Mipmapped}, {0.2f, 0.3f, Reading::Mipmapped},
        {0.3f, 0.2f, Reading::Mipmapped},  {0.2f, 0.31f, Reading::Copied},    {0.383f, 0.667f, Reading::Copied},
        {0.1f, 1.0f, Reading::Copied},     {1.0f, 0.1f, Reading::Copied},     {0.156f, 1.8f, Reading::Copied},
        {0.0f, 0.0f, Reading::AsItIs},     {nan, 0.1f, Reading::AsItIs},      {0.1f, nan, Reading::AsItIs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QM::Mipmaps::reading(c.across, c.down), c.reading) << c.across << " x " << c.down;
}
