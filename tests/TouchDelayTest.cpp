/*
 * Checks that TouchDelay::isOn accepts zero, negative zero and infinity as delays that count, and
 * rejects a negative delay and NaN.
 */
#include <gtest/gtest.h>

#include <limits>

#include "props/TouchDelay.h"

TEST(TouchDelay, OnlyADelayOfZeroOrMoreSecondsCounts)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(TouchDelay::isOn(0.0f));
    EXPECT_TRUE(TouchDelay::isOn(-0.0f));
    EXPECT_TRUE(TouchDelay::isOn(inf));
    EXPECT_FALSE(TouchDelay::isOn(-1.0f));
    EXPECT_FALSE(TouchDelay::isOn(std::numeric_limits<float>::quiet_NaN()));
}
