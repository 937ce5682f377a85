#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <allegro5/allegro.h>

#include "GameHarness.h"
#include "QMALengine/Camera.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/LightSystem.h"
#include "actors/Lights.h"
#include "level/LevelFormat.h"

namespace {

using testing_support::GameHarness;

bool pageLoaded(GameHarness& game, const std::string& key) { return game.bitmaps->bitmaps.contains(key); }

void enterTutorial(GameHarness& game)
{
    game.clickDesign(672, 760);
    game.tick();
    game.releaseMouse();
    game.ticks(2);
}

TEST(ShellDrawing, TutorialPagesAreReadWhenTheTutorialIsFirstEntered)
{
    GameHarness game("tutorial-pages");
    ASSERT_EQ(game.tutorialPages.size(), 5u);
    game.ticks(2);
    game.frame();
    for (const std::string& key : game.tutorialPages)
        EXPECT_FALSE(pageLoaded(game, key)) << key;

    enterTutorial(game);
    ASSERT_EQ(game.screen, Tutorial);
    for (const std::string& key : game.tutorialPages) {
        EXPECT_TRUE(pageLoaded(game, key)) << key;
        EXPECT_EQ(game.bitmaps->get(key)->path, "Resources/Images/Tutorial/" + key + ".png");
    }
    game.frame();
    // Back on the menu and in again: read once.
    const QM::Bitmap* first = game.bitmaps->get("tutorial_game");
    game.press(ALLEGRO_KEY_ESCAPE);
    game.ticks(2);
    ASSERT_EQ(game.screen, MainMenu);
    testing::internal::CaptureStdout();
    enterTutorial(game);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(game.bitmaps->get("tutorial_game"), first);
}

TEST(ShellDrawing, AMissingTutorialPageEndsTheGameWhenTheTutorialIsEntered)
{
    const std::string page = "Resources/Images/Tutorial/tutorial_editor_2.png";
    GameHarness game("tutorial-missing", [&] { std::filesystem::remove(page); });
    game.ticks(2);
    game.frame();
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_FATAL(enterTutorial(game), "Bitmap path \"" + page + "\" not found or initialization failed");
}

// The backbuffer's pixel at window px (x, y), r + g + b.
int brightnessAt(GameHarness& game, int x, int y)
{
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(game.display->display), x, y), &r, &g, &b);
    return r + g + b;
}

// A frame drawn but not yet shown, so its pixels can be read.
int frameBrightnessAt(GameHarness& game, int x, int y)
{
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
    game.draw();
    const int seen = brightnessAt(game, x, y);
    al_flip_display();
    return seen;
}

TEST(ShellDrawing, OnlyALitLevelsWorldIsDrawnWithTheLightsShader)
{
    GameHarness game("lit-level");
    // The first shipped level without its own lights (and without its card, which would cover the
    // spot), once as it is and once with one light far off: the world then shows only the ambient
    // light.
    std::ifstream in("Resources/LevelPacks/Intake/level_1.txt");
    std::string unlitText, line;
    while (std::getline(in, line))
        if (line.rfind("L ", 0) != 0 && line.rfind("D ", 0) != 0)
            unlitText += line + "\n";
    std::ofstream("Editor/Levels/unlit.txt") << unlitText;
    LightItem far;
    far.position = QM::Vec2(-50000.0f, -50000.0f);
    far.colour = QM::Color(1.0f, 1.0f, 1.0f);
    far.intensity = 10.0f;
    far.hardness = 1.0f;
    far.delayOn = -1.0f;
    std::ofstream("Editor/Levels/lit.txt") << unlitText << "\n" << LevelFormat::formatItem(far).getText() << "\n";

    game.ticks(2);
    game.levelPath = "Editor/Levels/lit.txt";
    game.startLevel(game.levelPath);
    game.screen = Ingame;
    game.tick();
    ASSERT_TRUE(game.lights->lit());
    const int x = game.display->windowWidth / 2, y = game.display->windowHeight / 3;
    const int lit = frameBrightnessAt(game, x, y);

    game.lights->lightSystem->lightsOn = false;
    EXPECT_FALSE(game.lights->lit());
    const int unlit = frameBrightnessAt(game, x, y);
    EXPECT_GT(unlit, 30);
    // Where no light reaches, the picture keeps about half its brightness.
    EXPECT_GE(lit, unlit * 2 / 5);
    EXPECT_LE(lit, unlit * 3 / 5);

    // The same spot in the level without the light line is the unlit picture.
    game.stopLevel();
    game.startLevel("Editor/Levels/unlit.txt");
    game.tick();
    EXPECT_FALSE(game.lights->lit());
    EXPECT_EQ(frameBrightnessAt(game, x, y), unlit);

    // A white light right over the spot lifts it above its own colours.
    LightItem near = far;
    near.position = QM::Vec2(game.camera->x + static_cast<float>(x) * game.camera->viewWidth /
                                                  static_cast<float>(game.display->windowWidth),
                             game.camera->y + static_cast<float>(y) * game.camera->viewHeight /
                                                  static_cast<float>(game.display->windowHeight));
    near.intensity = 400.0f;
    std::ofstream("Editor/Levels/near.txt") << unlitText << "\n" << LevelFormat::formatItem(near).getText() << "\n";
    game.stopLevel();
    game.startLevel("Editor/Levels/near.txt");
    game.tick();
    EXPECT_GT(frameBrightnessAt(game, x, y), unlit * 5 / 4);
}

} // namespace
