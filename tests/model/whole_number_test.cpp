// Conversions of doubles to integers: what does not fit is refused, never cast.
#include "model/whole_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ToWhole, WithinTheLimitOrNothing) {
    const struct {
        double x, limit;
        std::optional<long long> expected;
    } cases[] = {
        {3800, 1e15, 3800},
        {-3800, 1e15, -3800},
        {1e15, 1e15, 1000000000000000LL},
        {-1e15, 1e15, -1000000000000000LL},
        {1.0000000000000002e15, 1e15, std::nullopt},
        {9.3e18, 1e15, std::nullopt}, // beyond long long: the cast would be undefined
        {-9.3e18, 1e15, std::nullopt},
        {kInf, 1e15, std::nullopt},
        {-kInf, 1e15, std::nullopt},
        {kNaN, 1e15, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToWhole(c.x, c.limit), c.expected) << c.x;
}

TEST(ToInt, TheRangeOfInt) {
    EXPECT_EQ(ToInt(2147483647.0), 2147483647);
    EXPECT_EQ(ToInt(-2147483647.0), -2147483647);
    EXPECT_EQ(ToInt(2147483648.0), std::nullopt);
    EXPECT_EQ(ToInt(-1e10), std::nullopt);
    EXPECT_EQ(ToInt(kNaN), std::nullopt);
}

TEST(RoundedShownWhole, HalfToEvenWithinTheShownLimit) {
    EXPECT_EQ(RoundedShownWhole(62.5), 62);
    EXPECT_EQ(RoundedShownWhole(-3.5), -4);
    EXPECT_EQ(RoundedShownWhole(1.6e15), std::nullopt);
    EXPECT_EQ(RoundedShownWhole(-9.223372036854775808e18), std::nullopt);
}

// Every output writes lengths with this one conversion: the millimetre nearest the
// metres, a tie to the even one, and nothing for a length no text can hold.
TEST(WholeMillimetres, NearestMillimetreTiesToEven) {
    struct Case {
        double metres;
        std::optional<long long> mm;
    };
    const Case cases[] = {
        {3.8, 3800},
        {0.05, 50},
        {1.0004, 1000},
        {1.0006, 1001},
        {0.0625, 62},
        {0.0635, 64},
        {-0.0625, -62},
        {0.0, 0},
        {1.6e12, std::nullopt},
        {kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeMillimetres(c.metres), c.mm) << c.metres;
}

} // namespace
