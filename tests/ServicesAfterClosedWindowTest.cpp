#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "EngineServices.h"
#include "GameHarness.h"
#include "QMALengine/LightSystem.h"
#include "TestSupport.h"

// Services made for one window while another window has just been closed: the closed window
// leaves the thread drawing to no display at all, and the services must still build on their own
// (a lights shader made then took the thread's display and failed Allegro's assertion).
namespace {

// New bitmaps are video bitmaps only while it lives; the flags before are restored after.
struct VideoBitmapsOnly {
    VideoBitmapsOnly()
    {
        al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    }
    ~VideoBitmapsOnly() { al_restore_state(&state); }
    VideoBitmapsOnly(const VideoBitmapsOnly&) = delete;
    VideoBitmapsOnly& operator=(const VideoBitmapsOnly&) = delete;
    ALLEGRO_STATE state;
};

TEST(ServicesAfterClosedWindow, BuildTheirLightsShaderOnTheirOwnWindow)
{
    QM::Display* window = testing_support::testDisplay();
    {
        testing_support::GameHarness game("closed-window");
        game.tick();
    }
    ASSERT_EQ(al_get_current_display(), nullptr) << "the game's window took the thread's target with it";

    testing_support::EngineServices engine;
    engine.startServices(window);
    ASSERT_NE(engine.services.lights->shader, nullptr);
    EXPECT_EQ(al_get_current_display(), window->display);
    EXPECT_TRUE(al_use_shader(engine.services.lights->shader));
    // A picture the stores load afterwards can live on that window (a video bitmap needs a
    // display to be made for).
    const QM::Bitmap* arrow = nullptr;
    {
        const VideoBitmapsOnly videoOnly;
        arrow = engine.bitmaps->load("Resources/Images/Icons/resize.png", "resize");
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(al_get_bitmap_flags(arrow->image) & ALLEGRO_MEMORY_BITMAP, 0);
    al_use_shader(nullptr);
    engine.stopServices();
}

} // namespace
