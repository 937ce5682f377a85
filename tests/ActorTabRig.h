#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "EditorHarness.h"
#include "game/EditorTab.h"
#include "level/LevelModule.h"

namespace testing_support {

// A widget's centre in the 1920 x 1080 design space.
struct At {
    float x, y;
};

// The real game in its editor, on one object tab, driven by clicks on the panel's widgets and in
// the view, typing and keys; maps go out and come back in through the Import/Export tab.
class ActorTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<EditorHarness>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        game->enterEditor();
    }

    void openTab(int tab)
    {
        if ((tab >= BackgroundsTab) != (game->toolbarRowB != 0))
            game->clickChangeRow();
        game->clickTab(tab);
        ASSERT_EQ(game->editorTab, tab);
    }
    void click(At p) { game->click(p.x, p.y); }
    // The design point over a world point once the view has settled on the editor's focus.
    At designOf(QM::Vec2 world) const
    {
        const float w = game->camera->viewWidth, h = game->camera->viewHeight;
        return At{(world.x - (game->cameraFocus[0] - w / 2.0f)) * 1920.0f / w,
                  (world.y - (game->cameraFocus[1] - h / 2.0f)) * 1080.0f / h};
    }
    // The world point the mouse stands on, as the editor reads it.
    QM::Vec2 mouseWorld() const
    {
        return game->camera->windowToWorld(
            QM::Vec2(static_cast<float>(game->input->mouse.x), static_cast<float>(game->input->mouse.y)),
            game->display->windowWidth, game->display->windowHeight);
    }
    void clickWorld(QM::Vec2 world)
    {
        const At p = designOf(world);
        game->click(p.x, p.y);
    }
    // Press at one world point, move to another with the button held (two updates), release.
    void dragWorld(QM::Vec2 from, QM::Vec2 to)
    {
        const At a = designOf(from);
        game->clickDesign(a.x, a.y);
        game->tick();
        const At b = designOf(to);
        game->mouseAtDesign(b.x, b.y);
        game->tick();
        game->releaseMouse();
        game->tick();
    }
    void type(const std::string& text)
    {
        for (char c : text)
            game->input->typed.push_back({0, static_cast<unsigned char>(c)});
    }
    void enter() { game->pressAndTick(ALLEGRO_KEY_ENTER); }
    // Click on an input, empty it, type and press Enter.
    void typeInto(At field, const std::string& text)
    {
        click(field);
        game->input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
        type(text);
        game->tick();
        enter();
    }
    void key(int keycode) { game->pressAndTick(keycode); }
    void ctrlClickWorld(QM::Vec2 world)
    {
        game->hold(ALLEGRO_KEY_LCTRL, true);
        clickWorld(world);
        game->hold(ALLEGRO_KEY_LCTRL, false);
    }

    std::string text(const LevelModule& tab, const std::string& key) { return tab.gui->getTextInputText(key); }
    std::string caption(const LevelModule& tab, const std::string& key) { return tab.gui->getButton(key)->text; }

    // The map saved under Editor/Levels/<name> through the Import/Export tab; the tab is left open.
    void save(const std::string& name)
    {
        game->clickImportExport();
        game->importExport->gui->setTextInputText("save_path", name);
        game->click(1720, 867.5f);
        ASSERT_EQ(game->importExport->gui->getTextLabel("save_info")->text, "Saved");
    }
    // The map read from Editor/Levels/<name> through the Import/Export tab.
    void load(const std::string& name)
    {
        game->clickImportExport();
        game->importExport->gui->setTextInputText("load_path", name);
        game->click(1720, 567.5f);
        ASSERT_EQ(game->importExport->gui->getTextLabel("load_info")->text, "Loaded");
    }
    // A map with a ground line under the player and the gate far away, so that test play lasts,
    // read in before the tab is opened again.
    void standOnGround(int tab)
    {
        std::ofstream("Editor/Levels/ground.txt", std::ios::binary)
            << "PLY 400.000000 840.000000\r\nCAM -5000.000000 -5000.000000 10000.000000 10000.000000\r\n"
               "FE 2000.000000\r\nG 4000.000000 800.000000\r\n\r\n"
               "SF -3000.000000 1000.000000 3000.000000 1000.000000\r\n\r\n";
        load("ground.txt");
        openTab(tab);
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<EditorHarness> game;
};

} // namespace testing_support
