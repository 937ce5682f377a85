/*
 * Checks both halves of PanelNumber: format writes a float with exactly two decimals, dropping the
 * rest of the digits, and read takes the number at the start of a text and reports whether it was
 * a number, not a number, or beyond a float.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/PanelNumber.h"

namespace {

TEST(PanelNumberTest, ShowsTwoDecimalsCutNotRounded)
{
    EXPECT_EQ(PanelNumber::format(1000.0f), "1000.00");
    // -12.345 gives -12.34, not -12.35: negatives are cut toward zero too.
    EXPECT_EQ(PanelNumber::format(-12.345f), "-12.34");
    EXPECT_EQ(PanelNumber::format(-5.5f), "-5.50");
    EXPECT_EQ(PanelNumber::format(0.999f), "0.99");
}

TEST(PanelNumberTest, TakesTheLeadingNumberAndRefusesTheRest)
{
    using R = PanelNumber::Reading;
    // Forty nines exceed any float, so read reports OutOfRange; after a dot the same digits are a
    // fraction just under 1, which rounds to 1.0f.
    const std::string huge(40, '9');
    const struct {
        std::string text;
        R reading;
        float value;
    } cases[] = {
        {"12.5", R::Number, 12.5f},     {"-250", R::Number, -250.0f},  {"5-3", R::Number, 5.0f},
        {".5", R::Number, 0.5f},        {"-.5", R::Number, -0.5f},     {" 7", R::Number, 7.0f},
        {"", R::NotNumber, 0.0f},       {"-", R::NotNumber, 0.0f},     {".", R::NotNumber, 0.0f},
        {"..5", R::NotNumber, 0.0f},    {"--5", R::NotNumber, 0.0f},   {"-.-5", R::NotNumber, 0.0f},
        {"1e3", R::NotNumber, 0.0f},    {"abc", R::NotNumber, 0.0f},   {huge, R::OutOfRange, 0.0f},
        {"-" + huge, R::OutOfRange, 0.0f}, {"." + huge, R::Number, 1.0f},
    };
    for (const auto& c : cases) {
        // -77 marks an untouched output: a refused text must leave it exactly as it was.
        float v = -77.0f;
        EXPECT_EQ(PanelNumber::read(c.text, v), c.reading) << '"' << c.text << '"';
        if (c.reading == R::Number)
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -77.0f) << "a refused text wrote a value: " << c.text;
    }
}

} // namespace
