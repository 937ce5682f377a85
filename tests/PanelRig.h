#pragma once

#include <memory>
#include <string>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "EngineServices.h"
#include "PanelPoints.h"
#include "TestSupport.h"
#include "level/Gate.h"
#include "level/Player.h"

namespace testing_support {

// The player and the gate with their editor panels built as the editor builds them, over the
// 1280 x 720 test window with the editor camera at zoom 100 on the world's origin, so that a
// design point (multiple of 3) is the same world point. Each step is one editor update of the
// active tab: its mouse and key handling, then its panel's GUI.
class PanelRig : public ::testing::Test, protected testing_support::EngineServices {
protected:
    void SetUp() override
    {
        dir = testing_support::copyDataFolders("editor-panels");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        startServices(testing_support::testDisplay());
        ASSERT_EQ(display->windowWidth, 1280);
        fonts->load("Resources/Fonts/QM-ClearSans.ttf", "font");
        bitmaps->load("Resources/Images/Editor/button.png", "button");
        bitmaps->load("Resources/Images/Editor/button_g.png", "button_g");
        bitmaps->load("Resources/Images/Icons/resize.png", "resize");
        player = std::make_unique<Player>(services);
        player->loadAssets();
        player->clear();
        gate = std::make_unique<Gate>(services);
        gate->loadAssets();
        player->buildPanel(focus, QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f));
        gate->buildPanel(focus, QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f));
        gate->hidePanel();
    }

    void TearDown() override
    {
        gate.reset();
        player.reset();
        stopServices();
    }

    void mouseAt(float x, float y)
    {
        input->mouse.x = static_cast<int>(x * 1280.0f / 1920.0f + 0.5f);
        input->mouse.y = static_cast<int>(y * 720.0f / 1080.0f + 0.5f);
    }
    // A left press seen by the next step; the button stays down until release.
    void pressAt(float x, float y)
    {
        mouseAt(x, y);
        input->mousePressed[1] = true;
        input->mouse.buttons |= 1;
    }
    void pressAt(Point p) { pressAt(p.x, p.y); }
    void release() { input->mouse.buttons &= ~1; }
    // The update: the tab's input (the mouse over the panel when it is right of x 1520 or above
    // y 120), then its panel, then the end of the input frame.
    void step(LevelModule& tab)
    {
        const float dx = static_cast<float>(input->mouse.x) * 1920.0f / 1280.0f;
        const float dy = static_cast<float>(input->mouse.y) * 1080.0f / 720.0f;
        EditorView view;
        view.overPanel = dx > 1520.0f || dy < 120.0f;
        view.handleSize = QM::Vec2(30.0f, 30.0f);
        tab.handleInput(view);
        tab.updateStores();
        input->endFrame();
    }
    void type(const std::string& text)
    {
        for (char c : text)
            input->typed.push_back({0, static_cast<unsigned char>(c)});
    }
    void erase() { input->typed.push_back({ALLEGRO_KEY_DELETE, 0}); }
    void enter() { input->keyPressed[ALLEGRO_KEY_ENTER] = true; }
    // Click on an input, empty it, type the text and press Enter: four updates of the tab.
    void typeInto(LevelModule& tab, Point field, const std::string& text)
    {
        pressAt(field);
        step(tab);
        release();
        erase();
        type(text);
        step(tab);
        enter();
        step(tab);
    }

    QM::Vec2 body() const
    {
        const QM::Rect* r = player->sprites->getRect("player");
        return QM::Vec2(r->x, r->y);
    }
    std::string text(LevelModule& tab, const std::string& key) { return tab.gui->getTextInputText(key); }
    QM::TextInput* field(LevelModule& tab, const std::string& key) { return tab.gui->getTextInput(key); }

    std::string dir;
    float focus[2] = {960.0f, 540.0f};
    std::unique_ptr<Player> player;
    std::unique_ptr<Gate> gate;
};

} // namespace testing_support
