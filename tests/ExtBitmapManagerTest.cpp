/*
 * Checks the keyed sprite store. It covers creating sprites from cloned or shared pictures and
 * animations, finding them by key, and drawing them through probes that render into a test target.
 * The fixture's stores all take the render context, and the context takes the camera. SetUp writes
 * two images to a scratch directory and loads them into the bitmap and animation stores. Frame,
 * alpha and tint animations move only when the store's update is called, so the tests count
 * updates and compare what each one leaves. The callback records returned by playFrames, fadeTo
 * and colorTo count passes and ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaTestImages.h"
#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using media_test::bytes;
using media_test::drawsAt;
using media_test::frameColour;
using media_test::probe;
using media_test::rgb;
using media_test::Rgba;

namespace {

// Expected probe colours: red covers x 0 to 9 of "lr" and blue covers x 10 to 19.
const Rgba red{255, 0, 0, 255};
const Rgba blue{0, 0, 255, 255};

// A sprite store over a camera at {0, 0, 1920, 1080}, a bitmap store with "lr" (20 x 10, red left
// half, blue right half), and a 24-frame animation "anim" (6 x 4 frames of 10 x 10).
class Sprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allegro has to be running before any image is written, loaded or probed.
        testing_support::startAllegro();
        dir = testing_support::makeScratchDir("sprites");
        // The rectangle list paints x 10 to 19 blue over the red base.
        lrPath = media_test::writeImage(dir + "/lr.png", 20, 10, rgb(255, 0, 0), {{QM::Rect(10, 0, 10, 10), rgb(0, 0, 255)}});
        // Six columns by four rows of 10 x 10 frames give a 60 x 40 sheet with frames 0 to 23. The
        // probes below expect frame n to draw frameColour(n).
        sheetPath = media_test::writeSheet(dir + "/anim.png", 6, 4, 10, 10);
        bitmaps.load(lrPath, "lr");
        animations.load(sheetPath, 6, 4, "anim");
    }

    // Each call clones "lr", so the store's own picture is never handed to a sprite. The default
    // rectangle is the picture's own size.
    QM::ExtBitmap* still(const std::string& key, const QM::Rect& rect = QM::Rect(0, 0, 20, 10), bool centred = false)
    {
        return sprites.create(bitmaps.cloneByKey("lr"), rect, key, centred);
    }
    // Cloning gives each animated sprite its own sheet. The rectangle is the size of one frame.
    QM::ExtBitmap* animated(const std::string& key)
    {
        return sprites.createAnimated(animations.clone(*animations.get("anim")), QM::Rect(0, 0, 10, 10), key, false);
    }

    // Members are built top to bottom, so the camera exists before the context takes its address,
    // and the context exists before the stores take it. The camera has no display.
    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::BitmapManager bitmaps{&context};
    QM::AnimationManager animations{&context};
    QM::ExtBitmapManager sprites{&context};
    std::string dir, lrPath, sheetPath;
};

TEST_F(Sprites, CreatingTakesOverTheImageAndStartsFromTheDefaults)
{
    // The raw image pointer is kept to show that create keeps this very image and makes no copy.
    std::unique_ptr<QM::Bitmap> copy = bitmaps.cloneByKey("lr");
    ALLEGRO_BITMAP* image = copy->image;
    QM::ExtBitmap* s = sprites.create(std::move(copy), QM::Rect(5, 6, 40, 30), "s", true);
    EXPECT_EQ(s->bitmap->image, image);
    EXPECT_EQ(*sprites.getRect("s"), QM::Rect(5, 6, 40, 30));
    // The source stays the whole 20 x 10 picture although the destination is 40 x 30.
    EXPECT_EQ(*s->bitmap->source, QM::Rect(0, 0, 20, 10));
    EXPECT_EQ(sprites.getPath("s"), lrPath);
    EXPECT_TRUE(s->visible);
    EXPECT_TRUE(s->centred);
    EXPECT_FALSE(s->screenSpace);
    EXPECT_FALSE(s->animated);
    EXPECT_EQ(s->pivot, QM::Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->alpha, 1.0f);
    EXPECT_EQ(s->alphaStart, 1.0f);
    EXPECT_EQ(s->alphaTarget, 1.0f);
    EXPECT_EQ(s->tint, QM::Color(1, 1, 1));
    EXPECT_EQ(s->angle, 0.0f);
    EXPECT_FALSE(s->flipX || s->flipY || s->playing || s->alphaActive || s->tintActive);
    // A sprite that is not animated has no frame list.
    EXPECT_TRUE(sprites.getFrames("s").empty());

    // Writing through the rectangle moves the sprite.
    sprites.getRect("s")->x = 77;
    // Reading 77 back from the destination shows that getRect hands out the sprite's own
    // rectangle, not a copy.
    EXPECT_EQ(s->bitmap->destination->x, 77.0f);

    // createScreenSpace takes no centred flag, and its sprites come out not centred.
    QM::ExtBitmap* gui = sprites.createScreenSpace(bitmaps.cloneByKey("lr"), QM::Rect(1, 2, 3, 4), "gui");
    EXPECT_TRUE(gui->screenSpace);
    EXPECT_FALSE(gui->centred);
    // Destroying the sprites leaves the stored picture alone.
    sprites.destroy("s");
    sprites.destroy("gui");
    // The pixel at (2, 2) lies in the red half of the stored "lr". It is still red after both
    // sprites are gone.
    EXPECT_EQ(bytes(al_get_pixel(bitmaps.get("lr")->image, 2, 2)), red);
}

TEST_F(Sprites, AnimatedSpritesShowFramesOfTheirOwnCopy)
{
    QM::ExtBitmap* a = animated("a");
    EXPECT_TRUE(a->animated);
    EXPECT_EQ(a->frame, 0);
    EXPECT_EQ(*a->bitmap->source, QM::Rect(0, 0, 10, 10)); // the frame size, over the sheet of its copy
    // 60 is six columns of 10 px frames.
    EXPECT_EQ(al_get_bitmap_width(a->bitmap->image), 60);
    // The sprite shows its own clone, not the stored sheet.
    EXPECT_NE(a->bitmap->image, animations.get("anim")->sheet->image);
    // The sprite's record does not copy its animation's sheet once more.
    EXPECT_EQ(a->bitmap->image, a->animation->sheet->image);
    EXPECT_EQ(sprites.getPath("a"), sheetPath);
    // 24 is 6 x 4 frames.
    ASSERT_EQ(sprites.getFrames("a").size(), 24u);
    // getFrames hands back the animation's own frame pointers.
    EXPECT_EQ(sprites.getFrames("a")[7], a->animation->frames[7].get());

    // The rectangle is built from the position plus the 10 x 10 frame size.
    QM::ExtBitmap* at = sprites.createAnimatedAt(animations.clone(*animations.get("anim")), QM::Vec2(30, 40), "at");
    EXPECT_EQ(*sprites.getRect("at"), QM::Rect(30, 40, 10, 10));
    EXPECT_FALSE(at->centred);
    // The store's animation can go: the sprites hold their own.
    animations.destroy("anim");
    // Setting the frame by hand is enough for draw to pick it. (5, 5) lies inside the 10 x 10
    // rectangle at the origin.
    a->frame = 7;
    EXPECT_EQ(probe(5, 5, [&] { sprites.draw("a"); }), bytes(frameColour(7)));
}

TEST_F(Sprites, AnimatedSpritesOverASharedSheetOutliveTheStoredAnimation)
{
    // share gives the sprite the stored sheet's own image, as the next line checks, not a copy.
    QM::ExtBitmap* a = sprites.createAnimated(animations.share(*animations.get("anim")), QM::Rect(0, 0, 10, 10), "a",
                                              false);
    EXPECT_EQ(a->bitmap->image, animations.get("anim")->sheet->image);
    EXPECT_EQ(sprites.getPath("a"), sheetPath);
    // Frames 7 and 23 are still expected to draw their colours after the stored animation is
    // destroyed.
    animations.destroy("anim");
    a->frame = 7;
    EXPECT_EQ(probe(5, 5, [&] { sprites.draw("a"); }), bytes(frameColour(7)));
    a->frame = 23;
    EXPECT_EQ(probe(5, 5, [&] { sprites.draw("a"); }), bytes(frameColour(23)));
}

TEST_F(Sprites, MissingKeysAndReplacing)
{
    // Each call on an unknown key is expected to end fatally with the same message naming the key.
    EXPECT_FATAL(sprites.get("x"), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.draw("x"), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.fadeTo("x", 1, 0.1f, false, true, 0), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.playFrames("x", 0, 1, 0, false, 0), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.getRect("x"), "ExtBitmap key \"x\" not found");

    animated("a");
    // A sprite with no saved animations fails on the name, not the sprite key.
    EXPECT_FATAL(sprites.getSaved("a", "walk"), "Saved animation key \"walk\" not found");
    EXPECT_FATAL(sprites.playSaved("a", "walk"), "Saved animation key \"walk\" not found");

    testing::internal::CaptureStdout();
    // Making "a" again replaces the animated sprite with a still one and prints the remade line.
    still("a");
    sprites.saveAnimation("a", "walk", 0, 3, 2, false);
    // Saving under a name already used replaces it and prints one remade line. The second destroy
    // of "a" only prints that it is not found.
    sprites.saveAnimation("a", "walk", 4, 5, 1, true);
    sprites.destroy("a");
    sprites.destroy("a");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: ExtBitmap with key \"a\" remade\n"
                                                      "INFO: SavedAnimation with key \"walk\" remade\n"
                                                      "INFO: ExtBitmap with key \"a\" not found to destroy\n");
    // The store's map of sprites is public, so the test can see it is empty.
    EXPECT_TRUE(sprites.sprites.empty());
}

// Runs the store for n updates and returns the frame after each.
std::vector<int> framesOver(QM::ExtBitmapManager& store, const std::string& key, int n)
{
    // The first entry is the frame after one update, not the frame the play started on.
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
        store.update();
        shown.push_back(store.get(key)->frame);
    }
    return shown;
}

// Each frame of the list held for `each` updates, with the first one held one update less (the
// frame set by the start shows before the first update).
std::vector<int> held(const std::vector<int>& frames, int each)
{
    // For example, frames {0, 1} with each = 2 give {0, 1, 1}, because the start frame already
    // counts as one showing.
    std::vector<int> out;
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (int k = 0; k < (i == 0 ? each - 1 : each); ++k)
            out.push_back(frames[i]);
    return out;
}

TEST_F(Sprites, FrameAnimationsPlayRangesWithTheirDelays)
{
    animated("a");
    struct Case {
        const char* what;
        int from, to, delay;
        bool pingPong;
        int loops, restFrame;
        std::vector<int> frames; // shown from the start on, each for delay + 1 updates
        int passes, ends;
    };
    // Fields are: what, from, to, delay, pingPong, loops, restFrame, frames, passes and ends.
    // Loops of -1 never end, and ping-pong shows each turning frame twice. A range given high to
    // low plays downward. The "to" of 99 is clamped to the last frame, 23. After a play ends the
    // rest frame shows.
    const Case cases[] = {
        {"NPC: ping-pong for ever", 0, 4, 8, true, -1, 0, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1}, 2, 0},
        {"lever on", 0, 4, 3, false, 0, 4, {0, 1, 2, 3, 4, 4, 4, 4}, 0, 1},
        {"lever off", 4, 0, 3, false, 0, 0, {4, 3, 2, 1, 0, 0, 0, 0}, 0, 1},
        {"given high to low", 7, 2, 0, false, 0, 0, {7, 6, 5, 4, 3, 2, 0, 0}, 0, 1},
        {"two loops", 1, 3, 1, false, 2, 5, {1, 2, 3, 1, 2, 3, 1, 2, 3, 5, 5}, 2, 1},
        {"reverse ping-pong once", 3, 1, 0, true, 0, 9, {3, 2, 1, 1, 2, 3, 9, 9}, 0, 1},
        {"clamped to the list", 20, 99, 0, false, 0, 0, {20, 21, 22, 23, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        QM::ExtBitmap* s = sprites.get("a");
        // Set before playing because the end of the play shows this frame.
        s->restFrame = c.restFrame;
        int passes = 0, ends = 0;
        QM::ExtBitmapCallbacks* cb = sprites.playFrames("a", c.from, c.to, c.delay, c.pingPong, c.loops);
        // Callbacks go on after playFrames returns, so only the updates below can reach them.
        cb->onPass = [&](std::string key) {
            EXPECT_EQ(key, "a");
            ++passes;
        };
        cb->onEnd = [&](std::string) { ++ends; };
        // playFrames sets the start frame at once, before any update.
        EXPECT_EQ(s->frame, c.frames[0]) << c.what;
        const std::vector<int> expected = held(c.frames, c.delay + 1);
        EXPECT_EQ(framesOver(sprites, "a", static_cast<int>(expected.size())), expected) << c.what;
        EXPECT_EQ(passes, c.passes) << c.what;
        EXPECT_EQ(ends, c.ends) << c.what;
        // Cleared because these lambdas hold references to this pass's locals. The later
        // playFrames calls must not reach them.
        cb->onPass = nullptr;
        cb->onEnd = nullptr;
    }
    // The 99 is clamped to 23, and the low bound keeps the given 3.
    sprites.playFrames("a", 3, 99, 0, false, 0);
    EXPECT_EQ(sprites.get("a")->lowFrame, 3);
    EXPECT_EQ(sprites.get("a")->highFrame, 23);
}

TEST_F(Sprites, StoppingRestsOnTheRestFrame)
{
    QM::ExtBitmap* s = animated("a");
    s->restFrame = 5;
    // This ping-pong plays for ever and only stopFrames ends it.
    sprites.playFrames("a", 0, 10, 0, true, -1);
    framesOver(sprites, "a", 3);
    sprites.stopFrames("a");
    EXPECT_FALSE(s->playing);
    // Stopping sets the frame and both bounds to the rest frame and clears looping. The next
    // updates then hold 5.
    EXPECT_EQ(s->frame, 5);
    EXPECT_EQ(s->lowFrame, 5);
    EXPECT_EQ(s->highFrame, 5);
    EXPECT_EQ(s->loops, 0);
    EXPECT_FALSE(s->pingPong || s->reverse);
    EXPECT_EQ(framesOver(sprites, "a", 3), (std::vector<int>{5, 5, 5}));
}

TEST_F(Sprites, SavedAnimationsRunOnceAndRestartOnlyWhenAskedAfterTheyEnd)
{
    QM::ExtBitmap* s = animated("a");
    s->restFrame = 0;
    // The arguments are sprite, name, from, to, delay and pingPong. Both animations run 3 frames
    // with no delay.
    sprites.saveAnimation("a", "walk", 2, 4, 0, false);
    sprites.saveAnimation("a", "jump", 10, 12, 0, false);
    EXPECT_EQ(sprites.getSaved("a", "walk")->to, 4);

    sprites.playSaved("a", "walk");
    EXPECT_EQ(s->currentSaved, "walk");
    EXPECT_EQ(s->frame, 2);
    sprites.update();
    sprites.playSaved("a", "walk"); // the running one: nothing happens
    EXPECT_EQ(s->frame, 3);
    sprites.playSaved("a", "jump");
    // Changing to another saved animation jumps straight to its first frame.
    EXPECT_EQ(s->frame, 10);
    EXPECT_EQ(s->currentSaved, "jump");

    // Asked for every update: the frame after the update that finishes a pass is the rest frame.
    std::vector<int> shown;
    // Asking again after a pass has ended restarts it. So the frame after 12 is the rest frame 0,
    // and the next update shows 11 again.
    for (int i = 0; i < 8; ++i) {
        sprites.playSaved("a", "jump");
        sprites.update();
        shown.push_back(s->frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{11, 12, 0, 11, 12, 0, 11, 12}));
    EXPECT_EQ(s->loops, 0);
}

// Runs the store until the alpha fade stops and returns the alpha after each update.
std::vector<float> alphasUntilStopped(QM::ExtBitmapManager& store, const std::string& key)
{
    std::vector<float> values;
    // The 1000 cap keeps a fade that never stops from hanging the test.
    while (store.get(key)->alphaActive && values.size() < 1000) {
        store.update();
        values.push_back(store.get(key)->alpha);
    }
    return values;
}

TEST_F(Sprites, AlphaFadesStepAndSnapOntoTheirGoal)
{
    still("s");
    struct Case {
        float from, target, step;
        std::size_t updates;
    };
    // Each case is from, target, step and the expected count of updates. For example, 0 to 1 at
    // 0.3 shows 0.3, 0.6, 0.9 and then snaps to 1 on the 4th update. A fade already at its goal
    // still takes one update to stop.
    const Case cases[] = {
        {1.0f, 0.4f, 0.05f, 12}, // editor deselection
        {0.4f, 1.0f, 0.05f, 12}, // editor selection
        {0.7f, 1.0f, 0.02f, 16}, // panel button hover
        {1.0f, 0.7f, 0.02f, 16}, // panel button leave: 15 steps fall just short, the 16th snaps
        {0.5f, 0.5f, 0.1f, 1},   // already there
        {0.0f, 1.0f, 0.3f, 4},
    };
    for (const Case& c : cases) {
        QM::ExtBitmap* s = sprites.get("s");
        // The start is set too, because the end of a fade writes it (checked below).
        s->alpha = s->alphaStart = c.from;
        int ends = 0, passes = 0;
        // The last two arguments give no ping-pong, starting from the current alpha, and no
        // repeats.
        QM::ExtBitmapCallbacks* cb = sprites.fadeTo("s", c.target, c.step, false, true, 0);
        cb->onEnd = [&](std::string) { ++ends; };
        cb->onPass = [&](std::string) { ++passes; };
        const std::vector<float> values = alphasUntilStopped(sprites, "s");
        EXPECT_EQ(values.size(), c.updates) << c.from << " -> " << c.target << " at " << c.step;
        ASSERT_FALSE(values.empty());
        // The goal is matched exactly because the last step snaps onto it.
        EXPECT_EQ(values.back(), c.target);
        EXPECT_EQ(s->alphaStart, c.target);
        EXPECT_EQ(ends, 1);
        // With no repeats, the end fires and no pass does.
        EXPECT_EQ(passes, 0);
        cb->onEnd = nullptr;
        cb->onPass = nullptr;
    }
    // The first steps of the deselection fade.
    QM::ExtBitmap* s = sprites.get("s");
    s->alpha = 1.0f;
    sprites.fadeTo("s", 0.4f, 0.05f, false, true, 0);
    sprites.update();
    // FLOAT_EQ is used because subtracting 0.05 is not exact in float.
    EXPECT_FLOAT_EQ(s->alpha, 0.95f);
    sprites.update();
    EXPECT_FLOAT_EQ(s->alpha, 0.9f);
}

TEST_F(Sprites, AlphaFadesPingPongRepeatAndRestartFromTheStart)
{
    QM::ExtBitmap* s = still("s");
    s->alpha = s->alphaStart = 1.0f;
    int ends = 0;
    std::vector<float> atPass;
    // Ping-pong from the current alpha with one repeat gives two round trips of 8 steps at 0.25.
    QM::ExtBitmapCallbacks* cb = sprites.fadeTo("s", 0.0f, 0.25f, true, true, 1);
    cb->onPass = [&](std::string) { atPass.push_back(s->alpha); };
    cb->onEnd = [&](std::string) { ++ends; };
    // There and back twice: the turn at the target counts nothing, each return to the start a pass.
    EXPECT_EQ(alphasUntilStopped(sprites, "s"),
              (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f,
                                  0.5f, 0.75f, 1.0f}));
    // Only the first return to 1.0 is a pass. The second return ends the fade instead.
    EXPECT_EQ(atPass, (std::vector<float>{1.0f}));
    EXPECT_EQ(ends, 1);

    // Not from the current alpha: the fade jumps back to its start value first.
    s->alpha = 0.3f;
    s->alphaStart = 0.9f;
    sprites.fadeTo("s", 1.0f, 0.05f, false, false, 0);
    // With the fifth argument false, fadeTo sets the alpha to the start value at once.
    EXPECT_EQ(s->alpha, 0.9f);
    // Without ping-pong, repeats restart at the start value.
    s->alpha = s->alphaStart = 0.0f;
    sprites.fadeTo("s", 0.5f, 0.25f, false, true, 2);
    // With two repeats, the update that reaches 0.5 on an early run shows the start value 0
    // instead. So 0.5 appears only at the very end.
    EXPECT_EQ(alphasUntilStopped(sprites, "s"), (std::vector<float>{0.25f, 0.0f, 0.25f, 0.0f, 0.25f, 0.5f}));
}

TEST_F(Sprites, TintFadeMovesAllChannelsTogetherAndResetsAtTheEnd)
{
    QM::ExtBitmap* s = still("s");
    int passes = 0, ends = 0;
    // This is a ping-pong fade towards red with reset on.
    QM::ExtBitmapCallbacks* cb = sprites.colorTo("s", QM::Color(1, 0, 0, 0.2f), 0.1f, true, true, false);
    cb->onPass = [&](std::string) { ++passes; };
    cb->onEnd = [&](std::string) { ++ends; };
    int reachedRed = 0, backToWhite = 0;
    // reachedRed records the first update where the tint is pure red, and backToWhite records the
    // update where the fade stops. The expected 14 and 28 make the way back as long as the way
    // out.
    for (int update = 1; update <= 40 && s->tintActive; ++update) {
        sprites.update();
        // Green and blue start equal and must move together, while red stays 1.
        EXPECT_EQ(s->tint.g, s->tint.b);
        EXPECT_EQ(s->tint.r, 1.0f);
        if (s->tint == QM::Color(1, 0, 0) && !reachedRed)
            reachedRed = update;
        if (!s->tintActive)
            backToWhite = update;
    }
    EXPECT_EQ(reachedRed, 14);
    EXPECT_EQ(backToWhite, 28);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s->tint, QM::Color(1, 1, 1));

    // Without reset the tint stays where it ended and becomes the new start.
    sprites.colorTo("s", QM::Color(0, 0, 1), 0.5f, false, false, true);
    for (int i = 0; i < 10 && s->tintActive; ++i)
        sprites.update();
    EXPECT_EQ(s->tint, QM::Color(0, 0, 1));
    EXPECT_EQ(s->tintStart, QM::Color(0, 0, 1));
}

TEST_F(Sprites, DrawnAtTheirRectangleCentredOrNotAndMirroredInPlace)
{
    still("top", QM::Rect(100, 100, 50, 20), false);
    still("mid", QM::Rect(100, 100, 50, 20), true);
    auto draw = [&](const char* key) { return [this, key] { sprites.draw(key); }; };
    // Centred: covers 75 .. 125 x 90 .. 110; top-left: 100 .. 150 x 100 .. 120.
    EXPECT_TRUE(drawsAt(76, 91, draw("mid")));
    EXPECT_FALSE(drawsAt(126, 111, draw("mid")));
    EXPECT_FALSE(drawsAt(99, 99, draw("top")));
    EXPECT_TRUE(drawsAt(149, 119, draw("top")));

    // Red on the left, blue on the right; flipped in place with the centre pivot.
    EXPECT_EQ(probe(101, 110, draw("top")), red);
    // An unflipped sprite has red on the left and blue on the right.
    EXPECT_EQ(probe(148, 110, draw("top")), blue);
    sprites.setFlip("top", true, false);
    EXPECT_EQ(probe(101, 110, draw("top")), blue);
    EXPECT_EQ(probe(148, 110, draw("top")), red);
    // Pivot at the left middle: the pivot's (red) edge stays on the rectangle's centre and the
    // mirrored picture extends to the left of it, blue at the far end.
    sprites.get("top")->pivot = QM::Vec2(0.0f, 0.5f);
    // With the left-middle pivot, red is expected just left of the rectangle's centre at x 125,
    // and nothing is drawn just right of it.
    EXPECT_EQ(probe(123, 110, draw("top")), red);
    EXPECT_FALSE(drawsAt(126, 110, draw("top")));
    EXPECT_EQ(probe(76, 110, draw("top")), blue);

    // Alpha and tint reach the picture; a hidden sprite draws nothing.
    QM::ExtBitmap* mid = sprites.get("mid");
    mid->tint = QM::Color(0, 0, 0);
    // A black tint is expected to draw pure black at full alpha.
    EXPECT_EQ(probe(80, 100, draw("mid")), (Rgba{0, 0, 0, 255}));
    mid->alpha = 0.0f;
    // Zero alpha and a hidden flag each leave the probed pixel undrawn.
    EXPECT_FALSE(drawsAt(80, 100, draw("mid")));
    mid->alpha = 1.0f;
    mid->visible = false;
    EXPECT_FALSE(drawsAt(80, 100, draw("mid")));
}

TEST_F(Sprites, WorldSpritesAreCulledAndScreenSpritesFollowTheCamera)
{
    still("w", QM::Rect(2007.5f, 540, 100, 50), true);
    // The test expects the culling boundary between x 2007.5, which draws, and x 2008, which does
    // not. noCulling draws either way.
    EXPECT_TRUE(drawsAt(2007.5f, 540, [&] { sprites.draw("w"); }));
    sprites.getRect("w")->x = 2008.0f;
    EXPECT_FALSE(drawsAt(2008.0f, 540, [&] { sprites.draw("w"); }));
    context.noCulling = true;
    EXPECT_TRUE(drawsAt(2008.0f, 540, [&] { sprites.draw("w"); }));
    context.noCulling = false;

    // The screen sprite spans the whole design screen.
    sprites.createScreenSpace(bitmaps.cloneByKey("lr"), QM::Rect(0, 0, 1920, 1080), "screen");
    camera.x = 300;
    camera.y = 200;
    camera.viewWidth = 3840;
    camera.viewHeight = 2160;
    // With the view at (300, 200) and 3840 x 2160 wide, the sprite covers 300 to 4140 by 200 to
    // 2360. So (302, 202) is red, and (4137, 2357), 3 px inside the far corner, is blue.
    EXPECT_EQ(probe(302, 202, [&] { sprites.draw("screen"); }), red);
    EXPECT_EQ(probe(4137, 2357, [&] { sprites.draw("screen"); }), blue);
    EXPECT_FALSE(drawsAt(298, 198, [&] { sprites.draw("screen"); }));
    camera.x = 100000; // never culled: it is wherever the view is
    EXPECT_TRUE(drawsAt(100002, 202, [&] { sprites.draw("screen"); }));
}

TEST_F(Sprites, UpdateRunsEverySpriteInTheOrderTheyWereMade)
{
    std::vector<std::string> order;
    // The keys are made out of alphabetical order, so the result tells creation order apart from
    // key order.
    for (const char* key : {"b", "a", "c"}) {
        still(key);
        // A step of 1.0 ends each fade in one update, so a single update fires every end.
        sprites.fadeTo(key, 0.5f, 1.0f, false, true, 0)->onEnd = [&](std::string k) { order.push_back(k); };
    }
    sprites.update();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

} // namespace
