// Bar selection: the worked examples with the form's options and the edge cases.
#include "calc/bar_selection.h"
#include "calc_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BarCase {
    const char* name;
    double As, h0;
    int dmin;
    const char* bars;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class Bars : public testing::TestWithParam<BarCase> {};

TEST_P(Bars, Designation) {
    const BarCase& c = GetParam();
    TBaseRec rec = Captured(FormTexts{}); // dmin 12, smin 150, smax 250, modulus 50
    rec.dmin = c.dmin;
    EXPECT_EQ(SelectBars(rec, c.As, c.h0), c.bars) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bars,
    testing::Values(BarCase{"12: 113.1; 14: 153.9", 1000, 0.4, 12, "14@150"},
                    BarCase{"minimum ratio 600", 100, 0.4, 12, "12@150"},
                    BarCase{"minimum ratio 300, spacing capped", 100, 0.2, 12, "12@250"},
                    BarCase{"up to 18", 1500, 0.5, 12, "18@150"},
                    BarCase{"12 … 22 below 150, then 25", 5000, 0.6, 12, "25@50"},
                    BarCase{"spacing below the modulus", 12000, 0.6, 12, "25@0"},
                    BarCase{"dmin 28 gives 25", 1000, 0.4, 28, "25@250"},
                    BarCase{"dmin 24 gives 25", 1000, 0.4, 24, "25@250"},
                    BarCase{"odd dmin steps through odd sizes", 1000, 0.4, 13, "15@150"},
                    BarCase{"below the minimum ratio: As does not matter", 50, 0.4, 12, "12@150"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Bars, SpacingExactlyTheSmallestEndsTheSearch) {
    TBaseRec rec = Captured(FormTexts{});
    rec.rhomin = 0;
    // 12 mm bars: 144·785.398…/As = 150 exactly.
    const double X = 12 * (12 * 785.3981633974483);
    const double As = X / 150;
    ASSERT_EQ(X / As, 150.0);
    EXPECT_EQ(SelectBars(rec, As, 0.4), "12@150");
    // A hair more area and 12 mm bars no longer reach 150 mm: the next size.
    EXPECT_EQ(SelectBars(rec, std::nextafter(As, 1e9), 0.4), "14@200");
}

TEST(Bars, EnlargementFactorScalesTheRequiredArea) {
    TBaseRec rec = Captured(FormTexts{});
    rec.AlfaAs = 1.5;
    EXPECT_EQ(SelectBars(rec, 1000, 0.4), "18@150"); // as 1500 mm²/m
}

} // namespace
