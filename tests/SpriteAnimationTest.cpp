#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMALengine/ExtBitmapManager.h"
#include "SpritesRig.h"

namespace {

// Frame animations, saved animations, and alpha and tint fades of sprites.
using Sprites = testing_support::SpritesRig;

// Runs the store for n updates and returns the frame after each.
std::vector<int> framesOver(QM::ExtBitmapManager& store, const std::string& key, int n)
{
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
        s->restFrame = c.restFrame;
        int passes = 0, ends = 0;
        QM::ExtBitmapCallbacks* cb = sprites.playFrames("a", c.from, c.to, c.delay, c.pingPong, c.loops);
        cb->onPass = [&](std::string key) {
            EXPECT_EQ(key, "a");
            ++passes;
        };
        cb->onEnd = [&](std::string) { ++ends; };
        EXPECT_EQ(s->frame, c.frames[0]) << c.what;
        const std::vector<int> expected = held(c.frames, c.delay + 1);
        EXPECT_EQ(framesOver(sprites, "a", static_cast<int>(expected.size())), expected) << c.what;
        EXPECT_EQ(passes, c.passes) << c.what;
        EXPECT_EQ(ends, c.ends) << c.what;
        cb->onPass = nullptr;
        cb->onEnd = nullptr;
    }
    sprites.playFrames("a", 3, 99, 0, false, 0);
    EXPECT_EQ(sprites.get("a")->lowFrame, 3);
    EXPECT_EQ(sprites.get("a")->highFrame, 23);
}

TEST_F(Sprites, StoppingRestsOnTheRestFrame)
{
    QM::ExtBitmap* s = animated("a");
    s->restFrame = 5;
    sprites.playFrames("a", 0, 10, 0, true, -1);
    framesOver(sprites, "a", 3);
    sprites.stopFrames("a");
    EXPECT_FALSE(s->playing);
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
    EXPECT_EQ(s->frame, 10);
    EXPECT_EQ(s->currentSaved, "jump");

    // Asked for every update: the frame after the update that finishes a pass is the rest frame.
    std::vector<int> shown;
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
        s->alpha = s->alphaStart = c.from;
        int ends = 0, passes = 0;
        QM::ExtBitmapCallbacks* cb = sprites.fadeTo("s", c.target, c.step, false, true, 0);
        cb->onEnd = [&](std::string) { ++ends; };
        cb->onPass = [&](std::string) { ++passes; };
        const std::vector<float> values = alphasUntilStopped(sprites, "s");
        EXPECT_EQ(values.size(), c.updates) << c.from << " -> " << c.target << " at " << c.step;
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), c.target);
        EXPECT_EQ(s->alphaStart, c.target);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(passes, 0);
        cb->onEnd = nullptr;
        cb->onPass = nullptr;
    }
    // The first steps of the deselection fade.
    QM::ExtBitmap* s = sprites.get("s");
    s->alpha = 1.0f;
    sprites.fadeTo("s", 0.4f, 0.05f, false, true, 0);
    sprites.update();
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
    QM::ExtBitmapCallbacks* cb = sprites.fadeTo("s", 0.0f, 0.25f, true, true, 1);
    cb->onPass = [&](std::string) { atPass.push_back(s->alpha); };
    cb->onEnd = [&](std::string) { ++ends; };
    // There and back twice: the turn at the target counts nothing, each return to the start a pass.
    EXPECT_EQ(alphasUntilStopped(sprites, "s"),
              (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f,
                                  0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(atPass, (std::vector<float>{1.0f}));
    EXPECT_EQ(ends, 1);

    // Not from the current alpha: the fade jumps back to its start value first.
    s->alpha = 0.3f;
    s->alphaStart = 0.9f;
    sprites.fadeTo("s", 1.0f, 0.05f, false, false, 0);
    EXPECT_EQ(s->alpha, 0.9f);
    // Without ping-pong, repeats restart at the start value.
    s->alpha = s->alphaStart = 0.0f;
    sprites.fadeTo("s", 0.5f, 0.25f, false, true, 2);
    EXPECT_EQ(alphasUntilStopped(sprites, "s"), (std::vector<float>{0.25f, 0.0f, 0.25f, 0.0f, 0.25f, 0.5f}));
}

TEST_F(Sprites, TintFadeMovesAllChannelsTogetherAndResetsAtTheEnd)
{
    QM::ExtBitmap* s = still("s");
    int passes = 0, ends = 0;
    QM::ExtBitmapCallbacks* cb = sprites.colorTo("s", QM::Color(1, 0, 0, 0.2f), 0.1f, true, true, false);
    cb->onPass = [&](std::string) { ++passes; };
    cb->onEnd = [&](std::string) { ++ends; };
    int reachedRed = 0, backToWhite = 0;
    for (int update = 1; update <= 40 && s->tintActive; ++update) {
        sprites.update();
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

} // namespace
