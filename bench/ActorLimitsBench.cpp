#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchLevel.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "level/LevelLimits.h"

// The worst a level file can ask of the cameras, levers, NPCs, dialogs and lights: each kind at
// its bound (and past it, to see what the bound saves), every object piled on the player's start,
// played by the real game. Counters: start_s (level load and first tick), median_ms of the 300
// ticks after it, what the level holds once read (objects) and this process's peak resident memory
// (peak_MiB, VmHWM: a figure of one benchmark only when run alone with --benchmark_filter).

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }


// The flat ground's player start, world px (BenchLevel::flatGround puts the player's centre here).
const QM::Vec2 start(-600.0f, 900.0f);

enum class Kind { Cameras, Levers, NPCs, Dialogs, Lights };

LevelContents piled(Kind kind, int count)
{
    LevelContents c = BenchLevel::flatGround();
    for (int i = 0; i < count; ++i) {
        switch (kind) {
        case Kind::Cameras: {
            // Right above the player, seeing it: every camera aims and fires each second.
            EnemyItem e;
            e.position = QM::Vec2(start.x, start.y - 300.0f);
            e.sightRadius = 3000.0f;
            c.enemies.push_back(e);
            break;
        }
        case Kind::Levers:
            c.levers.push_back(LeverItem{QM::Vec2(start.x - 45.0f, start.y - 75.0f), 0.0f, 1.0f});
            break;
        case Kind::NPCs:
            c.npcs.push_back(NPCItem{QM::Vec2(start.x - 100.0f, start.y - 150.0f), i % 4, i % 2 == 1});
            break;
        case Kind::Dialogs: {
            // Every card opens on the first tick: a title and a text that wraps over many lines.
            DialogItem d;
            d.area = QM::Rect(start.x - 200.0f, start.y - 200.0f, 400.0f, 400.0f);
            d.titleSize = 12;
            d.textSize = 8;
            d.title = "Card " + std::to_string(i);
            d.text = std::string(60, ' ');
            for (int w = 0; w < 60; ++w)
                d.text += "word" + std::to_string(w) + " ";
            d.delay = 0.0f;
            c.dialogs.push_back(d);
            break;
        }
        case Kind::Lights: {
            LightItem l;
            l.position = start;
            l.colour = QM::Color(1.0f, 0.8f, 0.6f);
            l.intensity = 400.0f;
            l.hardness = 1.0f;
            l.delayOn = 0.5f;
            l.delayOff = 0.5f;
            l.delaySpeed = 5.0f;
            c.lights.push_back(l);
            break;
        }
        }
    }
    return c;
}

int heldCount(const BenchGame& game, Kind kind)
{
    switch (kind) {
    case Kind::Cameras:
        return static_cast<int>(game.enemies->records.size());
    case Kind::Levers:
        return static_cast<int>(game.levers->records.size());
    case Kind::NPCs:
        return static_cast<int>(game.npcs->records.size());
    case Kind::Dialogs:
        return static_cast<int>(game.dialogs->records.size());
    case Kind::Lights:
        return static_cast<int>(game.lights->records.size());
    }
    return 0;
}

void playPiled(benchmark::State& state, Kind kind)
{
    if (!BenchLevel::inSourceFolder(state))
        return;
    BenchGame game;
    TempLevel level(piled(kind, static_cast<int>(state.range(0))));
    const Clock::time_point begin = Clock::now();
    game.play(level.path);
    game.tick();
    state.counters["start_s"] = secondsSince(begin);
    std::vector<double> ticks;
    for (auto _ : state) {
        const Clock::time_point tickStart = Clock::now();
        game.tick();
        const double seconds = secondsSince(tickStart);
        state.SetIterationTime(seconds);
        ticks.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = BenchLevel::median(ticks);
    state.counters["objects"] = heldCount(game, kind);
    state.counters["peak_MiB"] = BenchLevel::memoryMiB("VmHWM");
    game.leaveLevel();
}

void BM_PiledCameras(benchmark::State& state) { playPiled(state, Kind::Cameras); }
BENCHMARK(BM_PiledCameras)
    ->Arg(LevelLimits::maxCameras)
    ->Arg(1000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PiledLevers(benchmark::State& state) { playPiled(state, Kind::Levers); }
BENCHMARK(BM_PiledLevers)
    ->Arg(LevelLimits::maxLevers)
    ->Arg(600)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PiledNPCs(benchmark::State& state) { playPiled(state, Kind::NPCs); }
BENCHMARK(BM_PiledNPCs)->Arg(LevelLimits::maxNPCs)->Arg(800)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PiledDialogs(benchmark::State& state) { playPiled(state, Kind::Dialogs); }
BENCHMARK(BM_PiledDialogs)
    ->Arg(LevelLimits::maxDialogs)
    ->Arg(1000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The light system's own bound is 100; past it the file's lights are left out.
void BM_PiledLights(benchmark::State& state) { playPiled(state, Kind::Lights); }
BENCHMARK(BM_PiledLights)->Arg(100)->Arg(1000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
