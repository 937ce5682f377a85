/*
 * Tests the engine's free helpers and small value types: number-text checks, signed angles, Rect
 * and Vec2 operators, extension stripping, the clock and date formats, and converting seconds to
 * update ticks. Each test is a table of cases or a few direct checks, and no test shares state
 * with another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "QMALengine/Rect.h"
#include "QMALengine/Utilities.h"

namespace {

TEST(NumberChecks, AcceptDigitsDotsMinusAndBlanksWithAtLeastOneDigit)
{
    struct Case {
        const char* text;
        bool number;
        bool integer;
    };
    // Per these rows, blanks are skipped, minus signs may stand anywhere and repeat ("--5", "5-"),
    // a plus, an exponent, a comma, a tab or a non-ASCII byte refuses the text, and at least one
    // digit is needed.
    const Case cases[] = {
        {"", false, false},     {"-", false, false},   {" ", false, false},    {"   ", false, false},
        {".", false, false},    {"12.5", true, false}, {"-3", true, true},     {"1.2.3", true, false},
        {" 4 ", true, true},    {"+4", false, false},  {"1e3", false, false},  {"7", true, true},
        {"-7", true, true},     {"7.0", true, false},  {"--5", true, true},    {"5-", true, true},
        {". 3", true, false},   {"1,5", false, false}, {"4\t", false, false},  {"\xc3\xa9" "1", false, false},
    };
    // Both predicates run on the same text; in every row an integer is also a number, and a dot
    // alone makes it not an integer.
    for (const Case& c : cases) {
        EXPECT_EQ(QM::isNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(QM::isInteger(c.text), c.integer) << '"' << c.text << '"';
    }
}

TEST(SignedAngle, FromStraightUpToTheTarget)
{
    const QM::Vec2 up(0.0f, -1.0f);
    const QM::Vec2 a(10.0f, 10.0f);
    struct Case {
        QM::Vec2 delta;
        float expected;
    };
    // The reference points up, so a target to the right gives -pi/2, to the left +pi/2, straight
    // up 0 and straight down pi.
    const Case cases[] = {
        {{1.0f, 0.0f}, -1.5707964f},
        {{-1.0f, 0.0f}, 1.5707964f},
        {{0.0f, -1.0f}, 0.0f},
        {{0.0f, 1.0f}, 3.1415927f},
        {{0.0f, 0.0f}, 1.5707964f}, // b equal to a
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(QM::signedAngle(a, a + c.delta, up), c.expected) << c.delta.x << "," << c.delta.y;
    // A zero reference direction gives pi/2 here, the same result as a zero-length target.
    EXPECT_FLOAT_EQ(QM::signedAngle(a, QM::Vec2(20.0f, 10.0f), QM::Vec2(0.0f, 0.0f)), 1.5707964f);
}

TEST(SignedAngle, NeverNaNForParallelDirections)
{
    // Float error can push the dot product past 1.
    const float angle = QM::signedAngle(QM::Vec2(0.1f, 0.7f), QM::Vec2(0.4f, 2.8f), QM::Vec2(0.3f, 2.1f));
    // b minus a is (0.3, 2.1), the reference itself, so the angle must come out as a number near
    // zero.
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
}

TEST(ValueTypes, OperatorsAndNaN)
{
    const float nan = std::nanf("");
    const QM::Rect withNaN(nan, 0, 0, 0);
    // NaN compares unequal to itself, so != holds even between a Rect and itself.
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_FALSE(QM::Rect(1, 2, 3, 4) != QM::Rect(1, 2, 3, 4));
    // Components add one by one: (1-1, 2-2, 3+10, 4+20) gives (0, 0, 13, 24).
    const QM::Rect sum = QM::Rect(1, 2, 3, 4) + QM::Rect(-1, -2, 10, 20);
    EXPECT_EQ(sum, QM::Rect(0, 0, 13, 24));
    EXPECT_TRUE(QM::Vec2(nan, 0) != QM::Vec2(nan, 0));
    // Division multiplies by the float reciprocal: 1/3 rounded first, then the product.
    const float third = 1.0f / 3.0f;
    // Checked with exact equality, not FLOAT_EQ, so the result must match this product bit for
    // bit.
    EXPECT_EQ((QM::Vec2(7.0f, 1.0f) / 3.0f).x, 7.0f * third);
}

TEST(AppName, CutsOnlyARealExtension)
{
    EXPECT_EQ(QM::stripExtension("Vokra-1280x720"), "Vokra-1280x720");
    EXPECT_EQ(QM::stripExtension("Vokra-1280x720.exe"), "Vokra-1280x720");
    EXPECT_EQ(QM::stripExtension("abc"), "abc");
    EXPECT_EQ(QM::stripExtension(""), "");
}

TEST(TimeAndDate, FormatsLookRight)
{
    const std::string time = QM::timeString();
    // The time is eight characters, two-digit fields split by dashes, hour first.
    ASSERT_EQ(time.size(), 8u);
    EXPECT_EQ(time[2], '-');
    EXPECT_EQ(time[5], '-');
    const int hour = std::stoi(time.substr(0, 2));
    EXPECT_GE(hour, 1);
    EXPECT_LE(hour, 12); // 12-hour clock without AM/PM
    const std::string date = QM::dateString();
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[5], '-');
}

} // namespace

namespace {

// Converting cuts toward zero: 2.99 s at 60 is 179.4 ticks, so 179, and 0.016 s gives 0.96, so 0.
TEST(SecondsToTicks, CutTowardZeroAndClampedNeverUndefined)
{
    struct Case {
        float seconds;
        float rate;
        int ticks;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Negative, NaN and minus-infinity seconds give 0; any product of 2^31 or more, infinity
    // included, gives INT_MAX.
    const Case cases[] = {
        {0.0f, 60.0f, 0},           {0.1f, 60.0f, 6},         {0.5f, 60.0f, 30},         {1.0f, 60.0f, 60},
        {2.99f, 60.0f, 179},        {0.016f, 60.0f, 0},       {-1.0f, 60.0f, 0},         {-1e30f, 60.0f, 0},
        {std::nanf(""), 60.0f, 0},  {1e9f, 60.0f, INT_MAX},   {inf, 60.0f, INT_MAX},     {-inf, 60.0f, 0},
        {35791396.0f, 60.0f, INT_MAX},    // the float product rounds to 2^31: the largest count
        {35791392.0f, 60.0f, 2147483520}, // the last float product below 2^31 converts exactly
        {3.0f, 30.0f, 90},
        // Delays as levels give them (touch, lever, dialog, light) at the game's 60 per s.
        {0.999f, 60.0f, 59},        {1.999f, 60.0f, 119},     {2.25f, 60.0f, 135},       {0.01f, 60.0f, 0},
        {-0.0f, 60.0f, 0},          {1e6f, 60.0f, 60000000},  {1e30f, 60.0f, INT_MAX},
        {2147483648.0f / 60.0f, 60.0f, INT_MAX}, // the first time whose count no int holds
    };
    for (const Case& c : cases)
        EXPECT_EQ(QM::secondsToTicks(c.seconds, c.rate), c.ticks) << c.seconds << " s at " << c.rate;
    // The one-argument form counts updates of the game's 60 per s.
    EXPECT_EQ(QM::secondsToTicks(1.5f), 90);
}

} // namespace
