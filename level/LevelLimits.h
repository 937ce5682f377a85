#pragma once

#include <string>

// How many objects of each kind one level may hold. A level file comes from anyone: these bounds
// keep a hostile file from freezing the game or eating the machine's memory, and sit far above
// what a person draws (a level twenty times the largest shipped one stays well under every one).
// Each module refuses what lies past its bound, at reading (counted, and named by leftOut so that
// the editor and the game show it) and at adding in the editor (its tab says so).
// The physics' own bounds (boxes and discs together, ground points) are in QM::PhysicsLimits; the
// light system's in QM::LightSystem.
namespace LevelLimits {

// The figures behind each bound are in the benchmarks of the worst cases (bench/LimitsBench.cpp
// for every kind at once, bench/ActorLimitsBench.cpp, bench/PropLimitsBench.cpp).
// The actors' figures are from bench/ActorLimitsBench.cpp (every object piled on the player's
// start, 1920 x 1080 under Xvfb): level start s, median tick ms, the process's peak MiB (about 223
// with no actor at all).
// Cameras: 100 start 0.02 s, tick 0.53 ms, 224 MiB. A real level has about 15.
constexpr int maxCameras = 100;
// Levers (one sheet shared by all): 100 start 0.03 s, tick 0.008 ms, 226 MiB. A real level has about 10.
constexpr int maxLevers = 100;
// NPCs (their looks' pixels shared): 100 start 0.004 s, tick 0.007 ms, 224 MiB. A real level has about 10.
constexpr int maxNPCs = 100;
// Dialogs: each card's page is a picture of its own (1.2 MB, some 12 ms to make at the start):
// 100 start 1.28 s, 342 MiB, over the budget of a whole level's start; 40 start 0.53 s,
// tick 0.009 ms, 272 MiB.
// A real level has about 5.
constexpr int maxDialogs = 40;
// Backgrounds (bench/PropLimitsBench.cpp, Xvfb's software GL): 4096 full-view opaque backdrops
// piled on the player's start 0.19 s start, 0.4 ms tick, 9.7 ms frame (one draw: the rest are
// hidden), 250 MB peak; 700 spread along a long level 0.22 s, 0.27 ms, 15 ms, 240 MB. A pile of
// images with a transparent pixel is drawn only up to the frame's budget (Backgrounds::maxViewsDrawn).
// The largest shipped level holds 136.
constexpr int maxBackgrounds = 4096;
// Boxes and discs each; together the physics world's bound (QM::PhysicsLimits::maxBodies). Both at
// their bound, piled on the player's start: 0.13 s start, 2.0 ms tick, 6 ms frame, 245 MB peak.
// The largest shipped level holds 5 boxes and 6 discs. Levels want more boxes than discs: 30
// platforms and 100 crates with 30 drums along a level is what a person plausibly makes move.
constexpr int maxBoxes = 160;
constexpr int maxCircles = 96;

// "1 box" / "44 boxes": a count with its noun as the notices show it.
std::string counted(int count, const std::string& one, const std::string& many);
// A bound as the notices show it, a whole number: "1000000", never "1e+06".
std::string whole(float value);
// Why a typed place or size of a body was refused: "<what>: the whole body within +-1000000 px".
std::string rangeNotice(const std::string& what);

} // namespace LevelLimits
