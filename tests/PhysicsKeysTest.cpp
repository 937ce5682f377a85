/*
 * Tests how the physics world keeps ground lines, boxes, discs, capsules and projectiles by string
 * key, checked against the Box2D body count. Ground lines have one body per segment and grow or
 * shrink at either end. Making something under a key already in use replaces the old body and logs
 * an INFO line. Lookups of a missing key throw a fatal error, destroys only log, and the has and
 * find queries return false or null.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include <box2d/box2d.h>

#include "CapturedLog.h"
#include "PhysicsRig.h"
#include "QMALengine/PhysicsWorld.h"
#include "TestSupport.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

using testing_support::capturedLog;

// Bodies and ground lines by key: grown, shrunk, remade, missing and cleared.
using PhysicsFixture = testing_support::PhysicsRig;

} // namespace

// ---- Ground lines ----

TEST_F(PhysicsFixture, GroundLineGrowsAndShrinks)
{
    physics.createSurface(Vec2(0, 500), Vec2(400, 500), "0");
    physics.addSurfacePoint("0", Vec2(800, 400));
    ASSERT_EQ(physics.getSurface("0")->segments.size(), 2u);
    EXPECT_EQ(physics.getLastSegment("0"), (std::array<float, 4>{400, 500, 800, 400}));
    // One body per segment: the first segment and the one added by addSurfacePoint make two.
    EXPECT_EQ(physics.world->GetBodyCount(), 2);

    physics.removeFirstSegment("0");
    ASSERT_EQ(physics.getSurface("0")->segments.size(), 1u);
    const QM::Segment& s = *physics.getSurface("0")->segments[0];
    EXPECT_EQ((std::array<float, 4>{s.x1, s.y1, s.x2, s.y2}), (std::array<float, 4>{400, 500, 800, 400}));
    EXPECT_EQ(physics.world->GetBodyCount(), 1);
    // On a line down to its last segment, neither end removal takes it away: the size stays at
    // one.
    physics.removeFirstSegment("0");
    physics.removeLastSegment("0");
    EXPECT_EQ(physics.getSurface("0")->segments.size(), 1u);

    // Growing at the front, as the editor does.
    QM::Surface* line = physics.getSurface("0");
    // The new segment goes straight into the vector, so the count of one after the next removal
    // shows that removeLastSegment also drops the removed segment's body.
    line->segments.insert(line->segments.begin(), physics.makeSegment(Vec2(100, 600), Vec2(400, 500)));
    physics.removeLastSegment("0");
    EXPECT_EQ(physics.getLastSegment("0"), (std::array<float, 4>{100, 600, 400, 500}));
    EXPECT_EQ(physics.world->GetBodyCount(), 1);

    physics.destroySurface("0");
    EXPECT_FALSE(physics.hasSurface("0"));
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
}

TEST_F(PhysicsFixture, RemadeGroundLineReplacesTheOldCollision)
{
    physics.createSurface(Vec2(-500, 0), Vec2(500, 0), "0");
    physics.addSurfacePoint("0", Vec2(900, 0));
    // The same key with new points drops both old segments and their bodies, which the single
    // segment and body below confirm.
    const std::string log = capturedLog([&] { physics.createSurface(Vec2(-500, 300), Vec2(500, 300), "0"); });
    EXPECT_EQ(log, "INFO: Surface with key \"0\" remade\n");
    EXPECT_EQ(physics.getSurface("0")->segments.size(), 1u);
    EXPECT_EQ(physics.world->GetBodyCount(), 1);
    // A box dropped at y = -50 falls through where the old line was and lands on the new one.
    QM::Square* box = physics.createDynamicSquare(Vec2(0, -50), Vec2(10, 10), 0.0f, false, "b", 1.0f, 0.5f);
    for (int i = 0; i < 120; ++i)
        physics.step(60.0f);
    // The position is multiplied by 100 to compare it in the pixel units the line was given in. A
    // centre near 290 px means the box rests on the new line at 300 px, not on the old one at 0.
    EXPECT_NEAR(box->body->GetPosition().y * 100.0f, 290.0f, 2.0f);
}

TEST_F(PhysicsFixture, MissingKeys)
{
    // Each entry pairs a call on the absent key "7" with the heading its fatal error must carry.
    // The key itself comes back as the error text.
    struct Fatal {
        const char* what;
        std::function<void()> call;
        const char* heading;
    };
    const Fatal fatals[] = {
        {"getSurface", [&] { physics.getSurface("7"); }, "Surface with key \"7\" not found"},
        {"addSurfacePoint", [&] { physics.addSurfacePoint("7", Vec2()); }, "Surface with key \"7\" not found"},
        {"getLastSegment", [&] { physics.getLastSegment("7"); }, "Surface with key \"7\" not found"},
        {"removeLastSegment", [&] { physics.removeLastSegment("7"); }, "Surface with key \"7\" not found"},
        {"removeFirstSegment", [&] { physics.removeFirstSegment("7"); }, "Surface with key \"7\" not found"},
        {"getSquare", [&] { physics.getSquare("7"); }, "Square with key \"7\" not found"},
        {"getCircle", [&] { physics.getCircle("7"); }, "Circle with key \"7\" not found"},
        {"getCapsule", [&] { physics.getCapsule("7"); }, "Capsule with key \"7\" not found"},
    };
    for (const Fatal& f : fatals) {
        SCOPED_TRACE(f.what);
        try {
            f.call();
            // Reached only if the call returned instead of throwing.
            ADD_FAILURE() << "no fatal error";
        } catch (const testing_support::FatalError& e) {
            EXPECT_EQ(e.heading, f.heading);
            EXPECT_EQ(e.text, "7");
        }
    }
    struct Info {
        std::function<void()> call;
        const char* line;
    };
    const Info infos[] = {
        {[&] { physics.destroySurface("7"); }, "INFO: Surface with key \"7\" not found to destroy\n"},
        {[&] { physics.destroySquare("7"); }, "INFO: Square with key \"7\" not found to destroy\n"},
        {[&] { physics.destroyCircle("7"); }, "INFO: Circle with key \"7\" not found to destroy\n"},
        {[&] { physics.destroyCapsule("player"); }, "INFO: Capsule with key \"player\" not found to destroy\n"},
    };
    // Destroying an absent key is not fatal; it logs exactly one INFO line.
    for (const Info& i : infos)
        EXPECT_EQ(capturedLog(i.call), i.line);
    // The lookups for bodies that may be absent during play never fail.
    EXPECT_FALSE(physics.hasSquare("7"));
    EXPECT_FALSE(physics.hasCircle("7"));
    EXPECT_EQ(physics.findSquare("7"), nullptr);
    EXPECT_EQ(physics.findCircle("7"), nullptr);
    EXPECT_EQ(physics.findCapsule("7"), nullptr);
}

TEST_F(PhysicsFixture, RemadeBodiesAndClears)
{
    physics.createStaticSquare(Vec2(0, 0), Vec2(10, 10), 0.0f, "b_1");
    // A dynamic square under a static square's key replaces it, as the dynamic body type checked
    // below shows.
    EXPECT_EQ(capturedLog([&] { physics.createDynamicSquare(Vec2(5, 5), Vec2(10, 10), 0, false, "b_1", 1, 1); }),
              "INFO: Square with key \"b_1\" remade\n");
    physics.createStaticCircle(Vec2(0, 0), 10, 0.0f, "c_1");
    EXPECT_EQ(capturedLog([&] { physics.createDynamicCircle(Vec2(5, 5), 10, 0, false, "c_1", 1, 1); }),
              "INFO: Circle with key \"c_1\" remade\n");
    physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player");
    EXPECT_EQ(capturedLog([&] { physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player"); }),
              "INFO: Capsule with key \"player\" remade\n");
    // Three bodies, not six: each remake destroyed the body it replaced.
    EXPECT_EQ(physics.world->GetBodyCount(), 3);
    EXPECT_EQ(physics.getSquare("b_1")->body->GetType(), b2_dynamicBody);

    physics.createSurface(Vec2(0, 0), Vec2(1, 0), "0");
    physics.addSurfacePoint("0", Vec2(2, 0));
    physics.shootProjectile(Vec2(0, -100), Vec2(0, -1));
    physics.clearSquares();
    physics.clearCircles();
    physics.clearCapsules();
    physics.clearProjectiles();
    // The two left are the ground line's segment bodies; clearing squares, circles, capsules and
    // projectiles leaves surfaces alone.
    EXPECT_EQ(physics.world->GetBodyCount(), 2);
    physics.clearSurfaces();
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
    EXPECT_TRUE(physics.getProjectiles().empty());
}
