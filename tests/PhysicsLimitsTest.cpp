#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "PhysicsRig.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"

using QM::PhysicsLimits;
using QM::PhysicsWorld;
using QM::Vec2;

namespace {

// A world as the game makes it: gravity (0, 10) m/s^2 and the game's culling area.
struct LimitsFixture : testing_support::PhysicsRig {
    LimitsFixture() { setGameWorldArea(); }
};

using testing_support::capturedLog;

bool placeIsFinite(const b2Body* body)
{
    return std::isfinite(body->GetPosition().x) && std::isfinite(body->GetPosition().y) &&
           std::isfinite(body->GetAngle());
}

const float inf = std::numeric_limits<float>::infinity();
const float notANumber = std::nanf("");

} // namespace

TEST_F(LimitsFixture, BodiesBox2DCannotTakeAreRefusedWithOneLineEach)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* line;
    };
    const std::string beyond = " reaches beyond the world range of +-1e+06 px; not built\n";
    const Case cases[] = {
        {"box at 1e22 px", [&] { physics.createDynamicSquare(Vec2(1e22f, 0), Vec2(10, 10), 0, false, "a", 1, 1); },
         "Square with key \"a\""},
        {"box of 1e22 px", [&] { physics.createDynamicSquare(Vec2(0, 0), Vec2(1e22f, 1e22f), 0, false, "b", 1, 1); },
         "Square with key \"b\""},
        {"static box whose corner pokes out", [&] { physics.createStaticSquare(Vec2(999900, 0), Vec2(100, 100), 0, "c"); },
         "Square with key \"c\""},
        {"disc of 1e22 px", [&] { physics.createDynamicCircle(Vec2(1e22f, 1e22f), 1e22f, 0, false, "d", 1, 0.5f); },
         "Circle with key \"d\""},
        {"static disc below the range", [&] { physics.createStaticCircle(Vec2(0, -1e7f), 50, 0, "e"); },
         "Circle with key \"e\""},
        {"player far out", [&] { physics.createCapsule(Vec2(2e6f, 0), Vec2(50, 150), "player"); },
         "Capsule with key \"player\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capturedLog(c.make), "ERROR: " + std::string(c.line) + beyond) << c.what;

    const Case materials[] = {
        {"density 1e38", [&] { physics.createDynamicCircle(Vec2(0, 0), 400, 0, false, "f", 1e38f, 0.5f); },
         "ERROR: Circle with key \"f\" has density 1e+38 outside 0 to 1e+06; not built\n"},
        {"negative density", [&] { physics.createDynamicSquare(Vec2(0, 0), Vec2(10, 10), 0, false, "g", -1, 0.5f); },
         "ERROR: Square with key \"g\" has density -1 outside 0 to 1e+06; not built\n"},
        {"density not a number", [&] { physics.createDynamicSquare(Vec2(0, 0), Vec2(10, 10), 0, false, "h", notANumber, 0); },
         "ERROR: Square with key \"h\" has density nan outside 0 to 1e+06; not built\n"},
        {"friction -1", [&] { physics.createDynamicSquare(Vec2(0, 0), Vec2(50, 50), 0, false, "i", 1, -1); },
         "ERROR: Square with key \"i\" has friction -1 outside 0 to 100; not built\n"},
        {"infinite friction", [&] { physics.createDynamicCircle(Vec2(0, 0), 10, 0, false, "j", 1, inf); },
         "ERROR: Circle with key \"j\" has friction inf outside 0 to 100; not built\n"},
        {"shot from far out", [&] { EXPECT_EQ(physics.shootProjectile(Vec2(0, 3e6f), Vec2(1, 0)), nullptr); },
         "ERROR: Shot from beyond the world range of +-1e+06 px; not fired\n"},
    };
    for (const Case& c : materials)
        EXPECT_EQ(capturedLog(c.make), c.line) << c.what;
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
    EXPECT_EQ(physics.bodyCount(), 0);

    // The edges of every range are taken, silently; static bodies carry no density or friction.
    const std::string quiet = capturedLog([&] {
        EXPECT_NE(physics.createDynamicSquare(Vec2(999000, 0), Vec2(500, 500), 0, false, "k", 1e6f, 100), nullptr);
        EXPECT_NE(physics.createDynamicCircle(Vec2(0, -999950), 50, 0, false, "l", 0, 0), nullptr);
        EXPECT_NE(physics.createStaticSquare(Vec2(0, 0), Vec2(10, 10), 0, "m"), nullptr);
        EXPECT_NE(physics.createStaticCircle(Vec2(-999990, 999990), 10, 0, "n"), nullptr);
    });
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(physics.bodyCount(), 4);
    for (int i = 0; i < 30; ++i)
        physics.step(60.0f);
    for (const char* key : {"k", "l"})
        EXPECT_TRUE(placeIsFinite(key[0] == 'k' ? physics.findSquare(key)->body : physics.findCircle(key)->body));
}

TEST_F(LimitsFixture, NoMoreBoxesAndDiscsThanTheLevelLimit)
{
    // In a row 30 px apart: no two touch.
    const std::string quiet = capturedLog([&] {
        for (int i = 0; i < PhysicsLimits::maxBodies; ++i) {
            const Vec2 at(static_cast<float>(i % 64) * 30.0f, static_cast<float>(i / 64) * 30.0f);
            if (i % 2)
                physics.createStaticSquare(at, Vec2(10, 10), 0, "b_" + std::to_string(i));
            else
                physics.createStaticCircle(at, 10, 0, "c_" + std::to_string(i));
        }
    });
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(physics.bodyCount(), PhysicsLimits::maxBodies);
    EXPECT_EQ(capturedLog([&] { EXPECT_EQ(physics.createStaticSquare(Vec2(-500, 0), Vec2(10, 10), 0, "b_x"), nullptr); }),
              "ERROR: Square with key \"b_x\" is past the limit of 256 boxes and discs in a level; not built\n");
    EXPECT_EQ(capturedLog([&] {
                  EXPECT_EQ(physics.createDynamicCircle(Vec2(-500, 0), 10, 0, false, "c_x", 1, 1), nullptr);
              }),
              "ERROR: Circle with key \"c_x\" is past the limit of 256 boxes and discs in a level; not built\n");
    // Remaking a body under its own key is no new body; the player's capsule is not counted.
    capturedLog([&] { physics.createStaticSquare(Vec2(0, -500), Vec2(10, 10), 0, "b_1"); });
    EXPECT_NE(physics.findSquare("b_1"), nullptr);
    EXPECT_NE(physics.createCapsule(Vec2(-900, 0), Vec2(50, 150), "player"), nullptr);
    // Once one goes, one more fits.
    physics.destroySquare("b_1");
    EXPECT_NE(physics.createStaticSquare(Vec2(-500, 0), Vec2(10, 10), 0, "b_x"), nullptr);
    physics.clearSquares();
    physics.clearCircles();
    EXPECT_EQ(physics.bodyCount(), 0);
}

// Points of a ground line whose segment Box2D cannot take are dropped, the rest of the line kept.
TEST_F(LimitsFixture, GroundLinesDropWhatBox2DCannotTake)
{
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        std::vector<Vec2> built; // empty: no line
        std::string log;
    };
    const std::vector<Vec2> sameSpot(30000, Vec2(400, 900));
    const Case cases[] = {
        {"a diagonal to 1e22 px", {Vec2(0, 0), Vec2(1e22f, 1e22f)}, {},
         "ERROR: Ground line \"0\": 1 of 2 points skipped (the first: segment from (0, 0) to (1e+22, 1e+22) reaches "
         "beyond the world range of +-1e+06 px)\n"
         "ERROR: Ground line \"0\" has no segment left; not built\n"},
        {"30,000 points in one spot", sameSpot, {},
         "ERROR: Ground line \"0\": 29999 of 30000 points skipped (the first: segment from (400, 900) to (400, 900) "
         "is shorter than 0.5 px)\n"
         "ERROR: Ground line \"0\" has no segment left; not built\n"},
        {"bad points inside a line",
         {Vec2(0, 0), Vec2(100, 0), Vec2(100, 0.2f), Vec2(200, 0), Vec2(5e6f, 0), Vec2(notANumber, 0), Vec2(300, 0)},
         {Vec2(0, 0), Vec2(100, 0), Vec2(200, 0), Vec2(300, 0)},
         "ERROR: Ground line \"0\": 3 of 7 points skipped (the first: segment from (100, 0) to (100, 0.2) is shorter "
         "than 0.5 px)\n"},
        {"a first point far out", {Vec2(-2e6f, 0), Vec2(0, 0), Vec2(0.5f, 0)}, {Vec2(0, 0), Vec2(0.5f, 0)},
         "ERROR: Ground line \"0\": 1 of 3 points skipped (the first: point (-2e+06, 0) reaches beyond the world range "
         "of +-1e+06 px)\n"},
        {"a line within every range", {Vec2(-1e6f, -1e6f), Vec2(1e6f, 1e6f), Vec2(0, 5)},
         {Vec2(-1e6f, -1e6f), Vec2(1e6f, 1e6f), Vec2(0, 5)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics.clearSurfaces();
        QM::Surface* line = nullptr;
        EXPECT_EQ(capturedLog([&] { line = physics.buildSurface(c.points, "0"); }), c.log);
        if (c.built.empty()) {
            EXPECT_EQ(line, nullptr);
            EXPECT_FALSE(physics.hasSurface("0"));
            continue;
        }
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->segments.size(), c.built.size() - 1);
        for (std::size_t i = 0; i + 1 < c.built.size(); ++i) {
            const QM::Segment& s = *line->segments[i];
            EXPECT_EQ(s.x1, c.built[i].x);
            EXPECT_EQ(s.y1, c.built[i].y);
            EXPECT_EQ(s.x2, c.built[i + 1].x);
            EXPECT_EQ(s.y2, c.built[i + 1].y);
        }
    }
    EXPECT_EQ(physics.world->GetBodyCount(), 2);
    physics.step(60.0f);

    // One point at a time, as the editor adds them.
    physics.clearSurfaces();
    ASSERT_TRUE(physics.createSurface(Vec2(0, 0), Vec2(100, 0), "1"));
    EXPECT_EQ(capturedLog([&] { EXPECT_FALSE(physics.addSurfacePoint("1", Vec2(100.3f, 0))); }),
              "ERROR: Ground line \"1\": segment from (100, 0) to (100.3, 0) is shorter than 0.5 px; skipped\n");
    EXPECT_EQ(capturedLog([&] { EXPECT_FALSE(physics.addSurfacePoint("1", Vec2(100, inf))); }),
              "ERROR: Ground line \"1\": segment from (100, 0) to (100, inf) reaches beyond the world range of +-1e+06 "
              "px; skipped\n");
    EXPECT_TRUE(physics.addSurfacePoint("1", Vec2(200, 0)));
    EXPECT_EQ(physics.getSurface("1")->segments.size(), 2u);
    EXPECT_EQ(capturedLog([&] { EXPECT_FALSE(physics.createSurface(Vec2(5, 5), Vec2(5, 5), "2")); }),
              "ERROR: Ground line \"2\": 1 of 2 points skipped (the first: segment from (5, 5) to (5, 5) is shorter "
              "than 0.5 px)\nERROR: Ground line \"2\" has no segment left; not built\n");
}

// Ground spread along a level is taken whole however long it is; ground piled in one spot, or
// past the level's total, is skipped with one ERROR line and counted as left out.
TEST_F(LimitsFixture, GroundIsBoundInOneSpotAndInAllNotAlongALevel)
{
    // 5,000 points 10 px apart: hand-drawn terrain of 50 km.
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 5000; ++i)
        zigzag.emplace_back(static_cast<float>(i) * 10.0f, static_cast<float>(i % 2) * 10.0f);
    EXPECT_EQ(capturedLog([&] { ASSERT_NE(physics.buildSurface(zigzag, "0"), nullptr); }), "");
    EXPECT_EQ(physics.groundPointCount(), 5000);
    EXPECT_EQ(physics.groundLeftOut.pastLimit, 0);

    // Back and forth over one spot: the cell takes its limit of segments, the rest are skipped.
    const int perCell = QM::GroundGrid::maxPerCell;
    const int pilePoints = perCell + 36;
    std::vector<Vec2> pile;
    for (int i = 0; i < pilePoints; ++i)
        pile.emplace_back(i % 2 ? -20000.0f : -20400.0f, 300.0f);
    // An even count of segments: the line ends where it began, at x = -20400 px.
    static_assert(QM::GroundGrid::maxPerCell % 2 == 0);
    const std::string spot = "is past the limit of " + std::to_string(perCell) +
                             " ground segments in one spot of 512 x 512 px";
    // After a refused point the next one repeats the line's end: Box2D's own skip, but it is lost
    // to the cut all the same. 35 points past the full cell: 18 refused, 17 repeating the end.
    const std::string log = capturedLog([&] { ASSERT_NE(physics.buildSurface(pile, "1"), nullptr); });
    EXPECT_NE(log.find("ERROR: Ground line \"1\": 17 of " + std::to_string(pilePoints) +
                       " points skipped (the first: segment from (-20400, 300) to (-20400, 300) is shorter than 0.5 px)\n"),
              std::string::npos);
    EXPECT_NE(log.find("ERROR: Ground line \"1\": 18 points past the level limits skipped (the first: segment from "
                       "(-20400, 300) to (-20000, 300) " + spot + ")\n"),
              std::string::npos);
    EXPECT_EQ(physics.getSurface("1")->segments.size(), static_cast<std::size_t>(perCell));
    EXPECT_EQ(physics.groundLeftOut.pastLimit, pilePoints - perCell - 1);
    // Either end of a line in that spot is refused alike; elsewhere the line still grows.
    physics.clearSurfaces();
    ASSERT_NE(physics.buildSurface(pile, "1"), nullptr);
    EXPECT_EQ(physics.groundLimitProblem(Vec2(-20400, 300), Vec2(-20300, 400)), spot);
    EXPECT_EQ(capturedLog([&] { EXPECT_FALSE(physics.addSurfacePoint("1", Vec2(-20100, 200))); }),
              "ERROR: Ground line \"1\": segment from (-20400, 300) to (-20100, 200) " + spot + "; skipped\n");
    EXPECT_EQ(capturedLog([&] { EXPECT_FALSE(physics.addSurfacePointAtStart("1", Vec2(-20100, 200))); }),
              "ERROR: Ground line \"1\": segment from (-20100, 200) to (-20400, 300) " + spot + "; skipped\n");
    // Every segment from an end in the full cell lies in it; taking one off makes room for one.
    EXPECT_FALSE(physics.addSurfacePoint("1", Vec2(-30000, 300)));
    physics.removeFirstSegment("1");
    EXPECT_TRUE(physics.addSurfacePointAtStart("1", Vec2(-30000, 300)));
    EXPECT_FALSE(physics.addSurfacePoint("1", Vec2(-20100, 250)));
    EXPECT_EQ(physics.groundGrid.countAt(Vec2(-30000, 300)), 1);

    // The level's total: lines of two points each, spread so that no spot fills.
    physics.clearSurfaces();
    int lines = 0;
    std::string lastLog;
    while (physics.groundPointCount() < PhysicsLimits::maxGroundPoints) {
        const float x = static_cast<float>(lines % 1000) * 600.0f, y = static_cast<float>(lines / 1000) * 600.0f;
        ASSERT_NE(physics.buildSurface({Vec2(x, y), Vec2(x + 100, y)}, std::to_string(lines++)), nullptr);
    }
    EXPECT_EQ(physics.groundPointCount(), PhysicsLimits::maxGroundPoints);
    EXPECT_EQ(capturedLog([&] { physics.buildSurface({Vec2(0, -5000), Vec2(50, -5000), Vec2(90, -5000)}, "x"); }),
              "ERROR: Ground line \"x\": 3 points past the level limits skipped (the first: point (0, -5000) is past "
              "the limit of " + std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level)\n"
              "ERROR: Ground line \"x\" has no segment left; not built\n");
    EXPECT_EQ(physics.groundLeftOut.pastLimit, 3);
    EXPECT_EQ(physics.groundLimitProblem(Vec2(0, -5000), Vec2(50, -5000)),
              "is past the limit of " + std::to_string(PhysicsLimits::maxGroundPoints) + " ground points in a level");
    // Remaking a line frees its own points first.
    EXPECT_NE(physics.buildSurface({Vec2(0, -5000), Vec2(50, -5000)}, "0"), nullptr);
    EXPECT_EQ(physics.groundPointCount(), PhysicsLimits::maxGroundPoints);
}

// Box2D with its assertions on, at the far corners of the range: a ground line across the whole
// world ending in a pocket at the far corner, and bodies sliding down it from both ends and the
// middle, stay where numbers are and inside the range.
TEST_F(LimitsFixture, TheWholeRangePlays)
{
    const float r = PhysicsLimits::worldRange;
    ASSERT_NE(physics.buildSurface({Vec2(-r, -r + 1000), Vec2(r, r - 1000), Vec2(r, r - 5000)}, "0"), nullptr);
    std::vector<b2Body*> bodies;
    const Vec2 places[] = {Vec2(-r + 1000, -r + 500), Vec2(0, -600), Vec2(r - 3000, r - 4200)};
    int n = 0;
    for (const Vec2& at : places) {
        const std::string key = std::to_string(n++);
        bodies.push_back(physics.createDynamicSquare(at, Vec2(40, 40), 0.3f, false, "b_" + key, 1e6f, 100)->body);
        bodies.push_back(physics.createDynamicCircle(Vec2(at.x + 200, at.y), 50, 0, false, "c_" + key, 0.001f, 0)->body);
    }
    std::vector<float> startY;
    for (const b2Body* body : bodies)
        startY.push_back(body->GetPosition().y);
    for (int i = 0; i < 600; ++i)
        physics.step(60.0f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(placeIsFinite(bodies[i]));
        EXPECT_GT(bodies[i]->GetPosition().y, startY[i]); // down the screen, onto and along the line
        EXPECT_TRUE(PhysicsLimits::isInRange(Vec2(PhysicsWorld::toPixels(bodies[i]->GetPosition().x),
                                                  PhysicsWorld::toPixels(bodies[i]->GetPosition().y))));
    }
}

TEST_F(LimitsFixture, ABodyThatLosesItsPlaceIsRemovedInTheSameStep)
{
    QM::Square* box = physics.createDynamicSquare(Vec2(0, 0), Vec2(50, 50), 0, false, "b_0", 1, 0.5f);
    physics.createDynamicCircle(Vec2(500, 0), 50, 0, false, "c_0", 1, 0.5f);
    box->body->SetLinearVelocity(b2Vec2(notANumber, 0.0f));
    box->body->SetAwake(true);
    EXPECT_EQ(capturedLog([&] { physics.step(60.0f); }),
              "ERROR: Square with key \"b_0\" lost its place in the physics step; removed\n");
    EXPECT_EQ(physics.findSquare("b_0"), nullptr);
    ASSERT_NE(physics.findCircle("c_0"), nullptr);
    EXPECT_TRUE(placeIsFinite(physics.findCircle("c_0")->body));
    EXPECT_EQ(capturedLog([&] { physics.step(60.0f); }), "");
}

TEST(PhysicsLimitsRules, RangesAndTheirEdges)
{
    EXPECT_TRUE(PhysicsLimits::isInRange(Vec2(1e6f, -1e6f)));
    EXPECT_FALSE(PhysicsLimits::isInRange(Vec2(1000001.0f, 0)));
    EXPECT_FALSE(PhysicsLimits::isInRange(Vec2(0, notANumber)));
    EXPECT_EQ(PhysicsLimits::shapeProblem(Vec2(0, 0), 10, 0, 1e-8f), "has no area or no place");
    EXPECT_EQ(PhysicsLimits::shapeProblem(Vec2(0, 0), notANumber, 0, 1), "reaches beyond the world range of +-1e+06 px");
    EXPECT_EQ(PhysicsLimits::shapeProblem(Vec2(999990, 0), 10, inf, 1), "has no area or no place");
    EXPECT_EQ(PhysicsLimits::shapeProblem(Vec2(999990, 0), 10, 6.0f, 1), "");
    EXPECT_EQ(PhysicsLimits::materialProblem(0, 0), "");
    EXPECT_EQ(PhysicsLimits::materialProblem(1e6f, 100), "");
    EXPECT_EQ(PhysicsLimits::materialProblem(1.0000001e6f, 1), "has density 1e+06 outside 0 to 1e+06");
    EXPECT_EQ(PhysicsLimits::materialProblem(1, 100.01f), "has friction 100.01 outside 0 to 100");
    EXPECT_EQ(PhysicsLimits::segmentProblem(Vec2(0, 0), Vec2(0.3f, 0.4f)), ""); // exactly 0.5 px
    EXPECT_EQ(PhysicsLimits::segmentProblem(Vec2(0, 0), Vec2(0.3f, 0.39f)), "is shorter than 0.5 px");
}

// Moving boxes and discs together may be only so wide (each counts its bounding circle's
// diameter): the one past it is refused with one ERROR line and counted; fixed ones, which never
// touch the ground, do not count, and a removed body makes room.
TEST_F(LimitsFixture, MovingBodiesTogetherAreOnlySoWide)
{
    const float most = PhysicsLimits::maxMovingWidth;
    // Discs of a quarter of the width each, then a box whose diagonal is a quarter too.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(physics.createDynamicCircle(Vec2(5000.0f * static_cast<float>(i), 0), most / 8.0f, 0, false,
                                              "c" + std::to_string(i), 1, 0.5f),
                  nullptr);
    const float half = most / 8.0f / std::sqrt(2.0f) * 0.999f;
    ASSERT_NE(physics.createDynamicSquare(Vec2(-20000, 0), Vec2(half, half), 0, false, "b0", 1, 0.5f), nullptr);
    // Within the bound, and with less room left than the disc of 40 px below needs.
    EXPECT_LE(physics.movingWidth(), most);
    EXPECT_GT(physics.movingWidth(), most - 40.0f);
    EXPECT_NE(physics.createStaticSquare(Vec2(-40000, 0), Vec2(5000, 5000), 0, "fixed"), nullptr);
    EXPECT_NE(physics.createStaticCircle(Vec2(-60000, 0), 5000, 0, "fixed"), nullptr);
    EXPECT_EQ(capturedLog([&] {
                  EXPECT_EQ(physics.createDynamicCircle(Vec2(0, -5000), 20, 0, false, "c9", 1, 0.5f), nullptr);
              }),
              "ERROR: Circle with key \"c9\" is past the limit of " + PhysicsLimits::shown(most) +
                  " px of moving boxes and discs side by side in a level; not built\n");
    EXPECT_EQ(physics.createDynamicSquare(Vec2(0, -5000), Vec2(20, 20), 0, false, "b9", 1, 0.5f), nullptr);
    EXPECT_EQ(physics.circlesLeftOut.pastWidth, 1);
    EXPECT_EQ(physics.squaresLeftOut.pastWidth, 1);
    physics.destroyCircle("c0");
    EXPECT_NE(physics.createDynamicCircle(Vec2(0, -5000), 20, 0, false, "c9", 1, 0.5f), nullptr);
    physics.clearSquares();
    physics.clearCircles();
    EXPECT_EQ(physics.circlesLeftOut.total(), 0);
    EXPECT_EQ(physics.squaresLeftOut.total(), 0);
}

// What a level maker plausibly puts along a level: 30 platforms of 1,500 x 60 px, 100 crates of
// 100 px and 30 drums of 120 px, all moving (some 62,800 px of bounding diameters), on a ground
// line under them: every one is built and plays. Platforms added after them are taken up to the
// bound, and the first past it is refused.
TEST_F(LimitsFixture, APlausibleLevelOfMovingBodiesBuildsWhole)
{
    ASSERT_NE(physics.buildSurface({Vec2(-1000, 1000), Vec2(300000, 1000)}, "0"), nullptr);
    float x = 0.0f;
    int made = 0;
    const auto place = [&](float width) {
        const float at = x + width / 2.0f;
        x += width + 200.0f;
        return at;
    };
    const std::string log = capturedLog([&] {
        for (int i = 0; i < 30; ++i)
            made += physics.createDynamicSquare(Vec2(place(1500), 969), Vec2(750, 30), 0, false, "p" + std::to_string(i), 1, 0.5f) != nullptr;
        for (int i = 0; i < 100; ++i)
            made += physics.createDynamicSquare(Vec2(place(100), 949), Vec2(50, 50), 0, false, "b" + std::to_string(i), 1, 0.5f) != nullptr;
        for (int i = 0; i < 30; ++i)
            made += physics.createDynamicCircle(Vec2(place(120), 939), 60, 0, false, "c" + std::to_string(i), 1, 0.5f) != nullptr;
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(made, 160);
    const float mix = 30 * PhysicsLimits::boxWidth(Vec2(750, 30)) + 100 * PhysicsLimits::boxWidth(Vec2(50, 50)) + 30 * 120.0f;
    EXPECT_NEAR(physics.movingWidth(), mix, 1.0f);
    EXPECT_GE(PhysicsLimits::maxMovingWidth, 64000.0f);
    for (int t = 0; t < 120; ++t)
        physics.step(60.0f);
    EXPECT_EQ(physics.bodyCount(), 160);

    // More platforms: each one taken while the sum stays within the bound, the next refused.
    const float platform = PhysicsLimits::boxWidth(Vec2(750, 30));
    const int room = static_cast<int>((PhysicsLimits::maxMovingWidth - physics.movingWidth()) / platform);
    for (int i = 0; i < room; ++i)
        EXPECT_NE(physics.createDynamicSquare(Vec2(place(1500), 969), Vec2(750, 30), 0, false, "q" + std::to_string(i), 1, 0.5f), nullptr);
    EXPECT_EQ(capturedLog([&] {
                  EXPECT_EQ(physics.createDynamicSquare(Vec2(place(1500), 969), Vec2(750, 30), 0, false, "past", 1, 0.5f), nullptr);
              }),
              "ERROR: Square with key \"past\" is past the limit of " + PhysicsLimits::shown(PhysicsLimits::maxMovingWidth) +
                  " px of moving boxes and discs side by side in a level; not built\n");
    EXPECT_EQ(physics.squaresLeftOut.pastWidth, 1);
    EXPECT_EQ(physics.bodyCount(), 160 + room);
}
