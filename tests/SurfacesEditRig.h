#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <unistd.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Button.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "EngineServices.h"
#include "TestSupport.h"
#include "level/ImportExport.h"
#include "level/Surfaces.h"

namespace testing_support {

using Points = std::vector<std::array<float, 2>>;

// The ground-line module with its panel as the editor builds it, fed editor updates by hand: the
// camera shows the world 1:1 in the window, so a mouse position in window px is the world point.
class SurfacesEditRig : public ::testing::Test, protected EngineServices {
protected:
    void SetUp() override
    {
        dir = copyDataFolders("surfaces-edit");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        startServices(testDisplay());
        fonts->load("Resources/Fonts/QM-ClearSans.ttf", "font");
        bitmaps->load("Resources/Images/Editor/button_g.png", "button_g");
        bitmaps->load("Resources/Images/Icons/arrow_right.png", "arrow_right");
        camera->x = 0.0f;
        camera->y = 0.0f;
        camera->viewWidth = static_cast<float>(display->windowWidth);
        camera->viewHeight = static_cast<float>(display->windowHeight);
        surfaces = std::make_unique<Surfaces>(services);
        surfaces->buildPanel(focus.data(), QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f));
    }

    void TearDown() override
    {
        level.reset();
        surfaces.reset();
        stopServices();
    }

    // One editor update: the tab's input with the frame's overPanel, then the panel's widgets.
    void update()
    {
        const float dx = static_cast<float>(input->mouse.x) * 1920.0f / static_cast<float>(display->windowWidth);
        const float dy = static_cast<float>(input->mouse.y) * 1080.0f / static_cast<float>(display->windowHeight);
        EditorView view;
        view.overPanel = !(dx + 1.0f >= 0.0f && dx <= 1520.0f && dy + 1.0f >= 120.0f && dy <= 1080.0f);
        surfaces->handleInput(view);
        surfaces->updateStores();
        input->endFrame();
    }
    void updates(int n)
    {
        for (int i = 0; i < n; ++i)
            update();
    }
    void mouseAt(int x, int y)
    {
        input->mouse.x = x;
        input->mouse.y = y;
    }
    void click(int x, int y)
    {
        mouseAt(x, y);
        input->mousePressed[1] = true;
        update();
    }
    void key(int keycode)
    {
        input->keyPressed[keycode] = true;
        update();
    }
    // A click on a panel button, at its centre (design units) mapped into the window.
    void clickButton(const std::string& key)
    {
        const QM::Rect& r = *surfaces->gui->sprites.getRect(key);
        const int x = static_cast<int>((r.x + r.w / 2.0f) * static_cast<float>(display->windowWidth) / 1920.0f);
        const int y = static_cast<int>((r.y + r.h / 2.0f) * static_cast<float>(display->windowHeight) / 1080.0f);
        click(x, y);
    }

    // The points of line n in order, first to last; empty when the line does not exist.
    Points line(int n) const
    {
        Points points;
        const std::string key = Surfaces::keyOf(n);
        if (!physics->hasSurface(key))
            return points;
        const QM::Surface* s = physics->getSurface(key);
        points.push_back({s->segments.front()->x1, s->segments.front()->y1});
        for (const auto& segment : s->segments)
            points.push_back({segment->x2, segment->y2});
        return points;
    }
    // The window pixel's colour after a draw onto black, as 0-255 (r, g, b).
    std::array<int, 3> pixel(int x, int y) const
    {
        ALLEGRO_BITMAP* back = al_get_backbuffer(display->display);
        ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        const auto* px = static_cast<const unsigned char*>(r->data) + y * r->pitch + x * 4;
        const std::array<int, 3> rgb{px[0], px[1], px[2]};
        al_unlock_bitmap(back);
        return rgb;
    }
    void clearWindow()
    {
        al_set_target_backbuffer(display->display);
        al_use_shader(nullptr);
        ALLEGRO_TRANSFORM t;
        al_identity_transform(&t);
        al_use_transform(&t);
        camera->apply();
        al_clear_to_color(al_map_rgb(0, 0, 0));
    }

    std::string caption(const std::string& key) const { return surfaces->gui->getButton(key)->text; }
    float alpha(const std::string& key) const { return surfaces->gui->sprites.get(key)->alpha; }

    std::string dir;
    std::array<float, 2> focus{960.0f, 540.0f};
    std::unique_ptr<Surfaces> surfaces;
    std::unique_ptr<ImportExport> level;
};

} // namespace testing_support
