#include <gtest/gtest.h>

#include <limits>

#include "props/TouchDelay.h"

namespace {

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr int intMax = std::numeric_limits<int>::max();

} // namespace

TEST(TouchDelayTicks, SecondsToWholeTicksClampedToAnInt)
{
    struct Case {
        float seconds;
        int ticks;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.01f, 0},
        {0.5f, 30},
        {0.999f, 59},
        {1.0f, 60},
        {2.25f, 135},
        {-1.0f, 0},
        {-0.0f, 0},
        {notANumber, 0},
        {-inf, 0},
        {inf, intMax},
        {1e30f, intMax},
        // 35791392 s is 2^31 - 128 ticks, the last float below 2^31; the next float up is 2^31.
        {35791392.0f, 2147483520},
        {35791396.0f, intMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TouchDelay::ticks(c.seconds), c.ticks);
    }
    EXPECT_TRUE(TouchDelay::isOn(0.0f));
    EXPECT_TRUE(TouchDelay::isOn(inf));
    EXPECT_FALSE(TouchDelay::isOn(-1.0f));
    EXPECT_FALSE(TouchDelay::isOn(notANumber));
}
