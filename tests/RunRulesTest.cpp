/*
 * Checks the edge cases of the run rule helpers. angleTo measures from +x with y pointing down, so
 * a point straight below gives +pi/2. unitTowards gives the zero vector when there is no finite
 * length. rectsTouch counts shared edges and corners as touching and any NaN coordinate as not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level/RunRules.h"

namespace {

constexpr float pi = 3.14159265358979323846f;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

TEST(RunRules, AngleToPointsFromPlusXWithYDown)
{
    struct Case {
        QM::Vec2 a, b;
        float angle;
    };
    // Going from (5, 5) to (4, 4) moves left and up on screen, which is -3pi/4 in this y-down
    // frame.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 0.0f},          {{0, 0}, {0, 10}, pi / 2},   {{0, 0}, {-10, 0}, pi},
        {{0, 0}, {0, -10}, -pi / 2},      {{5, 5}, {4, 4}, -3 * pi / 4},
        // Coinciding points: the zero vector's arc cosine, never a division by zero.
        {{100, 200}, {100, 200}, pi / 2},
        // No place at all: not a number is 0.
        {{nan, 0}, {1, 0}, pi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(run::angleTo(c.a, c.b), c.angle, 1e-6f) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

TEST(RunRules, UnitTowardsIsZeroWithoutALength)
{
    // The vector (3, 4) has length 5, so its unit vector is (0.6, 0.8).
    const QM::Vec2 d = run::unitTowards(QM::Vec2(0, 0), QM::Vec2(3, 4));
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    // The same point, a NaN target and an infinite target must all give exact zeros, which is why
    // EXPECT_EQ is used here.
    for (const QM::Vec2& b : {QM::Vec2(7, 7), QM::Vec2(nan, 1), QM::Vec2(inf, 0)}) {
        const QM::Vec2 z = run::unitTowards(QM::Vec2(7, 7), b);
        EXPECT_EQ(z.x, 0.0f);
        EXPECT_EQ(z.y, 0.0f);
    }
}

TEST(RunRules, RectanglesTouchingEdgeToEdgeOverlap)
{
    struct Case {
        QM::Rect p;
        bool touch;
    };
    // The area spans 100 to 150 on both axes. The first case ends at 0 + 100 = 100, exactly on the
    // area's left edge, and the fifth case starts at 151, one px below the bottom edge.
    const QM::Rect area(100, 100, 50, 50);
    const Case cases[] = {
        {{0, 120, 100, 300}, true},   // right edge exactly at x 100
        {{-1, 120, 100, 300}, false}, // one px apart
        {{150, 0, 10, 100}, true},    // corner to corner
        {{110, 110, 10, 10}, true},   // inside
        {{0, 151, 300, 10}, false},   // below
        {{nan, 120, 100, 300}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run::rectsTouch(area, c.p), c.touch) << c.p.x << "," << c.p.y;
}

} // namespace
