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

namespace {

using Points = std::vector<std::array<float, 2>>;

// The ground-line module with its panel as the editor builds it, fed editor updates by hand: the
// camera shows the world 1:1 in the window, so a mouse position in window px is the world point.
class SurfacesEditTest : public ::testing::Test, protected testing_support::EngineServices {
protected:
    void SetUp() override
    {
        dir = testing_support::copyDataFolders("surfaces-edit");
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        startServices(testing_support::testDisplay());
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

TEST_F(SurfacesEditTest, TheBuiltPanelRestsWithNextPointChosenAndLineZeroCurrent)
{
    EXPECT_EQ(caption("select"), "0");
    EXPECT_EQ(caption("add"), "ADD");
    EXPECT_EQ(caption("prev"), "Previous point");
    EXPECT_FLOAT_EQ(alpha("next"), 1.0f);
    for (const char* key : {"add", "remove", "left", "right", "prev", "first", "last"})
        EXPECT_FLOAT_EQ(alpha(key), 0.7f) << key;
    // The standard panel's rows (centres in design units).
    const QM::Rect& last = *surfaces->gui->sprites.getRect("last");
    EXPECT_NEAR(last.x + last.w / 2.0f, 1720.0f, 0.01f);
    EXPECT_NEAR(last.y + last.h / 2.0f, 764.6428f, 0.01f);
    ASSERT_EQ(surfaces->separators.size(), 3u);
    EXPECT_NEAR(surfaces->separators[2], 514.2857f, 0.01f);
    EXPECT_TRUE(surfaces->panelVisible);
    surfaces->hidePanel();
    EXPECT_FALSE(surfaces->gui->sprites.get("first")->visible);
    EXPECT_FALSE(surfaces->panelVisible);
}

TEST_F(SurfacesEditTest, ClicksDrawALineAndExtendItAtTheChosenEnd)
{
    click(300, 400);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}}));
    click(500, 450);
    click(700, 300);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}, {500, 450}, {700, 300}}));

    // R: the front grows now, and the panel marks "Previous point".
    key(ALLEGRO_KEY_R);
    EXPECT_TRUE(surfaces->editFirst);
    click(100, 500);
    EXPECT_EQ(line(0), (Points{{100, 500}, {250, 400}, {300, 400}, {500, 450}, {700, 300}}));
    updates(20);
    EXPECT_FLOAT_EQ(alpha("prev"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("next"), 0.7f);

    // Back to the last point with R.
    key(ALLEGRO_KEY_R);
    click(800, 320);
    EXPECT_EQ(line(0).back(), (std::array<float, 2>{800, 320}));
    EXPECT_EQ(line(0).size(), 6u);
    EXPECT_EQ(line(1), Points{});
}

TEST_F(SurfacesEditTest, AFreshLineChosenAtItsFrontStartsRightOfTheMouse)
{
    clickButton("prev");
    EXPECT_TRUE(surfaces->editFirst);
    click(300, 400);
    EXPECT_EQ(line(0), (Points{{300, 400}, {350, 400}}));
}

TEST_F(SurfacesEditTest, AClickTwiceInOnePlaceAddsNoSegmentWithoutLength)
{
    click(300, 400);
    click(300, 400);
    click(300, 400);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}}));
    // The front as well: the first point is (250, 400).
    key(ALLEGRO_KEY_R);
    click(250, 400);
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}}));
    // Every segment in the world has length.
    for (const auto& entry : physics->surfaces)
        for (const auto& segment : entry.second->segments)
            EXPECT_FALSE(Surfaces::isDegenerate({segment->x1, segment->y1}, {segment->x2, segment->y2}));
}

TEST_F(SurfacesEditTest, SegmentsShorterThanThePhysicsSlopAreDegenerate)
{
    struct Case {
        QM::Vec2 a, b;
        bool degenerate;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{10, 10}, {10, 10}, true},
        {{10, 10}, {10.3f, 10.3f}, true},
        {{10, 10}, {10.5f, 10}, false},
        {{10, 10}, {11, 10}, false},
        {{-1e6f, 0}, {1e6f, 0}, false},
        {{0, 0}, {std::nanf(""), 0}, true},
        {{inf, 0}, {0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Surfaces::isDegenerate(c.a, c.b), c.degenerate) << c.a.x << "," << c.a.y << " " << c.b.x;
}

TEST_F(SurfacesEditTest, ClicksOverThePanelOrTheTopBarMakeNoPoint)
{
    click(1100, 400); // side panel (design x 1650)
    click(300, 40);   // top bar (design y 60)
    EXPECT_TRUE(surfaces->noSurfaceExists());
    click(300, 400);
    click(1100, 300);
    EXPECT_EQ(line(0).size(), 2u);
}

TEST_F(SurfacesEditTest, RemoveFirstAndLastTrimOneSegmentButNeverTheLast)
{
    click(300, 400);
    click(500, 400);
    click(700, 400);
    clickButton("last");
    EXPECT_EQ(line(0), (Points{{250, 400}, {300, 400}, {500, 400}}));
    clickButton("first");
    EXPECT_EQ(line(0), (Points{{300, 400}, {500, 400}}));
    clickButton("first");
    clickButton("last");
    EXPECT_EQ(line(0), (Points{{300, 400}, {500, 400}}));
}

TEST_F(SurfacesEditTest, HoveringRemoveLastMarksItUntilTheMouseIsBackInTheView)
{
    click(300, 400);
    const QM::Rect& r = *surfaces->gui->sprites.getRect("last");
    mouseAt(static_cast<int>((r.x + r.w / 2.0f) * static_cast<float>(display->windowWidth) / 1920.0f),
            static_cast<int>((r.y + r.h / 2.0f) * static_cast<float>(display->windowHeight) / 1080.0f));
    update();
    EXPECT_TRUE(surfaces->hoverLast);
    mouseAt(300, 300);
    update();
    EXPECT_FALSE(surfaces->hoverLast);
    updates(20);
    EXPECT_FLOAT_EQ(alpha("last"), 0.7f);
}

TEST_F(SurfacesEditTest, DeleteAndRemoveTakeTheWholeLineAndTheNumberStays)
{
    click(300, 400);
    click(500, 400);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(line(0), Points{});
    EXPECT_EQ(surfaces->current, 0);
    // The next click starts the line afresh under the same number.
    click(600, 300);
    EXPECT_EQ(line(0), (Points{{550, 300}, {600, 300}}));
    clickButton("remove");
    EXPECT_TRUE(surfaces->noSurfaceExists());
    clickButton("remove"); // nothing left to remove
    EXPECT_TRUE(surfaces->noSurfaceExists());

    // Delete and a click in one update leave a fresh one-segment line.
    click(300, 400);
    click(500, 400);
    input->keyPressed[ALLEGRO_KEY_DELETE] = true;
    click(200, 200);
    EXPECT_EQ(line(0), (Points{{150, 200}, {200, 200}}));
}

TEST_F(SurfacesEditTest, QAndEStepThroughTheLinesAndCentreOnTheGrowingEnd)
{
    click(300, 400); // line 0
    click(400, 410);
    clickButton("add");
    EXPECT_EQ(caption("select"), "1");
    EXPECT_EQ(surfaces->current, 1);
    click(600, 200); // line 1
    clickButton("add");
    clickButton("add");
    EXPECT_EQ(surfaces->count, 3);
    EXPECT_EQ(caption("select"), "3");
    EXPECT_EQ(line(2), Points{});

    // E at the top changes nothing.
    key(ALLEGRO_KEY_E);
    EXPECT_EQ(surfaces->current, 3);
    focus = {960.0f, 540.0f};
    key(ALLEGRO_KEY_Q); // onto line 2, which has no points: the view stays
    EXPECT_EQ(surfaces->current, 2);
    EXPECT_EQ(focus, (std::array<float, 2>{960.0f, 540.0f}));
    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(caption("select"), "1");
    EXPECT_EQ(focus, (std::array<float, 2>{600.0f, 200.0f}));
    clickButton("left");
    EXPECT_EQ(surfaces->current, 0);
    EXPECT_EQ(focus, (std::array<float, 2>{400.0f, 410.0f}));
    key(ALLEGRO_KEY_Q);
    EXPECT_EQ(surfaces->current, 0);
    EXPECT_EQ(caption("select"), "0");

    // C centres on the growing end, the front once R chose it.
    focus = {0.0f, 0.0f};
    key(ALLEGRO_KEY_R);
    key(ALLEGRO_KEY_C);
    EXPECT_EQ(focus, (std::array<float, 2>{250.0f, 400.0f}));

    // E and a click in one update: the click acts on the newly chosen line.
    clickButton("right");
    EXPECT_EQ(surfaces->current, 1);
    input->keyPressed[ALLEGRO_KEY_E] = true;
    click(100, 100);
    EXPECT_EQ(line(2), (Points{{100, 100}, {150, 100}}));
    EXPECT_EQ(line(1), (Points{{550, 200}, {600, 200}}));
}

TEST_F(SurfacesEditTest, TheCurrentLineIsLitOnItsTabAndAHoveredEndSegmentIsRed)
{
    using RGB = std::array<int, 3>;
    const RGB black{0, 0, 0}, blue{0, 0, 255}, lightBlue{0, 204, 255}, green{0, 255, 0}, red{255, 0, 0};
    click(300, 200); // line 0: (250, 200) to (300, 200)
    clickButton("add");
    click(300, 400); // line 1: (250, 400) to (300, 400) to (600, 400)
    click(600, 400);

    clearWindow();
    surfaces->drawObjects(false, true);
    EXPECT_EQ(pixel(275, 200), blue);
    EXPECT_EQ(pixel(275, 400), lightBlue);
    EXPECT_EQ(pixel(450, 400), lightBlue);

    // On another tab the current line is plain blue like the others.
    clearWindow();
    surfaces->drawObjects(false, false);
    EXPECT_EQ(pixel(450, 400), blue);

    // The preview runs from the growing end to the mouse, over the view only.
    mouseAt(600, 600);
    clearWindow();
    surfaces->drawPreview();
    EXPECT_EQ(pixel(600, 500), green);
    EXPECT_EQ(pixel(275, 400), black);
    EditorView view;
    clearWindow();
    surfaces->drawOverlay(view, true);
    EXPECT_EQ(pixel(600, 500), green);
    EXPECT_EQ(pixel(275, 400), lightBlue);
    view.overPanel = true;
    clearWindow();
    surfaces->drawOverlay(view, true);
    EXPECT_EQ(pixel(600, 500), black);
    EXPECT_EQ(pixel(275, 400), lightBlue);

    // "Remove last" hovered, the mouse over the panel: the segment it would take is red.
    const QM::Rect& r = *surfaces->gui->sprites.getRect("last");
    mouseAt(static_cast<int>((r.x + r.w / 2.0f) * static_cast<float>(display->windowWidth) / 1920.0f),
            static_cast<int>((r.y + r.h / 2.0f) * static_cast<float>(display->windowHeight) / 1080.0f));
    update();
    clearWindow();
    surfaces->drawObjects(true, true);
    EXPECT_EQ(pixel(450, 400), red);
    EXPECT_EQ(pixel(275, 400), lightBlue);
}

TEST_F(SurfacesEditTest, ClearingTheMapShowsLineZeroAndTheLastPointChosenAgain)
{
    click(300, 400);
    clickButton("add");
    clickButton("prev");
    surfaces->clear();
    EXPECT_TRUE(surfaces->noSurfaceExists());
    EXPECT_EQ(surfaces->count, 0);
    EXPECT_EQ(caption("select"), "0");
    EXPECT_FLOAT_EQ(alpha("next"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("prev"), 0.7f);
}

TEST_F(SurfacesEditTest, DrawnLinesAreSavedAndReadBackTheSame)
{
    level = std::make_unique<ImportExport>(services, std::vector<LevelModule*>{surfaces.get()});
    click(300, 400);
    click(500, 450);
    key(ALLEGRO_KEY_R);
    click(100, 500);
    clickButton("add");
    clickButton("add");
    click(900, 600); // line 2; line 1 never drawn
    click(1000, 650);
    const Points first = line(0), second = line(2);
    ASSERT_TRUE(level->save("lines.txt"));

    level->clearMap();
    EXPECT_TRUE(level->isMapEmpty());
    level->load("lines.txt");
    // Read back in file order from number 0: the gap closes.
    EXPECT_EQ(line(0), first);
    EXPECT_EQ(line(1), second);
    EXPECT_EQ(line(2), Points{});
    EXPECT_EQ(surfaces->count, 2);
    EXPECT_EQ(surfaces->current, 0);
    // A click after loading extends line 0 at its last point.
    click(50, 150);
    EXPECT_EQ(line(0).back(), (std::array<float, 2>{50, 150}));
}

} // namespace
