#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <allegro5/allegro.h>

#include "GuiTestRig.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/SqueezedCopies.h"
#include "TestSupport.h"

// The copies a picture of the world keeps for its squeezed draws, frame by frame, as a view zooms
// and holds still: sharp again once a size holds, never exhausted, and bounded in work and memory.

namespace {

using QM::SqueezedCopies;

struct SqueezedCopiesTest : testing::Test {
    SqueezedCopiesTest() : display(testing_support::testDisplay())
    {
        al_set_target_backbuffer(display->display);
        picture = gui_test::solidPicture(400, 400, al_map_rgb(200, 40, 40));
    }

    // This frame's draw of the picture at w x h px: the copy it reads.
    const QM::Bitmap* drawAt(int w, int h) { return SqueezedCopies::of(*picture, w, h); }
    static bool isAt(const QM::Bitmap* copy, int w, int h)
    {
        return copy && copy->source->w == static_cast<float>(w) && copy->source->h == static_cast<float>(h) &&
               al_get_bitmap_width(copy->image) == w && al_get_bitmap_height(copy->image) == h;
    }
    // Frames that draw the picture at one size; whether the last drew it from a copy at that size.
    bool holdAt(int w, int h, int frames)
    {
        const QM::Bitmap* copy = nullptr;
        for (int i = 0; i < frames; ++i) {
            SqueezedCopies::nextFrame();
            copy = drawAt(w, h);
        }
        return isAt(copy, w, h);
    }

    QM::Display* display;
    std::unique_ptr<QM::Bitmap> picture;
};

// A view zooming for 60 frames, a new size each, then holding still, ten times over (more than a
// picture's reserve of copies): each time the copy at the held size is drawn within settleFrames
// frames, and while zooming each draw reads a copy of the picture, never nothing.
TEST_F(SqueezedCopiesTest, ZoomingThenHoldingStillIsSharpAgainEveryTime)
{
    SqueezedCopies::nextFrame();
    EXPECT_TRUE(isAt(drawAt(40, 300), 40, 300)) << "a picture's first copy is made at once";
    for (int round = 0; round < 10; ++round) {
        for (int f = 0; f < 60; ++f) {
            SqueezedCopies::nextFrame();
            const int w = 30 + (f + round * 7) % 25;
            ASSERT_NE(drawAt(w, 10 * w), nullptr) << "round " << round << ", frame " << f;
        }
        const int w = 31 + round;
        EXPECT_TRUE(holdAt(w, 10 * w, SqueezedCopies::settleFrames)) << "round " << round;
        EXPECT_TRUE(holdAt(w, 10 * w, 30)) << "round " << round;
    }
}

// A size new in every frame is never copied past the first; sizes that each hold for exactly
// settleFrames frames, without end, are copied at most one per refillFrames frames beyond the
// reserve. Either way the picture keeps at most `kept` copies.
TEST_F(SqueezedCopiesTest, CopiesMadeAreBoundedWhateverTheSizes)
{
    const std::int64_t before = SqueezedCopies::made();
    for (int f = 0; f < 200; ++f) {
        SqueezedCopies::nextFrame();
        drawAt(20 + f, 300);
    }
    EXPECT_EQ(SqueezedCopies::made() - before, 1);

    const int frames = 600;
    const std::int64_t start = SqueezedCopies::made();
    for (int f = 0; f < frames; ++f) {
        SqueezedCopies::nextFrame();
        drawAt(20 + f / SqueezedCopies::settleFrames, 300);
        ASSERT_LE(SqueezedCopies::held(), SqueezedCopies::kept);
    }
    const std::int64_t made = SqueezedCopies::made() - start;
    EXPECT_GT(made, 0);
    EXPECT_LE(made, SqueezedCopies::reserve + frames / SqueezedCopies::refillFrames + 1);
}

// A record drawn at six sizes in every frame keeps at most `kept` copies, each draw reading one;
// copies no longer drawn are freed after forgetFrames frames, and a picture drawn again after that
// gets its copy at once.
TEST_F(SqueezedCopiesTest, KeepsAFewCopiesAndFreesThoseNoLongerDrawn)
{
    for (int f = 0; f < 40; ++f) {
        SqueezedCopies::nextFrame();
        for (int k = 0; k < 6; ++k)
            ASSERT_NE(drawAt(30 + k, 300), nullptr);
    }
    EXPECT_EQ(SqueezedCopies::held(), SqueezedCopies::kept);

    for (int f = 0; f < SqueezedCopies::forgetFrames; ++f)
        SqueezedCopies::nextFrame();
    EXPECT_EQ(SqueezedCopies::held(), SqueezedCopies::kept) << "drawn within forgetFrames frames";
    SqueezedCopies::nextFrame();
    EXPECT_EQ(SqueezedCopies::held(), 0u);
    EXPECT_TRUE(holdAt(50, 300, 1));
}

// Copies are of the region drawn: another region (or image) of the record drops them and gets
// its own copy at once; a record destroyed takes its copies with it.
TEST_F(SqueezedCopiesTest, AnotherRegionGetsCopiesOfItsOwn)
{
    EXPECT_TRUE(holdAt(40, 300, 1));
    *picture->source = QM::Rect(0.0f, 0.0f, 200.0f, 400.0f);
    SqueezedCopies::nextFrame();
    const QM::Bitmap* copy = drawAt(40, 300);
    ASSERT_TRUE(isAt(copy, 40, 300));
    EXPECT_EQ(SqueezedCopies::held(), 1u);
    picture.reset();
    EXPECT_EQ(SqueezedCopies::held(), 0u);
}

} // namespace
