/*
 * Tests the animation store: a loaded sheet is cut row by row into sub-bitmap frames, reloads and
 * repeated destroys report on stdout, clones copy the pixels while shares cut fresh frames from
 * the one sheet, and effect players advance by their speed on each update, are removed after their
 * last frame with onEnd run once, and draw centred and turned. Each test starts Allegro, gets a
 * scratch directory and writes an 8 x 4 sheet of 100 px frames (800 x 400) before using the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaTestImages.h"
#include "QMALengine/AnimationManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using media_test::bytes;
using media_test::drawsAt;
using media_test::frameColour;
using media_test::probe;

namespace {

class AnimationStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::startAllegro();
        dir = testing_support::makeScratchDir("animations");
        sheet8x4 = media_test::writeSheet(dir + "/sheet8x4.png", 8, 4, 100, 100);
    }

    // Members are built in declaration order, so the camera exists before the context takes its
    // address, and the context before the store takes its address.
    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::AnimationManager store{&context};
    std::string dir, sheet8x4;
};

TEST_F(AnimationStore, ASheetIsCutRowByRowIntoSubPictures)
{
    store.load(sheet8x4, 8, 4, "shot");
    const QM::Animation* a = store.get("shot");
    ASSERT_EQ(a->frames.size(), 32u);
    EXPECT_EQ(a->frameWidth, 100.0f);
    EXPECT_EQ(a->frameHeight, 100.0f);
    EXPECT_EQ(a->columns, 8);
    EXPECT_EQ(a->rows, 4);
    EXPECT_EQ(*a->sheet->source, QM::Rect(0, 0, 800, 400));
    EXPECT_EQ(*a->sheet->destination, QM::Rect(0, 0, 800, 400));
    EXPECT_EQ(a->sheet->path, sheet8x4);

    // Frame 9 is row 1, column 1 (9 = 1 * 8 + 1), so its place on the sheet is (100, 100), while
    // its source rect is local to its own sub-bitmap.
    const QM::Bitmap* nine = a->frames[9].get();
    EXPECT_EQ(*nine->destination, QM::Rect(100, 100, 100, 100));
    EXPECT_EQ(*nine->source, QM::Rect(0, 0, 100, 100));
    EXPECT_EQ(nine->path, "");
    EXPECT_EQ(nine->cleanCopy, nullptr);
    EXPECT_TRUE(al_is_sub_bitmap(nine->image));
    EXPECT_EQ(al_get_parent_bitmap(nine->image), a->sheet->image);
    // Pixel (50, 50) is the middle of a 100 px frame, away from any edge, so it shows that frame's
    // own colour.
    for (int i : {0, 9, 31})
        EXPECT_EQ(bytes(al_get_pixel(a->frames[static_cast<std::size_t>(i)]->image, 50, 50)), bytes(frameColour(i))) << i;
}

TEST_F(AnimationStore, UnevenSheetsKeepTheFloatFrameSizeAndCutWholePixels)
{
    const std::string path = media_test::writeImage(dir + "/wide.png", 1000, 10, al_map_rgb(9, 9, 9));
    store.load(path, 3, 1, "wide");
    const QM::Animation* a = store.get("wide");
    EXPECT_FLOAT_EQ(a->frameWidth, 1000.0f / 3.0f);
    // 1000 / 3 = 333.33 px: the sub-bitmaps start and span whole pixels (0, 333, 666, each 333
    // wide), while the frame width and source width keep the fraction.
    const int xs[] = {0, 333, 666};
    for (int i = 0; i < 3; ++i) {
        const ALLEGRO_BITMAP* sub = a->frames[static_cast<std::size_t>(i)]->image;
        EXPECT_EQ(al_get_bitmap_x(const_cast<ALLEGRO_BITMAP*>(sub)), xs[i]);
        EXPECT_EQ(al_get_bitmap_width(const_cast<ALLEGRO_BITMAP*>(sub)), 333);
        EXPECT_EQ(a->frames[static_cast<std::size_t>(i)]->source->w, 1000.0f / 3.0f);
    }
}

TEST_F(AnimationStore, MissingFileAndKeysAndReloading)
{
    const std::string missing = dir + "/none.png";
    // A failed load registers nothing, so get and play on that key fail in turn.
    EXPECT_FATAL(store.load(missing, 8, 4, "shot"), "Animation bitmap path \"" + missing + "\" not found or initialization failed");
    EXPECT_FATAL(store.get("shot"), "Animation key \"shot\" not found");
    EXPECT_FATAL(store.play("shot", QM::Rect(0, 0, 10, 10), false, QM::Vec2(0.5f, 0.5f), 1.0, 0.0f),
                 "Animation key \"shot\" not found");

    store.load(sheet8x4, 8, 4, "block");
    // Loading an existing key with a new grid prints "remade" rather than failing; a second
    // destroy of the same key only prints "not found".
    testing::internal::CaptureStdout();
    store.load(sheet8x4, 4, 2, "block");
    store.destroy("block");
    store.destroy("block");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Animation with key \"block\" remade\n"
                                                      "INFO: Animation with key \"block\" not found to destroy\n");
    EXPECT_TRUE(store.animations.empty());
}

TEST_F(AnimationStore, ClonesAreDeepAndOutliveTheStore)
{
    std::unique_ptr<QM::Animation> copy;
    {
        QM::AnimationManager other(&context);
        other.load(sheet8x4, 8, 4, "a");
        copy = other.clone(*other.get("a"));
        const QM::Animation* original = other.get("a");
        EXPECT_NE(copy->sheet->image, original->sheet->image);
        EXPECT_EQ(copy->frames.size(), 32u);
        EXPECT_EQ(copy->frameWidth, 100.0f);
        EXPECT_EQ(copy->columns, 8);
        EXPECT_EQ(copy->rows, 4);
        EXPECT_EQ(copy->sheet->path, sheet8x4);
        EXPECT_FALSE(al_is_sub_bitmap(copy->frames[9]->image));
        EXPECT_EQ(*copy->frames[9]->destination, QM::Rect(100, 100, 100, 100));
    }
    EXPECT_EQ(al_get_bitmap_width(copy->frames[9]->image), 100);
    EXPECT_EQ(bytes(al_get_pixel(copy->frames[9]->image, 50, 50)), bytes(frameColour(9)));
    // Sheet point (150, 150) lies in frame 9, so the clone's sheet holds its own pixels after the
    // store that made it is gone.
    EXPECT_EQ(bytes(al_get_pixel(copy->sheet->image, 150, 150)), bytes(frameColour(9)));
}

TEST_F(AnimationStore, SharesCutTheSameSheetAndOutliveTheStore)
{
    std::unique_ptr<QM::Animation> copy;
    {
        QM::AnimationManager other(&context);
        other.load(sheet8x4, 8, 4, "a");
        const QM::Animation* original = other.get("a");
        copy = other.share(*original);
        EXPECT_EQ(copy->sheet->image, original->sheet->image);
        EXPECT_EQ(copy->sheet->path, sheet8x4);
        ASSERT_EQ(copy->frames.size(), 32u);
        EXPECT_EQ(copy->frameWidth, 100.0f);
        EXPECT_EQ(copy->frameHeight, 100.0f);
        EXPECT_EQ(copy->columns, 8);
        EXPECT_EQ(copy->rows, 4);
        // Frames of its own, cut from the one sheet.
        EXPECT_NE(copy->frames[9]->image, original->frames[9]->image);
        EXPECT_TRUE(al_is_sub_bitmap(copy->frames[9]->image));
        EXPECT_EQ(al_get_parent_bitmap(copy->frames[9]->image), original->sheet->image);
        EXPECT_EQ(*copy->frames[9]->destination, QM::Rect(100, 100, 100, 100));
        EXPECT_EQ(*copy->frames[9]->source, QM::Rect(0, 0, 100, 100));
        // The original is destroyed before the scope ends, yet the shared frames stay readable
        // below, so the shared sheet lives on with the copy.
        other.destroy("a");
    }
    EXPECT_EQ(al_get_bitmap_width(copy->frames[9]->image), 100);
    EXPECT_EQ(bytes(al_get_pixel(copy->frames[9]->image, 50, 50)), bytes(frameColour(9)));
    EXPECT_EQ(bytes(al_get_pixel(copy->frames[31]->image, 50, 50)), bytes(frameColour(31)));
}

// Frames shown after each update of one player, and the update that removes it.
TEST_F(AnimationStore, EffectPlayersAdvanceBySpeedAndAreRemovedAfterTheLastFrame)
{
    const std::string sheet8x8 = media_test::writeSheet(dir + "/sheet8x8.png", 8, 8, 10, 10);
    store.load(sheet8x8, 8, 8, "block");
    store.load(sheet8x4, 8, 4, "shot");
    struct Case {
        const char* key;
        double speed;
        int removedInUpdate;
    };
    // Frames per update are update * speed, and a player goes in the update that reaches its frame
    // count: 64 frames at 4 end in update 16, 32 at 3 end in update 11 (33 >= 32), 32 at 0.5 in
    // update 64, and 32 at 32 in the first update.
    const Case cases[] = {{"block", 4.0, 16}, {"shot", 3.0, 11}, {"shot", 0.5, 64}, {"shot", 32.0, 1}};
    for (const Case& c : cases) {
        int ends = 0;
        // ends is new for each case, so onEnd must run exactly once per player.
        store.play(c.key, QM::Rect(0, 0, 10, 10), false, QM::Vec2(0.5f, 0.5f), c.speed, 0.0f)->onEnd = [&] { ++ends; };
        ASSERT_EQ(store.players.size(), 1u);
        EXPECT_EQ(store.players[0]->frame, 0);
        int update = 0;
        while (!store.players.empty() && update < 1000) {
            ++update;
            store.update();
            if (!store.players.empty()) {
                // The int cast truncates, so at speed 0.5 the frame stays 0 after update 1 and
                // becomes 1 after update 2.
                EXPECT_EQ(store.players[0]->frame, static_cast<int>(update * c.speed)) << c.key << " update " << update;
            }
        }
        EXPECT_EQ(update, c.removedInUpdate) << c.key << " at " << c.speed;
        EXPECT_EQ(ends, 1) << c.key;
    }
}

TEST_F(AnimationStore, PlayersKeepTheirOrderAndStartFromOnEndWaitsForTheNextUpdate)
{
    store.load(sheet8x4, 8, 4, "shot");
    // At speed 16 this player reaches frame 16 on the first update and 32, the end of 32 frames,
    // on the second.
    QM::AnimationCallbacks* fast = store.play("shot", QM::Rect(0, 0, 1, 1), false, QM::Vec2(), 16.0, 0.0f);
    store.play("shot", QM::Rect(1, 0, 1, 1), false, QM::Vec2(), 1.0, 0.0f);
    store.play("shot", QM::Rect(2, 0, 1, 1), false, QM::Vec2(), 1.0, 0.0f);
    fast->onEnd = [&] { store.play("shot", QM::Rect(3, 0, 1, 1), false, QM::Vec2(), 1.0, 0.0f); };
    store.update();
    store.update(); // the fast one ends here and starts another
    // The ended player is gone, the others keep their order and the player added from onEnd comes
    // last, still at frame 0 because it is not advanced in the update that added it.
    ASSERT_EQ(store.players.size(), 3u);
    EXPECT_EQ(store.players[0]->rect.x, 1.0f);
    EXPECT_EQ(store.players[1]->rect.x, 2.0f);
    EXPECT_EQ(store.players[2]->rect.x, 3.0f);
    EXPECT_EQ(store.players[2]->frame, 0);
    store.update();
    // The speed-1 players have had three updates (frame 3), the late one a single update (frame
    // 1).
    EXPECT_EQ(store.players[0]->frame, 3);
    EXPECT_EQ(store.players[2]->frame, 1);
}

TEST_F(AnimationStore, PlayersDrawTheirFrameCentredAndTurned)
{
    store.load(sheet8x4, 8, 4, "shot");
    store.play("shot", QM::Rect(500, 300, 200, 100), true, QM::Vec2(0.5f, 0.5f), 9.0, 0.0f);
    // With centring on and origin (0.5, 0.5) the rect is moved by half its size: 500 - 100 = 400
    // and 300 - 50 = 250.
    EXPECT_EQ(store.players[0]->rect, QM::Rect(400, 250, 200, 100));
    // At speed 9 one update shows frame 9, whose colour the probes expect.
    store.update();
    auto draw = [&] { store.draw(); };
    // Points just inside the opposite corners show the frame, and points just outside the left and
    // bottom edges stay undrawn.
    EXPECT_EQ(probe(401, 251, draw), bytes(frameColour(9)));
    EXPECT_EQ(probe(598, 348, draw), bytes(frameColour(9)));
    EXPECT_FALSE(drawsAt(399, 300, draw));
    EXPECT_FALSE(drawsAt(500, 351, draw));
    // A quarter turn about the centre: 100 wide and 200 high.
    store.players[0]->angle = 1.5707964f;
    // Turned a quarter about the centre (500, 300), the picture spans x 450 to 550 and y 200 to
    // 400, so (500, 205) is covered and (420, 300) is not.
    EXPECT_TRUE(drawsAt(500, 205, draw));
    EXPECT_FALSE(drawsAt(420, 300, draw));
}

TEST_F(AnimationStore, DestroyingAnAnimationDropsThePlayersShowingIt)
{
    store.load(sheet8x4, 8, 4, "shot");
    store.load(sheet8x4, 8, 4, "other");
    store.play("shot", QM::Rect(0, 0, 10, 10), false, QM::Vec2(), 1.0, 0.0f);
    store.play("other", QM::Rect(0, 0, 10, 10), false, QM::Vec2(), 1.0, 0.0f);
    // Reloading "shot" drops its player, and destroying "other" drops the last one; the update and
    // draw after that run with no players left.
    store.load(sheet8x4, 8, 4, "shot"); // a reload drops the old frames
    ASSERT_EQ(store.players.size(), 1u);
    store.destroy("other");
    EXPECT_TRUE(store.players.empty());
    store.update();
    store.draw();
}

} // namespace
