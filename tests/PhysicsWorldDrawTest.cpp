#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

// Boxes and discs drawn into the 1280 x 720 test window, which shows world px 1:1 whatever the
// camera's numbers say: the camera only decides the culling here.
struct BodyDrawFixture : ::testing::Test {
    QM::Display* display = nullptr;
    std::unique_ptr<QM::Camera> camera;
    std::unique_ptr<QM::RenderContext> renderContext;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<QM::Bitmap> red;

    void SetUp() override
    {
        display = testing_support::testDisplay();
        al_set_target_backbuffer(display->display);
        al_use_shader(nullptr);
        ALLEGRO_TRANSFORM t;
        al_identity_transform(&t);
        al_use_transform(&t);
        al_orthographic_transform(&t, 0, 0, -1, 1280, 720, 1);
        al_use_projection_transform(&t);
        camera = std::make_unique<QM::Camera>(display);
        camera->viewWidth = 1280.0f;
        camera->viewHeight = 720.0f;
        renderContext = std::make_unique<QM::RenderContext>(display, camera.get());
        physics = std::make_unique<PhysicsWorld>(Vec2(0.0f, 10.0f), renderContext.get());
        // A plain red picture of 20 x 10 px.
        ALLEGRO_BITMAP* image = al_create_bitmap(20, 10);
        al_set_target_bitmap(image);
        al_clear_to_color(al_map_rgb(255, 0, 0));
        al_set_target_backbuffer(display->display);
        red = std::make_unique<QM::Bitmap>(image, QM::Rect(0, 0, 20, 10), QM::Rect(0, 0, 20, 10), "red");
    }

    // Whether the window pixel is red after the draw.
    std::vector<bool> redAt(const std::vector<std::pair<int, int>>& points)
    {
        ALLEGRO_BITMAP* back = al_get_backbuffer(display->display);
        ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        std::vector<bool> out;
        for (const auto& p : points) {
            const auto* px = static_cast<const unsigned char*>(r->data) + p.second * r->pitch + p.first * 4;
            out.push_back(px[0] > 200 && px[1] < 50 && px[2] < 50);
        }
        al_unlock_bitmap(back);
        al_flip_display();
        return out;
    }
};

} // namespace

TEST_F(BodyDrawFixture, PictureStretchedOverATurnedBox)
{
    physics->createStaticSquare(Vec2(640, 360), Vec2(50, 25), 0.0f, "b_0");
    al_clear_to_color(al_map_rgb(0, 0, 0));
    physics->drawSquare("b_0", red.get());
    // 100 x 50 px around the centre.
    EXPECT_EQ(redAt({{640, 360}, {595, 340}, {685, 380}, {605, 360}, {640, 395}, {700, 360}, {640, 390}}),
              (std::vector<bool>{true, true, true, true, false, false, false}));

    // Turned by 0.5 rad, clockwise on screen: the right end dips below the centre line.
    physics->createStaticSquare(Vec2(640, 360), Vec2(50, 25), 0.5f, "b_0");
    al_clear_to_color(al_map_rgb(0, 0, 0));
    physics->drawSquare("b_0", red.get());
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const int rx = static_cast<int>(640 + 45 * c), ry = static_cast<int>(360 + 45 * s);
    const int ux = static_cast<int>(640 + 45 * c), uy = static_cast<int>(360 - 45 * s); // above the turned end
    EXPECT_EQ(redAt({{rx, ry}, {ux, uy}}), (std::vector<bool>{true, false}));
}

TEST_F(BodyDrawFixture, DiscsAndCullingWithAWholeBoxOfMargin)
{
    physics->createStaticCircle(Vec2(300, 300), 30, 0.0f, "c_0");
    al_clear_to_color(al_map_rgb(0, 0, 0));
    physics->drawCircle(physics->getCircle("c_0"), red.get());
    EXPECT_EQ(redAt({{300, 300}, {275, 280}, {335, 300}}), (std::vector<bool>{true, true, false}));

    // The camera's view starts at x = 1000: a 100 px wide box whose centre lies 0.9 widths left
    // of it is drawn, one at 1.5 widths is not; noCulling changes nothing.
    camera->x = 1000.0f;
    renderContext->noCulling = true;
    physics->createStaticSquare(Vec2(1000 - 90, 200), Vec2(50, 50), 0.0f, "b_near");
    physics->createStaticSquare(Vec2(1000 - 150, 500), Vec2(50, 50), 0.0f, "b_far");
    al_clear_to_color(al_map_rgb(0, 0, 0));
    physics->drawSquare("b_near", red.get());
    physics->drawSquare("b_far", red.get());
    EXPECT_EQ(redAt({{910, 200}, {850, 500}}), (std::vector<bool>{true, false}));
    EXPECT_FATAL(physics->drawSquare("b_gone", red.get()), "b_gone");
}
