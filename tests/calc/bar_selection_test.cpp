// Bar selection: the worked examples with the form's options and the edge cases.
#include "calc/bar_selection.h"
#include "calc_fixtures.h"

#include <gtest/gtest.h>

#include "model/design_error.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
    EXPECT_EQ(SelectBars(rec, c.As, c.h0, "x"), c.bars) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bars,
    testing::Values(BarCase{"12: 113.1; 14: 153.9", 1000, 0.4, 12, "14@150"},
                    BarCase{"minimum ratio 600", 100, 0.4, 12, "12@150"},
                    BarCase{"minimum ratio 300, spacing capped", 100, 0.2, 12, "12@250"},
                    BarCase{"up to 18", 1500, 0.5, 12, "18@150"},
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
    EXPECT_EQ(SelectBars(rec, As, 0.4, "x"), "12@150");
    // A hair more area and 12 mm bars no longer reach 150 mm: the next size.
    EXPECT_EQ(SelectBars(rec, std::nextafter(As, 1e9), 0.4, "x"), "14@200");
}

// A spacing that rounds down to nothing is no designation: the choice stops and
// says which direction, how much area, and what to change.
struct NoSpacingCase {
    const char* name;
    double As;
    int smax, sPrecision;
    std::vector<std::string> says; // the required area and what to change
};

void PrintTo(const NoSpacingCase& c, std::ostream* os) {
    *os << c.name;
}

class NoSpacing : public testing::TestWithParam<NoSpacingCase> {};

TEST_P(NoSpacing, StopsWithWhatToChange) {
    const NoSpacingCase& c = GetParam();
    TBaseRec rec = Captured(FormTexts{});
    rec.smax = c.smax;
    rec.smin = std::min(rec.smin, c.smax);
    rec.sPrecision = c.sPrecision;
    for (const char* direction : {"x", "y"}) {
        try {
            const std::string bars = SelectBars(rec, c.As, 0.6, direction);
            ADD_FAILURE() << direction << ": gave " << bars;
        } catch (const CalcError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(std::string(direction) + "向钢筋"), std::string::npos) << m;
            for (const std::string& part : c.says)
                EXPECT_NE(m.find(part), std::string::npos) << part << " in " << m;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NoSpacing,
                         testing::Values(
                             // 25 mm bars would need 40.9 mm: below the 50 mm modulus.
                             NoSpacingCase{"AreaBeyondTheLargestBar",
                                           12000,
                                           250,
                                           50,
                                           {"12000.0mm²/m", "增大基础高度", "减小钢筋最小间距"}},
                             // 12 … 22 below 150, 25 mm at 98.2 mm: below the smallest
                             // spacing, which no designation may go under.
                             NoSpacingCase{"LargestBarBelowTheSmallestSpacing",
                                           5000,
                                           250,
                                           50,
                                           {"5000.0mm²/m", "150mm", "减小钢筋最小间距"}},
                             // The largest spacing itself is below one modulus.
                             NoSpacingCase{"LargestSpacingBelowTheModulus",
                                           100,
                                           40,
                                           50,
                                           {"900.0mm²/m", "钢筋最大间距", "减小钢筋间距模数"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bars, OneModulusIsStillADesignation) {
    TBaseRec rec = Captured(FormTexts{});
    rec.smin = 50; // the spacing stays within [smin, smax]
    // 25 mm bars at 50.0 mm give 490.87·785.398…/50 ≈ 9817 mm²/m.
    EXPECT_EQ(SelectBars(rec, 9800, 0.6, "x"), "25@50");
    rec.smax = 50;
    EXPECT_EQ(SelectBars(rec, 100, 0.4, "x"), "12@50");
}

TEST(Bars, EnlargementFactorScalesTheRequiredArea) {
    TBaseRec rec = Captured(FormTexts{});
    rec.AlfaAs = 1.5;
    EXPECT_EQ(SelectBars(rec, 1000, 0.4, "x"), "18@150"); // as 1500 mm²/m
}

} // namespace
