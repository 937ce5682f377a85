/*
 * Plays short levels that each test writes as a text file, then checks the running actors update
 * by update: a blinking light's hold, fade and switch cycle, the cap of a hundred lights with its
 * single error message, and the NPCs' back-and-forth frame cycle. The numbers show 60 updates to a
 * second: a 1 s hold spans 60 updates, and a 2 s hold spans 120.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/LightSystem.h"
#include "ActorsPlay.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"

namespace {

using testing_support::GameHarness;

TEST(LightsPlay, ABlinkingLightHoldsFadesAndHoldsUpdateByUpdate)
{
    GameHarness game("lights-blink");
    testing_support::writeLevel("Editor/Levels/blink.txt",
                                // 150 px, lit 1 s, dark 2 s, 0.5 px an update, starting lit.
                                "L 1000 500 1 0 0 150 0.5 1 2 0.5 1\n"
                                // Not blinking.
                                "L 1200 500 0 0 1 100 0.5 -1 1 1 1\n"
                                // 80 px, lit 0.5 s, dark 1 s, 2 px an update, starting dark.
                                "L 1400 500 0 1 0 80 0.5 0.5 1 2 0\n");
    testing_support::playLevel(game, "Editor/Levels/blink.txt");
    QM::LightSystem& system = *game.lights->lightSystem;
    // The third light starts dark, at intensity 0.
    EXPECT_FLOAT_EQ(system.getIntensity("2"), 0.0f) << "dark from the start";

    // Fading 0.5 an update from 149.5 at update 62 gives 149.5 - 0.5 * 138 = 80.5 at 200 and 0 at
    // 361. The dark hold then runs to 482 and switches at 483, and the lit fade climbs from 0.5 at
    // 484 to 150 at 783.
    const std::map<int, float> first = {
        {1, 150.0f},   {60, 150.0f}, {61, 150.0f}, // lit hold: 60 counted, then the switch
        {62, 149.5f},  {200, 80.5f}, {361, 0.0f},  // dark fade
        {362, 0.0f},   {482, 0.0f},  {483, 0.0f},  // the clamping step, the dark hold, the switch
        {484, 0.5f},   {783, 150.0f},              // lit fade
        {784, 150.0f}, {844, 150.0f}, {845, 150.0f}, {846, 149.5f}}; // and the cycle again
    // At 2 px an update the light rises from 2 at update 62 to 80 at 101. It then holds 30
    // updates, switches at 133 and is down to 78 at 134.
    const std::map<int, float> third = {{60, 0.0f},  {61, 0.0f},  {62, 2.0f},  {101, 80.0f},
                                        {102, 80.0f}, {132, 80.0f}, {133, 80.0f}, {134, 78.0f}};
    for (int t = 1; t <= 846; ++t) {
        game.tick();
        if (first.count(t)) {
            EXPECT_FLOAT_EQ(system.getIntensity("0"), first.at(t)) << "update " << t;
        }
        if (third.count(t)) {
            EXPECT_FLOAT_EQ(system.getIntensity("2"), third.at(t)) << "update " << t;
        }
        if (t % 100 == 0) {
            EXPECT_FLOAT_EQ(system.getIntensity("1"), 100.0f) << "update " << t;
        }
    }

    // Stopping mid-fade gives the run-start intensity back; the next start begins the cycle anew.
    game.ticks(100);
    // Makes sure the stop below really happens mid-fade.
    ASSERT_LT(system.getIntensity("0"), 150.0f);
    game.lights->stopRun();
    EXPECT_FLOAT_EQ(system.getIntensity("0"), 150.0f);
    EXPECT_FLOAT_EQ(system.getIntensity("2"), 80.0f);
    // After a restart the lit hold runs again from its beginning: 150 through update 61, and 149.5
    // at the 62nd.
    game.lights->startRun();
    game.ticks(61);
    EXPECT_FLOAT_EQ(system.getIntensity("0"), 150.0f);
    game.tick();
    EXPECT_FLOAT_EQ(system.getIntensity("0"), 149.5f);
}

TEST(LightsPlay, ALevelWithMoreThanAHundredLightsLightsAHundredAndSaysSoOnce)
{
    GameHarness game("lights-limit");
    std::ostringstream lights;
    // 105 lights 20 px apart, five more than the system takes.
    for (int i = 0; i < 105; ++i)
        lights << "L " << 20 * i << " 500 1 1 1 50 0.5 0 0 1 1\n";
    testing_support::writeLevel("Editor/Levels/many.txt", lights.str());
    // Standard output is captured so the ERROR lines can be counted: the overflow must be reported
    // exactly once.
    testing::internal::CaptureStdout();
    testing_support::playLevel(game, "Editor/Levels/many.txt", 120);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.lights->records.size(), 100u);
    EXPECT_EQ(game.lights->lightSystem->lights.size(), 100u);
    std::size_t errors = 0;
    for (std::size_t at = out.find("ERROR:"); at != std::string::npos; at = out.find("ERROR:", at + 1))
        ++errors;
    EXPECT_EQ(errors, 1u) << out;
    EXPECT_EQ(game.screen, Ingame);
    // Drawing with a full set of lights must not fail.
    testing_support::drawAndRead(game);
}

TEST(NPCsPlay, NPCsPlayTheirFourFramesThereAndBackWhileTheRunLasts)
{
    GameHarness game("npcs-play");
    ASSERT_EQ(game.npcs->typeKeys, (std::vector<std::string>{"npc1", "npc2", "npc3", "npc4"})) << "loaded at load";
    testing_support::writeLevel("Editor/Levels/npcs.txt", "N 600 650 0 0\nN 900 650 0 1\nN 1200 650 3 0\n");
    testing_support::playLevel(game, "Editor/Levels/npcs.txt");
    QM::ExtBitmapManager& sprites = *game.npcs->sprites;
    ASSERT_EQ(sprites.sprites.size(), 3u);
    // The NPC whose last field is 1 is the flipped one.
    EXPECT_TRUE(sprites.get("1")->flipX);
    EXPECT_FALSE(sprites.get("0")->flipX);
    const QM::Rect* inverted = sprites.getRect("1");
    EXPECT_EQ(inverted->x, 900.0f);
    EXPECT_EQ(inverted->y, 650.0f);
    // Flipping leaves the 200 x 300 rectangle as it was.
    EXPECT_EQ(inverted->w, 200.0f);
    EXPECT_EQ(inverted->h, 300.0f);

    // Frames after so many updates: 9 updates each, the end frames twice in a row.
    const std::map<int, int> frames = {{8, 0},  {9, 1},  {18, 2}, {27, 3}, {36, 3},  {45, 2},
                                       {54, 1}, {63, 0}, {72, 0}, {81, 1}, {729, 1}};
    // A cycle takes 72 updates: frames 0 to 3 and back, 9 updates each, the end frames held twice.
    // Update 729 = 10 * 72 + 9 therefore shows frame 1.
    for (int t = 1; t <= 729; ++t) {
        game.tick();
        if (frames.count(t)) {
            for (const char* key : {"0", "1", "2"})
                EXPECT_EQ(sprites.get(key)->frame, frames.at(t)) << "NPC " << key << ", update " << t;
        }
    }

    // R starts them afresh (the update of R advances them once already); leaving the level takes
    // them away.
    game.press(ALLEGRO_KEY_R);
    game.tick();
    EXPECT_EQ(sprites.sprites.size(), 3u);
    game.ticks(7);
    // After R the NPCs get the keys "3" to "5"; counting the tick of R, 8 updates give frame 0 and
    // the 9th gives frame 1.
    EXPECT_EQ(sprites.get("4")->frame, 0) << "keys count on across maps";
    game.tick();
    EXPECT_EQ(sprites.get("4")->frame, 1);
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(sprites.sprites.size(), 0u);
}

} // namespace
