/*
 * Tests a light system that keeps keyed lights and uploads them as shader uniforms. The tests
 * cover its capacity and keyed access with their logged messages, uniform values read back from
 * OpenGL, the pixels of a lit scene, and that a switched-off shader draws exactly what Allegro's
 * default shader draws. The fixture changes into a copied data folder and then builds display,
 * camera, render context and light system in that order, each taking the one before. Uniforms are
 * read through OpenGL entry points fetched from Allegro at run time, and pixels by locking the
 * backbuffer. A last test runs from an empty folder and expects a fatal error naming the vertex
 * shader file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>

#include "CapturedLog.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using QM::Color;
using QM::LightSystem;
using QM::Vec2;

namespace {

using testing_support::capturedLog;

// The 1280 x 720 test window with the camera showing world px 1:1, run from a copy of the data
// folders so the shader files are found relative to the working folder.
struct LightFixture : ::testing::Test {
    QM::Display* display = nullptr;
    std::unique_ptr<QM::Camera> camera;
    std::unique_ptr<QM::RenderContext> renderContext;
    std::unique_ptr<LightSystem> lights;

    void SetUp() override
    {
        // The folder change has to come before the light system is built, because its shader files
        // are looked up relative to the working folder; a nonzero result stops the setup here.
        ASSERT_EQ(::chdir(testing_support::copyDataFolders("lights").c_str()), 0);
        display = testing_support::testDisplay();
        al_set_target_backbuffer(display->display);
        camera = std::make_unique<QM::Camera>(display);
        // A view the size of the 1280 x 720 window makes one world px one window px.
        camera->viewWidth = 1280.0f;
        camera->viewHeight = 720.0f;
        camera->apply();
        renderContext = std::make_unique<QM::RenderContext>(display, camera.get());
        // Built last because it takes the render context, which in turn takes the display and
        // camera.
        lights = std::make_unique<LightSystem>(renderContext.get());
    }

    void TearDown() override
    {
        // The shader is unbound before it is destroyed; the destroy is skipped when SetUp failed
        // before the light system existed.
        al_use_shader(nullptr);
        if (lights)
            al_destroy_shader(lights->shader);
    }

    // Reading the uniforms back from OpenGL, through the entry points Allegro loaded.
    using Location = GLint (*)(GLuint, const char*);
    using GetFloats = void (*)(GLuint, GLint, GLfloat*);
    using GetInts = void (*)(GLuint, GLint, GLint*);

    // The GL program behind the Allegro shader, which every uniform query below reads from.
    GLuint program() const { return al_get_opengl_program_object(lights->shader); }
    GLint location(const char* name) const
    {
        // A location below 0 means the name is not an active uniform; the EXPECT reports it by
        // name, and the value still goes on to the query.
        auto get = reinterpret_cast<Location>(al_get_opengl_proc_address("glGetUniformLocation"));
        const GLint at = get(program(), name);
        EXPECT_GE(at, 0) << name;
        return at;
    }
    std::vector<float> floats(const char* name, int count) const
    {
        // Prefilled with -99 so any element the query does not write shows up as a wrong value.
        std::vector<float> out(static_cast<std::size_t>(count), -99.0f);
        reinterpret_cast<GetFloats>(al_get_opengl_proc_address("glGetUniformfv"))(program(), location(name), out.data());
        return out;
    }
    int integer(const char* name) const
    {
        GLint v = -1;
        reinterpret_cast<GetInts>(al_get_opengl_proc_address("glGetUniformiv"))(program(), location(name), &v);
        return v;
    }
};

// The backbuffer as 8-bit RGBA rows, top row first.
std::vector<unsigned char> grabBackbuffer(ALLEGRO_DISPLAY* display)
{
    // Locked read-only as ABGR_8888, whose bytes come out as r, g, b, a in memory, which is the
    // order pixelAt reads.
    ALLEGRO_BITMAP* back = al_get_backbuffer(display);
    const int w = al_get_bitmap_width(back), h = al_get_bitmap_height(back);
    ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(back, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    std::vector<unsigned char> out(static_cast<std::size_t>(w * h * 4));
    // Copied row by row because the region's pitch need not equal w * 4.
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        std::copy(row, row + w * 4, out.begin() + y * w * 4);
    }
    al_unlock_bitmap(back);
    return out;
}

struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

Pixel pixelAt(const std::vector<unsigned char>& picture, int x, int y)
{
    // Assumes the 1280-wide window; for example (300, 150) starts at byte (150 * 1280 + 300) * 4 =
    // 769200.
    const std::size_t at = static_cast<std::size_t>((y * 1280 + x) * 4);
    return {picture[at], picture[at + 1], picture[at + 2]};
}

} // namespace

// Once 100 lights are in, both a new key and an already used key are refused with the same log
// line, and the size stays 100.
TEST_F(LightFixture, AtMostAHundredLights)
{
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(lights->addLight(std::to_string(i), Vec2(i, 0), Color(1, 1, 1), 100, 2));
    struct Refused {
        const char* key;
    };
    for (const Refused r : {Refused{"100"}, Refused{"5"}}) {
        SCOPED_TRACE(r.key);
        bool added = true;
        EXPECT_EQ(capturedLog([&] { added = lights->addLight(r.key, Vec2(-1, -1), Color(0, 0, 1), 5, 5); }),
                  "INFO: Max lights reached\n");
        EXPECT_FALSE(added);
        EXPECT_EQ(lights->lights.size(), 100u);
    }
    // The refused re-add of "5" left the existing light untouched.
    EXPECT_EQ(lights->getPosition("5").x, 5.0f);
    lights->removeLight("0");
    // Removing one light frees a slot again.
    EXPECT_TRUE(lights->addLight("100", Vec2(0, 0), Color(1, 1, 1), 100, 2));
    lights->clear();
    EXPECT_TRUE(lights->lights.empty());
}

TEST_F(LightFixture, KeyedAccessAndMisses)
{
    ASSERT_TRUE(lights->addLight("a", Vec2(10, 20), Color(0.1f, 0.2f, 0.3f, 0.4f), 150, 2));
    // Only rgb is kept; the stored alpha reads back as 1.
    EXPECT_EQ(lights->getColor("a"), Color(0.1f, 0.2f, 0.3f, 1.0f)); // alpha not kept
    // Adding an existing key replaces that light in place and logs that it was remade.
    EXPECT_EQ(capturedLog([&] { lights->addLight("a", Vec2(1, 2), Color(1, 1, 1), 50, 1); }),
              "INFO: Light with key \"a\" remade\n");
    EXPECT_EQ(lights->lights.size(), 1u);
    lights->setPosition("a", Vec2(-5, 7));
    lights->setColor("a", Color(0.5f, 0.6f, 0.7f, 0.0f));
    lights->setIntensity("a", -3.0f); // stored as given, no clamping
    lights->setHardness("a", 40.0f);
    EXPECT_EQ(lights->getPosition("a"), Vec2(-5, 7));
    EXPECT_EQ(lights->getColor("a"), Color(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_EQ(lights->getIntensity("a"), -3.0f);
    EXPECT_EQ(lights->getHardness("a"), 40.0f);

    struct Miss {
        std::function<void()> call;
        const char* name;
    };
    // Every setter and getter is called with a missing key; each must log an error that names the
    // method.
    const Miss misses[] = {
        {[&] { lights->setPosition("z", Vec2(1, 1)); }, "setPosition"},
        {[&] { lights->setColor("z", Color(1, 0, 0)); }, "setColor"},
        {[&] { lights->setIntensity("z", 9); }, "setIntensity"},
        {[&] { lights->setHardness("z", 9); }, "setHardness"},
        {[&] { lights->getPosition("z"); }, "getPosition"},
        {[&] { lights->getColor("z"); }, "getColor"},
        {[&] { lights->getIntensity("z"); }, "getIntensity"},
        {[&] { lights->getHardness("z"); }, "getHardness"},
    };
    for (const Miss& m : misses)
        EXPECT_EQ(capturedLog(m.call), std::string("ERROR: Light key \"z\" not found (") + m.name + ")\n");
    // The misses changed nothing.
    EXPECT_EQ(lights->lights.size(), 1u);
    EXPECT_EQ(lights->getIntensity("a"), -3.0f);
    EXPECT_EQ(lights->getLight("z", "caller"), nullptr);
    EXPECT_EQ(capturedLog([&] { lights->removeLight("z"); }), "INFO: Light with key \"z\" not found to clear\n");
}

// The camera is not applied here, so camera_trans reflects the camera's fields as they stand.
// window_size comes from the window, not from the view.
TEST_F(LightFixture, UniformsReachTheShader)
{
    camera->x = 100.0f;
    camera->y = -50.0f;
    camera->viewWidth = 2560.0f;
    camera->viewHeight = 1440.0f;
    lights->addLight("k9", Vec2(1, 2), Color(0.1f, 0.2f, 0.3f), 150, 2);
    lights->addLight("a", Vec2(3, 4), Color(0.4f, 0.5f, 0.6f), 250, 0.5f);
    lights->addLight("m", Vec2(5, 6), Color(0.7f, 0.8f, 0.9f), 350, 7);
    lights->uploadUniforms();

    EXPECT_EQ(integer("light_num"), 3);
    EXPECT_EQ(integer("lights_on"), 1);
    // Array elements one by one: light_pos[0], light_pos[1], ...
    const float pos[3][3] = {{1, 2, 2}, {3, 4, 0.5f}, {5, 6, 7}};
    const float col[3][4] = {{0.1f, 0.2f, 0.3f, 150}, {0.4f, 0.5f, 0.6f, 250}, {0.7f, 0.8f, 0.9f, 350}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string index = "[" + std::to_string(i) + "]";
        EXPECT_EQ(floats(("light_pos" + index).c_str(), 3), std::vector<float>(pos[i], pos[i] + 3));
        EXPECT_EQ(floats(("light_color" + index).c_str(), 4), std::vector<float>(col[i], col[i] + 4));
    }
    // The camera's x, y, view width and view height.
    EXPECT_EQ(floats("camera_trans", 4), (std::vector<float>{100, -50, 2560, 1440}));
    EXPECT_EQ(floats("window_size", 2), (std::vector<float>{1280, 720}));

    lights->lightsOn = false;
    lights->uploadUniforms();
    EXPECT_EQ(integer("lights_on"), 0);
    // With no light only the switch goes out, and it says off whatever lightsOn holds.
    lights->lightsOn = true;
    lights->uploadUniforms();
    EXPECT_EQ(integer("lights_on"), 1);
    // After clear only lights_on is sent (as 0), so light_num keeps the 3 uploaded before.
    lights->clear();
    lights->uploadUniforms();
    EXPECT_EQ(integer("lights_on"), 0);
    EXPECT_EQ(integer("light_num"), 3);
}

// The same light is placed under two camera views, and the backbuffer is checked for falloff with
// distance, no y flip, a red tint and a uniform ambient outside its reach.
TEST_F(LightFixture, LitSceneIsBrightNearALightAndDarkAway)
{
    struct View {
        const char* what;
        float x, y, w, h;
    };
    // The light always lands on window pixel (300, 150); its reach is 250 world px.
    const View views[] = {{"1:1 at the origin", 0, 0, 1280, 720}, {"moved and zoomed out", 1000, 500, 2560, 1440}};
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        camera->x = v.x;
        camera->y = v.y;
        camera->viewWidth = v.w;
        camera->viewHeight = v.h;
        camera->apply();
        // Each world position and the reach are scaled by the zoom. In the second view the scale
        // is 2, so the light sits at (1000 + 600, 500 + 300) = (1600, 800) with a reach of 500.
        const float scale = v.w / 1280.0f;
        lights->clear();
        lights->addLight("0", Vec2(v.x + 300 * scale, v.y + 150 * scale), Color(1.0f, 0.3f, 0.3f), 250 * scale, 2);
        lights->uploadUniforms();
        al_clear_to_color(al_map_rgb(0, 0, 0));
        // A white rectangle covering exactly the view, given in world coordinates.
        al_draw_filled_rectangle(v.x, v.y, v.x + v.w, v.y + v.h, al_map_rgb(255, 255, 255));
        // Read before the flip, while the backbuffer still holds this frame.
        const auto picture = grabBackbuffer(display->display);
        al_flip_display();

        const Pixel centre = pixelAt(picture, 300, 150);
        const Pixel mirrored = pixelAt(picture, 300, 720 - 150); // where a flipped y would put it
        const Pixel near = pixelAt(picture, 300 + 100, 150);
        const Pixel far = pixelAt(picture, 1100, 600);
        EXPECT_GT(centre.sum(), near.sum());
        EXPECT_GT(near.sum(), far.sum());
        EXPECT_GT(centre.sum(), mirrored.sum() + 200);
        EXPECT_EQ(centre.r, 255);
        EXPECT_GT(centre.r, centre.g + 30); // a red light, over the ambient's white
        // Out of reach only the ambient remains, the same everywhere: the white at half brightness.
        EXPECT_EQ(far.r, mirrored.r);
        // Half of 255 on each channel: 3 * 128 = 384, within 6.
        EXPECT_NEAR(far.sum(), 3 * 128, 6);
    }
}

// With a light present but lightsOn false, the light shader must reproduce Allegro's default
// drawing pixel for pixel over primitives, bitmaps, tints, flips, textured vertices, text and the
// alpha test.
TEST_F(LightFixture, UnlitPictureEqualsAllegrosOwnDrawing)
{
    // A small picture with a varying alpha, drawn plain, tinted, scaled, turned and mirrored.
    ALLEGRO_BITMAP* picture = al_create_bitmap(64, 48);
    al_set_target_bitmap(picture);
    // Alpha runs (x + y) * 2 + 10, from 10 to 230, so the alpha test at 128 keeps some texels and
    // drops others.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            al_put_pixel(x, y, al_map_rgba(x * 4, y * 5, (x * y) % 256, (x + y) * 2 + 10));
    al_set_target_backbuffer(display->display);
    ALLEGRO_FONT* font = al_create_builtin_font();
    ASSERT_NE(font, nullptr);

    const auto drawScene = [&] {
        al_clear_to_color(al_map_rgb(20, 30, 40));
        al_draw_filled_rectangle(40, 40, 400, 300, al_map_rgba_f(0.5f, 0.2f, 0.1f, 0.7f));
        al_draw_filled_circle(640, 200, 120, al_map_rgb(10, 200, 90));
        al_draw_line(0, 700, 1280, 20, al_map_rgba(255, 255, 0, 128), 7.5f);
        al_draw_filled_triangle(900, 600, 1200, 650, 1000, 400, al_map_rgb(200, 0, 255));
        al_draw_rounded_rectangle(700, 450, 880, 560, 15, 15, al_map_rgb(255, 255, 255), 3);
        al_draw_bitmap(picture, 100, 400, 0);
        al_draw_tinted_scaled_rotated_bitmap(picture, al_map_rgba_f(0.9f, 0.5f, 1.0f, 0.8f), 32, 24, 300, 500, 2.5f,
                                             1.5f, 0.7f, ALLEGRO_FLIP_HORIZONTAL);
        al_draw_scaled_bitmap(picture, 8, 8, 40, 30, 450, 350, 200, 130, ALLEGRO_FLIP_VERTICAL);
        // Texture coordinates in px go through Allegro's texture matrix.
        ALLEGRO_VERTEX quad[4] = {{1000, 50, 0, 0, 0, al_map_rgb(255, 255, 255)},
                                  {1250, 80, 0, 64, 0, al_map_rgb(255, 128, 128)},
                                  {1230, 300, 0, 64, 48, al_map_rgb(128, 255, 128)},
                                  {1020, 280, 0, 0, 48, al_map_rgb(128, 128, 255)}};
        al_draw_prim(quad, nullptr, picture, 0, 4, ALLEGRO_PRIM_TRIANGLE_FAN);
        al_draw_text(font, al_map_rgb(255, 255, 255), 60, 330, 0, "Vokra 0123456789 ABCDEFGHIJKLM");
        al_draw_text(font, al_map_rgba_f(0.2f, 0.9f, 0.9f, 0.6f), 640, 620, ALLEGRO_ALIGN_CENTRE, "the quick brown fox");
        // Allegro's alpha test: only texels with alpha above one half.
        al_set_render_state(ALLEGRO_ALPHA_TEST, 1);
        al_set_render_state(ALLEGRO_ALPHA_FUNCTION, ALLEGRO_RENDER_GREATER);
        al_set_render_state(ALLEGRO_ALPHA_TEST_VALUE, 128);
        al_draw_scaled_bitmap(picture, 0, 0, 64, 48, 1100, 500, 160, 120, 0);
        al_set_render_state(ALLEGRO_ALPHA_TEST, 0);
    };

    // The reference picture, drawn with no custom shader bound.
    al_use_shader(nullptr); // Allegro's default shader
    drawScene();
    const auto allegros = grabBackbuffer(display->display);
    al_flip_display();

    al_use_shader(lights->shader);
    lights->addLight("0", Vec2(640, 360), Color(1, 1, 1), 400, 2);
    // The light is there but switched off, so any difference in the picture would come from the
    // shader itself.
    lights->lightsOn = false;
    lights->uploadUniforms();
    drawScene();
    const auto ours = grabBackbuffer(display->display);
    al_flip_display();

    ASSERT_EQ(allegros.size(), ours.size());
    std::size_t differing = 0;
    // Only r, g and b of each pixel are compared; the alpha byte is skipped.
    for (std::size_t i = 0; i < ours.size(); i += 4)
        if (!std::equal(ours.begin() + i, ours.begin() + i + 3, allegros.begin() + i))
            ++differing;
    EXPECT_EQ(differing, 0u);

    // The same scene lit is a different picture, so the comparison above did run our shader.
    lights->lightsOn = true;
    // Switching the lights on must change the picture, which shows the unlit pass really used this
    // shader.
    lights->uploadUniforms();
    drawScene();
    const auto lit = grabBackbuffer(display->display);
    al_flip_display();
    EXPECT_NE(lit, allegros);

    al_destroy_font(font);
    al_destroy_bitmap(picture);
}

TEST(LightShaderFilesTest, MissingVertexShaderIsFatalWithTheShaderLog)
{
    // A fresh folder holds no shader files, so building the light system must raise a fatal error
    // whose text names the vertex shader.
    ASSERT_EQ(::chdir(testing_support::makeScratchDir("no-shaders").c_str()), 0);
    QM::Display* display = testing_support::testDisplay();
    QM::Camera camera(display);
    QM::RenderContext renderContext(display, &camera);
    try {
        LightSystem lights(&renderContext);
        ADD_FAILURE() << "the light system was built without its shader files";
    } catch (const testing_support::FatalError& e) {
        EXPECT_NE(e.text.find("QMALengine/glsl/Shaders/lights.vert"), std::string::npos) << e.text;
    }
}
