// Reading typed numbers and writing fixed-point texts.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

struct RealCase {
    const char* text;
    bool ok;
    double value;
};

TEST(ParseReal, AcceptsWhatAnEngineerTypesAndRejectsTheRest) {
    const RealCase cases[] = {
        {"", true, 0},       {"   ", true, 0},    {" 2000.0", true, 2000}, {"-34.0", true, -34},
        {"+1.5", true, 1.5}, {"1e3", true, 1000}, {"2.5E-1", true, 0.25},  {".5", true, 0.5},
        {"5.", true, 5},     {"12 ", true, 12},   {"1.5.0", false, 0},     {"abc", false, 0},
        {"1,5", false, 0},   {"1e", false, 0},    {"-", false, 0},         {".", false, 0},
        {"inf", false, 0},   {"nan", false, 0},   {"0x10", false, 0},      {"1e999", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(ParseReal(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ParseWhole, DigitsOnly) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"", true, 0},     {"12", true, 12}, {" -3", true, -3}, {"12.0", false, 0},
                 {"1e2", false, 0}, {"x", false, 0},  {"+", false, 0},   {"99999999999", false, 0}};
    for (const auto& c : cases) {
        std::int32_t v = -1;
        EXPECT_EQ(ParseWhole(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const double cases[][2] = {{0.5, 0},   {1.5, 2},   {2.5, 2},     {62.5, 62}, {-2.5, -2},
                               {-3.5, -4}, {22.5, 22}, {124.5, 124}, {2.49, 2},  {2.51, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(FormatFixed, WidthDecimalsAndNoNegativeZero) {
    EXPECT_EQ(FormatFixed(165, 1), "165.0");
    EXPECT_EQ(FormatFixed(-800, 1, 13), "       -800.0");
    EXPECT_EQ(FormatFixed(1.65, 2), "1.65");
    EXPECT_EQ(FormatFixed(-0.04, 1), "0.0");
    EXPECT_EQ(FormatFixed(123456.0, 1, 4), "123456.0"); // a longer number widens its field
    EXPECT_EQ(FormatInt(3, 4), "   3");
    EXPECT_EQ(FormatInt(-3, -4), "-3  ");
    EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min(), 2), "-9223372036854775808");
}

// The fixed-point text of every number is printf's, digit for digit: the sheet,
// the JSON and the DXF show the same figures as before.
TEST(PutFixed, WritesWhatPrintfWrites) {
    const auto printed = [](double x, int decimals) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        return std::string(buf);
    };
    const auto put = [](double x, int decimals) {
        char buf[64];
        char* end = PutFixed(buf, x, decimals);
        return end ? std::string(buf, end) : std::string("(printf)");
    };
    const double cases[] = {
        0.0,       -0.0,      0.5,
        1.5,       2.5,       0.125,
        0.05,      1.65,      99.95, // ties and near-ties
        0x1p-17,   0x1.8p-16, 0.99999999999999999,
        0x1p-1074, 1e-20,     2460263.4259259258,
        1e12,      1e18,      0x1.fffffffffffffp62, // up to the largest below 2^63
    };
    for (const double x : cases)
        for (const double v : {x, -x})
            for (int d = 0; d <= 16; ++d)
                EXPECT_EQ(put(v, d), printed(v, d)) << v << " " << d;
    for (const double v : {0x1p63, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(PutFixed(nullptr, v, 1), nullptr) << v;

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> kn(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double values[] = {kn(random), std::ldexp(static_cast<double>(i), -(i % 64)),
                                 std::bit_cast<double>(random())};
        for (const double v : values) {
            if (std::isfinite(v) && std::fabs(v) < 0x1p63) {
                const int d = i % 17;
                ASSERT_EQ(put(v, d), printed(v, d)) << v << " " << d;
            }
        }
    }
}

} // namespace
