#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "EditorHarness.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "actors/Lights.h"
#include "level/LevelFormat.h"

// The menus look the same whatever screen came before them: a visit to the editor with a lit map
// leaves no lighting on them.
namespace {

using testing_support::EditorHarness;

// A frame of the current screen, drawn and read back before it is shown: one RGBA word per window
// px, the breathing logo's square (design 1030, 40, 330 x 330) blanked out, since its fade runs for
// ever and is never at the same step twice.
std::vector<std::uint32_t> screenPixels(EditorHarness& game)
{
    al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
    game.draw();
    ALLEGRO_BITMAP* back = al_get_backbuffer(game.display->display);
    const int w = al_get_bitmap_width(back), h = al_get_bitmap_height(back);
    const float sx = static_cast<float>(w) / 1920.0f, sy = static_cast<float>(h) / 1080.0f;
    const int logoLeft = static_cast<int>(1030.0f * sx) - 2, logoRight = static_cast<int>(1360.0f * sx) + 2;
    const int logoTop = static_cast<int>(40.0f * sy) - 2, logoBottom = static_cast<int>(370.0f * sy) + 2;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(region->data) +
                                                                 static_cast<std::ptrdiff_t>(y) * region->pitch);
        for (int x = 0; x < w; ++x) {
            const bool logo = x >= logoLeft && x <= logoRight && y >= logoTop && y <= logoBottom;
            pixels.push_back(logo ? 0u : row[x]);
        }
    }
    al_unlock_bitmap(back);
    al_flip_display();
    return pixels;
}

// How many px differ, and by how much the sum of their red, green and blue went up or down.
struct Difference {
    int pixels = 0;
    long long brightness = 0;
};

Difference compare(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after)
{
    Difference d;
    const auto sum = [](std::uint32_t p) { return static_cast<long long>((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)); };
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i])
            continue;
        ++d.pixels;
        d.brightness += sum(after[i]) - sum(before[i]);
    }
    return d;
}

// The menus with the mouse away from every button and every hover fade run out (0.02 alpha per
// update from 0.7 to 1.0 and back takes 15 updates each way).
void settle(EditorHarness& game)
{
    game.mouseAtDesign(60.0f, 1060.0f);
    game.ticks(40);
}

struct MenuPictures {
    std::vector<std::uint32_t> mainMenu;
    std::vector<std::uint32_t> levelSelect;
};

// From the main menu: its picture, then the level select's (through its button), then back.
MenuPictures pictureMenus(EditorHarness& game)
{
    MenuPictures seen;
    settle(game);
    EXPECT_EQ(game.screen, MainMenu);
    seen.mainMenu = screenPixels(game);
    game.click(672.0f, 500.0f);
    EXPECT_EQ(game.screen, Levels);
    settle(game);
    seen.levelSelect = screenPixels(game);
    game.pressAndTick(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.screen, MainMenu);
    settle(game);
    return seen;
}

// A map with a blue and a red light over the part of the world the editor first shows.
void writeLitMap(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "PLY 300.000000 600.000000\r\nCAM 0.000000 0.000000 1920.000000 1080.000000\r\nFE 2000.000000\r\n"
           "G 1200.000000 800.000000\r\n\r\n";
    const QM::Vec2 places[] = {QM::Vec2(500.0f, 400.0f), QM::Vec2(1100.0f, 600.0f)};
    const QM::Color colours[] = {QM::Color(0.0f, 0.0f, 1.0f), QM::Color(1.0f, 0.0f, 0.0f)};
    for (int i = 0; i < 2; ++i) {
        LightItem light;
        light.position = places[i];
        light.colour = colours[i];
        light.intensity = 400.0f;
        light.hardness = 2.0f;
        light.delayOn = light.delayOff = -1.0f;
        light.delaySpeed = 0.5f;
        light.delayFirstOn = true;
        out << LevelFormat::formatItem(light).getText() << "\r\n";
    }
}

// Into the editor, the lit map loaded by its typed name on the Import/Export tab and drawn a few
// frames, then "back" with the save prompt answered as given.
void visitEditorWithLitMap(EditorHarness& game, int answer)
{
    game.click(672.0f, 630.0f);
    game.tick();
    ASSERT_EQ(game.screen, Editor);
    game.importExport->gui->setTextInputText("load_path", "lit.txt");
    game.click(1720.0f, 567.5f);
    ASSERT_EQ(game.lights->lightSystem->lights.size(), 2u) << "the lit map was not loaded";
    ASSERT_TRUE(game.lights->lit());
    for (int i = 0; i < 3; ++i) {
        game.tick();
        game.frame();
    }
    game.answer = answer;
    game.clickBack();
    ASSERT_EQ(game.screen, MainMenu);
}

TEST(MenusAfterEditor, TheMenusAreDrawnAsBeforeAVisitToTheEditorWithALitMap)
{
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "saved at the prompt" : "not saved at the prompt");
        EditorHarness game(answer == 1 ? "menus-after-editor-saved" : "menus-after-editor");
        writeLitMap("Editor/Levels/lit.txt");
        game.tick();
        const MenuPictures before = pictureMenus(game);

        visitEditorWithLitMap(game, answer);
        EXPECT_EQ(game.questions, 1);
        const MenuPictures after = pictureMenus(game);

        const Difference mainMenu = compare(before.mainMenu, after.mainMenu);
        EXPECT_EQ(mainMenu.pixels, 0) << "brightness change " << mainMenu.brightness;
        const Difference levelSelect = compare(before.levelSelect, after.levelSelect);
        EXPECT_EQ(levelSelect.pixels, 0) << "brightness change " << levelSelect.brightness;
        ASSERT_EQ(before.mainMenu.size(), after.mainMenu.size());
        EXPECT_GT(before.mainMenu.size(), 0u);
    }
}

} // namespace
