#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchLevel.h"
#include "QMALengine/PhysicsWorld.h"
#include "game/Game.h"
#include "level/LevelLimits.h"
#include "props/Backgrounds.h"

// Backgrounds, boxes and discs at their level bounds (LevelLimits), played by the real game: the
// figures those bounds are set from. Counters: start_s (level file to the first tick done),
// tick_ms and frame_ms (medians of the timed iterations: one update, then one frame drawn and
// shown), peak_MiB (the process's peak resident memory, VmHWM) and what was built. Peak memory of
// one case alone: /usr/bin/time -v with --benchmark_filter.

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

BackgroundItem background(const char* path, const QM::Rect& rect)
{
    BackgroundItem b;
    b.path = path;
    b.rect = rect;
    return b;
}

// count full-HD backdrops (1920 x 1080 px, the largest shipped picture) piled on the player's
// start, each filling the view: nothing is culled, every one is drawn every frame.
LevelContents piledBackgrounds(int count)
{
    LevelContents c = BenchLevel::flatGround();
    const QM::Vec2 p = c.player.centre;
    for (int i = 0; i < count; ++i)
        c.backgrounds.push_back(
            background("Resources/Images/Levels/backdrop.png", QM::Rect(p.x - 960.0f, p.y - 540.0f, 1920.0f, 1080.0f)));
    return c;
}

// count full-view images with transparent pixels piled on the player's start: no later one hides
// an earlier one, so only the frame's drawing budget keeps the pile from being drawn whole.
// side (world px) below the view's width makes them small tiles spread over the view instead.
LevelContents piledSeeThrough(int count, float side)
{
    LevelContents c = BenchLevel::flatGround();
    const QM::Vec2 p = c.player.centre;
    for (int i = 0; i < count; ++i) {
        const char* path = "Editor/Backgrounds/Vokra/level1-2.png";
        if (side >= 1920.0f) {
            c.backgrounds.push_back(background(path, QM::Rect(p.x - 960.0f, p.y - 540.0f, 1920.0f, 1080.0f)));
            continue;
        }
        // Tiles in rows across the view around the start.
        const int perRow = static_cast<int>(1800.0f / side);
        const float x = p.x - 900.0f + side * static_cast<float>(i % perRow);
        const float y = p.y - 500.0f + side * static_cast<float>((i / perRow) % static_cast<int>(1000.0f / side));
        c.backgrounds.push_back(background(path, QM::Rect(x, y, side, side)));
    }
    return c;
}

// A level about twenty times the largest shipped one: 700 background tiles as its levels lay them
// (a backdrop every 2880 px, ground tiles of 400 x 400 px and their top edges), spread along a
// floor 60,000 px long, the player at its left end.
LevelContents longLevel()
{
    LevelContents c = BenchLevel::flatGround();
    c.cameraArea.area = QM::Rect(-1000.0f, -3000.0f, 62000.0f, 4200.0f);
    c.gate.centre = QM::Vec2(60500.0f, 825.0f);
    c.surfaces[0].points = {QM::Vec2(-1000.0f, -3000.0f), QM::Vec2(-1000.0f, 1000.0f), QM::Vec2(61000.0f, 1000.0f),
                            QM::Vec2(61000.0f, -3000.0f)};
    int made = 0;
    for (int i = 0; made < 700; ++i) {
        const float x = -1000.0f + static_cast<float>(i) * 400.0f;
        if (i % 7 == 0) {
            c.backgrounds.push_back(
                background("Resources/Images/Levels/backdrop.png", QM::Rect(x, -900.0f, 2880.0f, 1900.0f)));
            ++made;
        }
        c.backgrounds.push_back(background("Resources/Images/Levels/ground_fill.png", QM::Rect(x, 1120.0f, 400.0f, 400.0f)));
        c.backgrounds.push_back(background("Resources/Images/Levels/ground_top.png", QM::Rect(x, 1000.0f, 400.0f, 120.0f)));
        made += 2;
    }
    c.backgrounds.resize(700);
    return c;
}

// Boxes and discs at their bounds piled on the player's start, half of each dynamic.
LevelContents piledProps()
{
    LevelContents c = BenchLevel::flatGround();
    const QM::Vec2 spot(c.player.centre.x + 60.0f, 940.0f);
    for (int i = 0; i < LevelLimits::maxBoxes; ++i)
        c.boxes.push_back(BenchLevel::box(spot, i % 2 == 0));
    for (int i = 0; i < LevelLimits::maxCircles; ++i)
        c.circles.push_back(BenchLevel::disc(spot, i % 2 == 0));
    return c;
}

void playAndDraw(benchmark::State& state, const LevelContents& contents)
{
    if (!BenchLevel::inSourceFolder(state))
        return;
    BenchGame game;
    TempLevel level(contents);
    const Clock::time_point start = Clock::now();
    game.play(level.path);
    game.tick();
    state.counters["start_s"] = secondsSince(start);
    game.frame();
    std::vector<double> ticks, frames;
    for (auto _ : state) {
        const Clock::time_point tickStart = Clock::now();
        game.tick();
        const double tick = secondsSince(tickStart);
        const Clock::time_point frameStart = Clock::now();
        game.frame();
        const double frame = secondsSince(frameStart);
        state.SetIterationTime(tick + frame);
        ticks.push_back(tick * 1000.0);
        frames.push_back(frame * 1000.0);
    }
    state.counters["tick_ms"] = BenchLevel::median(ticks);
    state.counters["frame_ms"] = BenchLevel::median(frames);
    state.counters["peak_MiB"] = BenchLevel::memoryMiB("VmHWM");
    state.counters["backgrounds"] = game.backgrounds->objectCount();
    state.counters["bodies"] = game.physics->bodyCount();
    game.leaveLevel();
}

void BM_PiledBackgrounds(benchmark::State& state)
{
    playAndDraw(state, piledBackgrounds(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PiledBackgrounds)
    ->Arg(700)
    ->Arg(LevelLimits::maxBackgrounds)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// range(1): the side of each image, world px (1920: each fills the view).
void BM_PiledSeeThroughBackgrounds(benchmark::State& state)
{
    playAndDraw(state, piledSeeThrough(static_cast<int>(state.range(0)), static_cast<float>(state.range(1))));
}
BENCHMARK(BM_PiledSeeThroughBackgrounds)
    ->Args({LevelLimits::maxBackgrounds, 1920})
    ->Args({LevelLimits::maxBackgrounds, 16})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LongLevelBackgrounds(benchmark::State& state) { playAndDraw(state, longLevel()); }
BENCHMARK(BM_LongLevelBackgrounds)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PiledBoxesAndDiscs(benchmark::State& state) { playAndDraw(state, piledProps()); }
BENCHMARK(BM_PiledBoxesAndDiscs)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
