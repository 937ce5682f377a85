// Every image, sound and the font that the game loads must exist, decode, and cut evenly into the
// frame grid the game cuts it into; a missing or broken asset would otherwise only show as a fatal
// error at start-up or when an object is first added.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include "TestSupport.h"

#ifndef VOKRA_SOURCE_DIR
#define VOKRA_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

struct ImageAsset {
    const char* path;
    int columns;
    int rows;
    // The exact frame size in px where the game cuts a fixed region out of the sheet (0: any).
    int frameWidth;
    int frameHeight;
};

// path, frame grid, fixed frame size
const std::vector<ImageAsset> gameImages = {
    {"Resources/Images/QMALengine-screen.png", 1, 1, 0, 0},
    {"Resources/Images/Editor/editor_bg_t.png", 1, 1, 0, 0},
    {"Resources/Images/Editor/editor_bg_r.png", 1, 1, 0, 0},
    {"Resources/Images/Editor/button.png", 1, 1, 0, 0},
    {"Resources/Images/Editor/button_g.png", 1, 1, 0, 0},
    {"Resources/Images/Icons/button_slide.png", 1, 1, 0, 0},
    {"Resources/Images/Icons/set_precreated_path.png", 1, 1, 0, 0},
    {"Resources/Images/Icons/arrow_right.png", 1, 1, 0, 0},
    {"Resources/Images/Icons/resize.png", 1, 1, 0, 0},
    {"Resources/Images/Icons/rotate.png", 1, 1, 0, 0},
    {"Resources/Images/Icons/change-row.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Animations/block_anim.png", 8, 8, 0, 0},
    {"Resources/Images/Ingame/Animations/shot_anim.png", 8, 4, 0, 0},
    {"Resources/Images/Ingame/restart_level.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/win-window.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/lose-window.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/gate.png", 2, 1, 0, 0},
    {"Resources/Images/Ingame/lever.png", 5, 1, 0, 0},
    {"Resources/Images/Ingame/Player/head.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Player/armf.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Player/armb.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Player/gun.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Player/shot.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Player/health.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Player/body.png", 8, 3, 0, 0},
    {"Resources/Images/Ingame/Enemy/camera.png", 1, 1, 0, 0},
    {"Resources/Images/Ingame/Enemy/camera_holder.png", 1, 1, 0, 0},
    // The NPC still picture is the region {0, 0, 200, 300} of the sheet: frames must be that size.
    {"Resources/Images/Ingame/NPCs/npc1.png", 4, 1, 200, 300},
    {"Resources/Images/Ingame/NPCs/npc2.png", 4, 1, 200, 300},
    {"Resources/Images/Ingame/NPCs/npc3.png", 4, 1, 200, 300},
    {"Resources/Images/Ingame/NPCs/npc4.png", 4, 1, 200, 300},
    // Level backdrop and ground tiles: placed at their own size so they repeat without a seam.
    {"Resources/Images/Levels/backdrop.png", 1, 1, 1920, 1080},
    {"Resources/Images/Levels/ground_top.png", 1, 1, 400, 120},
    {"Resources/Images/Levels/ground_fill.png", 1, 1, 400, 400},
    {"Resources/Images/Levels/wall_side.png", 1, 1, 60, 400},
    {"Resources/Images/Menu/menu_bg.png", 1, 1, 0, 0},
    {"Resources/Images/Menu/menu_button.png", 1, 1, 0, 0},
    {"Resources/Images/Menu/vemo.png", 1, 1, 0, 0},
    {"Resources/Images/Tutorial/tutorial_game.png", 1, 1, 0, 0},
    {"Resources/Images/Tutorial/tutorial_editor_main.png", 1, 1, 0, 0},
    {"Resources/Images/Tutorial/tutorial_editor_1.png", 1, 1, 0, 0},
    {"Resources/Images/Tutorial/tutorial_editor_2.png", 1, 1, 0, 0},
    {"Resources/Images/Tutorial/tutorial_editor_3.png", 1, 1, 0, 0},
};

// The editor panels' built-in image lists, in list order.
const std::vector<std::string> boxImages = {
    "QMALengine-screen.png", "block1.png",        "block2.png",        "level1block.png",  "level1block1.png",
    "level1block2.png",      "level2block.png",   "level2block1.png",  "level2block2.png", "level4block.png",
    "level4block1.png",      "level4block2.png",  "level5block.png",   "level5block2.png", "level7block.png",
    "level7block2.png",      "level8block.png",   "level8block2.png",  "level9block.png",  "level9block2.png"};
const std::vector<std::string> circleImages = {"QMALengine-circle.png", "level1circle.png", "level2circle.png",
                                               "level4circle.png",      "level5circle.png", "level7circle.png",
                                               "level8circle.png",      "level9circle.png"};
const std::vector<std::string> backgroundImages = {
    "QMALengine-screen.png", "level1-1.png", "level1-2.png", "level2-1.png", "level2-2.png",
    "level3-1.png",          "level3-2.png", "level4-1.png", "level4-2.png", "level5-1.png",
    "level5-2.png",          "level6-1.png", "level6-2.png", "level7-1.png", "level7-2.png",
    "level7bg.png",          "level8-1.png", "level8-2.png", "level9-1.png", "level9-2.png"};

const std::vector<std::string> sounds = {"gun.ogg", "camera.ogg",  "camera_destroy.ogg", "shot_destroy.ogg",
                                         "hit.ogg", "steps.ogg",   "win.ogg",            "lose.ogg"};

// A copy of the data folders, made once per test process; the checkout is only read.
const std::string& dataDir()
{
    static const std::string dir = testing_support::copyDataFolders("assets");
    return dir;
}

void startImageLoading()
{
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
}

// Loads one image and checks that it cuts into whole frames of the grid.
void checkImage(const std::string& relativePath, int columns, int rows, int frameWidth = 0, int frameHeight = 0)
{
    SCOPED_TRACE(relativePath);
    const std::string path = dataDir() + "/" + relativePath;
    ASSERT_TRUE(fs::is_regular_file(path)) << "missing";
    ALLEGRO_BITMAP* bitmap = al_load_bitmap(path.c_str());
    ASSERT_NE(bitmap, nullptr) << "does not decode";
    const int width = al_get_bitmap_width(bitmap);
    const int height = al_get_bitmap_height(bitmap);
    al_destroy_bitmap(bitmap);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(width % columns, 0) << width << " px wide does not cut into " << columns << " columns";
    EXPECT_EQ(height % rows, 0) << height << " px high does not cut into " << rows << " rows";
    if (frameWidth > 0) {
        EXPECT_EQ(width, frameWidth * columns);
        EXPECT_EQ(height, frameHeight * rows);
    }
}

TEST(AssetFiles, EveryGameImageDecodesAndCutsIntoItsFrameGrid)
{
    startImageLoading();
    for (const ImageAsset& asset : gameImages)
        checkImage(asset.path, asset.columns, asset.rows, asset.frameWidth, asset.frameHeight);
}

TEST(AssetFiles, DialogDesignHoldsThePageAndTheCloseButtonRegions)
{
    // The card page is the region {0, 0, 500, 500} and the CLOSE button {0, 500, 300, 100}.
    startImageLoading();
    const std::string path = dataDir() + "/Resources/Designes/QM-design_g.png";
    ALLEGRO_BITMAP* bitmap = al_load_bitmap(path.c_str());
    ASSERT_NE(bitmap, nullptr) << path;
    EXPECT_GE(al_get_bitmap_width(bitmap), 500);
    EXPECT_GE(al_get_bitmap_height(bitmap), 600);
    al_destroy_bitmap(bitmap);
}

TEST(AssetFiles, EditorBuiltInImageListsAllDecode)
{
    startImageLoading();
    const struct {
        const char* folder;
        const std::vector<std::string>* names;
    } lists[] = {{"Editor/Boxes/Vokra/", &boxImages},
                 {"Editor/Circles/Vokra/", &circleImages},
                 {"Editor/Backgrounds/Vokra/", &backgroundImages}};
    for (const auto& list : lists)
        for (const std::string& name : *list.names)
            checkImage(std::string(list.folder) + name, 1, 1);
    EXPECT_EQ(boxImages.size(), 20u);
    EXPECT_EQ(circleImages.size(), 8u);
    EXPECT_EQ(backgroundImages.size(), 20u);
}

TEST(AssetFiles, UserLevelFolderExists)
{
    // Saving a map into a missing folder is fatal, so the folder ships with the game.
    EXPECT_TRUE(fs::is_directory(dataDir() + "/Editor/Levels"));
}

TEST(AssetFiles, EverySoundIsOggAndDecodes)
{
    ASSERT_TRUE(al_init());
    // No sound card here: OpenAL's null device lets the audio add-on start.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const bool audio = al_install_audio() && al_init_acodec_addon();
    for (const std::string& name : sounds) {
        const std::string path = dataDir() + "/Resources/Sounds/" + name;
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::is_regular_file(path)) << "missing";
        std::ifstream in(path, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "OggS");
        if (!audio)
            continue;
        ALLEGRO_SAMPLE* sample = al_load_sample(path.c_str());
        ASSERT_NE(sample, nullptr) << "does not decode";
        EXPECT_GT(al_get_sample_length(sample), 0u);
        al_destroy_sample(sample);
    }
    if (!audio)
        GTEST_SKIP() << "audio add-on unavailable: only the Ogg headers were checked";
}

TEST(AssetFiles, FontLoadsAtTheSmallestAndLargestSize)
{
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const std::string path = dataDir() + "/Resources/Fonts/QM-ClearSans.ttf";
    for (int points : {15, 300}) {
        ALLEGRO_FONT* font = al_load_ttf_font(path.c_str(), points, 0);
        ASSERT_NE(font, nullptr) << path << " at " << points << " pt";
        EXPECT_GT(al_get_text_width(font, "Vokra"), 0);
        al_destroy_font(font);
    }
}

} // namespace
