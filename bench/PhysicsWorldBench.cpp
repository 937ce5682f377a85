#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/GroundGrid.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"

namespace {

// A ground line with raised ends, a shallow dip in the middle, and the boxes (40 x 40 px) above it
// in ten loose rows, so that they fall, land, stack ten high and push one another.
std::unique_ptr<QM::PhysicsWorld> buildScene(QM::RenderContext* rc, int boxes)
{
    auto physics = std::make_unique<QM::PhysicsWorld>(QM::Vec2(0.0f, 10.0f), rc);
    *physics->worldArea = QM::Rect(-960000.0f, -540000.0f, 1920000.0f, 1080000.0f);
    const int columns = boxes < 100 ? boxes : boxes / 10;
    const float width = static_cast<float>(columns) * 60.0f;
    physics->createSurface(QM::Vec2(-200.0f, -600.0f), QM::Vec2(0.0f, 0.0f), "0");
    physics->addSurfacePoint("0", QM::Vec2(width * 0.5f, 40.0f));
    physics->addSurfacePoint("0", QM::Vec2(width, 0.0f));
    physics->addSurfacePoint("0", QM::Vec2(width + 200.0f, -600.0f));
    for (int i = 0; i < boxes; ++i) {
        const float x = 30.0f + static_cast<float>(i % columns) * 60.0f;
        const float y = -40.0f - static_cast<float>(i / columns) * 45.0f;
        physics->createDynamicSquare(QM::Vec2(x, y), QM::Vec2(20.0f, 20.0f), 0.0f, false, "b_" + std::to_string(i),
                                     1.0f, 0.5f);
    }
    return physics;
}

// One physics step (1/60 s) with N dynamic boxes, averaged over the first 10 s of game time of a
// fresh scene (600 steps): falling, landing and resting boxes rather than a world asleep.
void BM_PhysicsStep(benchmark::State& state)
{
    QM::RenderContext rc(nullptr, nullptr);
    const int boxes = static_cast<int>(state.range(0));
    auto physics = buildScene(&rc, boxes);
    for (auto _ : state)
        physics->step(60.0f);
    state.SetItemsProcessed(state.iterations() * boxes);
}
// Up to the largest count a level may hold (PhysicsLimits::maxBodies).
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(QM::PhysicsLimits::maxBodies)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Ground built and stepped once, when Box2D pairs every new segment with its neighbours: time per
// level start. In one spot: as many segments of 1 px lying on each other as one cell of the ground
// grid takes. Along a level: every ground point a level may hold (and half of them), 10 px apart.
void buildGround(benchmark::State& state, const std::vector<QM::Vec2>& points)
{
    QM::RenderContext rc(nullptr, nullptr);
    for (auto _ : state) {
        QM::PhysicsWorld physics(QM::Vec2(0.0f, 10.0f), &rc);
        physics.buildSurface(points, "0");
        physics.step(60.0f);
        state.counters["ground_points"] = physics.groundPointCount();
    }
}

void BM_GroundPointsInOneSpot(benchmark::State& state)
{
    std::vector<QM::Vec2> points;
    for (int i = 0; i < state.range(0); ++i)
        points.emplace_back(400.0f + static_cast<float>(i % 2), 900.0f);
    buildGround(state, points);
}
BENCHMARK(BM_GroundPointsInOneSpot)->Arg(QM::GroundGrid::maxPerCell + 1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GroundPointsAlongALevel(benchmark::State& state)
{
    std::vector<QM::Vec2> points;
    for (int i = 0; i < state.range(0); ++i)
        points.emplace_back(static_cast<float>(i) * 10.0f, 900.0f + static_cast<float>(i % 2) * 10.0f);
    buildGround(state, points);
}
BENCHMARK(BM_GroundPointsAlongALevel)
    ->Arg(QM::PhysicsLimits::maxGroundPoints / 2)
    ->Arg(QM::PhysicsLimits::maxGroundPoints)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every box and disc a level may hold (at the limit, and below it), dynamic and in one spot: the
// first second of play, while they push one another apart.
void BM_BodiesInOneSpot(benchmark::State& state)
{
    QM::RenderContext rc(nullptr, nullptr);
    for (auto _ : state) {
        QM::PhysicsWorld physics(QM::Vec2(0.0f, 10.0f), &rc);
        physics.buildSurface({QM::Vec2(-5000.0f, 1000.0f), QM::Vec2(5000.0f, 1000.0f)}, "0");
        for (int i = 0; i < state.range(0); ++i)
            physics.createDynamicSquare(QM::Vec2(400.0f, 900.0f), QM::Vec2(20.0f, 20.0f), 0.0f, false,
                                        "b_" + std::to_string(i), 1.0f, 0.5f);
        for (int t = 0; t < 60; ++t)
            physics.step(60.0f);
    }
}
BENCHMARK(BM_BodiesInOneSpot)->Arg(QM::PhysicsLimits::maxBodies / 4)->Arg(QM::PhysicsLimits::maxBodies)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
