// Design bearing capacity, first plan estimate, plan rounding and SnapUp.
#include "calc/bearing_capacity.h"
#include "calc_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CapacityCase {
    const char* name;
    double fk, netab, gamma, netad, gamma0, d, bw;
    double f;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

class Capacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, DesignValue) {
    const CapacityCase& c = GetParam();
    TBaseRec rec;
    rec.fk = c.fk;
    rec.netab = c.netab;
    rec.gamma = c.gamma;
    rec.netad = c.netad;
    rec.gamma0 = c.gamma0;
    rec.d = c.d;
    DesignBearingCapacity(rec, kGbj7_89Code, c.bw);
    EXPECT_NEAR(rec.f, c.f, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Capacity,
    testing::Values(
        // 150 + 1.0·18·0.5 = 159, raised to 1.1·150.
        CapacityCase{"form defaults", 150, 0, 18, 1.0, 18, 1.0, 0, 165},
        CapacityCase{"d = 0.5 adds no depth term", 150, 0.3, 18, 1.6, 18, 0.5, 0, 165},
        CapacityCase{"bw = 3 adds no width term", 200, 0.3, 18, 1.6, 18, 0.5, 3, 220},
        CapacityCase{"width and depth terms add", 200, 0.3, 18, 1.6, 18, 1.5, 4, 234.2},
        CapacityCase{"depth term above 1.1 fk", 150, 0, 18, 4.4, 18, 2.0, 0, 268.8},
        CapacityCase{"bw of 6 m: width term over 3 m", 150, 0.3, 18, 0, 18, 0.5, 6, 166.2}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Capacity, EachCallStartsFromFk) {
    TBaseRec rec = Captured(FormTexts{});
    rec.fk = 300;
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    EXPECT_DOUBLE_EQ(rec.f, 330);
    rec.fk = 100; // lowered: nothing of the earlier 330 remains
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    EXPECT_DOUBLE_EQ(rec.f, 110);
}

TEST(FirstPlan, LargestAxialForceAloneSetsTheArea) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Loads = {{800}, {2000}, {1500}};
    rec.Loads[0].Mx = 5000; // moments do not enter the estimate
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    const double bw = FirstPlanEstimate(rec);
    const double A = 2000 / (165 - 20.0);
    EXPECT_NEAR(rec.A, A, 1e-9);
    EXPECT_NEAR(rec.Bx[0], std::sqrt(A), 1e-12);
    EXPECT_EQ(rec.Bx[0], rec.By[0]);
    EXPECT_EQ(bw, rec.Bx[0]);
}

TEST(FirstPlan, ShorterSideIsByWhenTheRatioIsAboveOne) {
    TBaseRec rec = Captured(FormTexts{});
    rec.BxdivBy = 1.5;
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    const double bw = FirstPlanEstimate(rec);
    EXPECT_LT(rec.By[0], rec.Bx[0]);
    EXPECT_EQ(bw, rec.By[0]);
    EXPECT_NEAR(rec.Bx[0] / rec.By[0], 1.5, 1e-12);
}

TEST(FirstPlan, WidthOfTheWidthTermIsCappedAtSixMetres) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Loads[0].F = 10000; // about 8.3 m square
    rec.netab = 0.3;
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    const double bw = FirstPlanEstimate(rec);
    EXPECT_GT(rec.By[0], 6);
    EXPECT_EQ(bw, 6);
    DesignBearingCapacity(rec, kGbj7_89Code, bw);
    EXPECT_NEAR(rec.f, 150 + 0.3 * 18 * 3 + 1.0 * 18 * 0.5, 1e-9);
}

TEST(RoundPlan, ColumnClearanceBeforeEnlargementAndModulus) {
    TBaseRec rec = Captured(FormTexts{}); // Bc = Hc = 0.4, alfab 1, modulus 0.1
    rec.Bx[0] = 0.5;
    rec.By[0] = 2.61;
    RoundPlan(rec);
    EXPECT_DOUBLE_EQ(rec.Bx[0], 0.7);
    EXPECT_DOUBLE_EQ(rec.By[0], 2.7);
    EXPECT_DOUBLE_EQ(rec.A, rec.Bx[0] * rec.By[0]);
    EXPECT_DOUBLE_EQ(rec.G, 20 * 1.0 * rec.A);

    rec.alfab = 1.1; // enlargement after the clearance: 0.7·1.1 = 0.77 → 0.8
    rec.Bx[0] = 0.5;
    RoundPlan(rec);
    EXPECT_DOUBLE_EQ(rec.Bx[0], 0.8);
}

struct SnapCase {
    double x, m, expected;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.x << " to " << c.m;
}

class Snap : public testing::TestWithParam<SnapCase> {};

TEST_P(Snap, RoundsUpToTheModulus) {
    const SnapCase& c = GetParam();
    EXPECT_NEAR(SnapUp(c.x, c.m), c.expected, 1e-12) << c.x << " / " << c.m;
}

INSTANTIATE_TEST_SUITE_P(Table, Snap,
                         testing::Values(SnapCase{2.6, 0.1, 2.6},      // a multiple stays
                                         SnapCase{2.600005, 0.1, 2.6}, // within 1e-4 m: down
                                         SnapCase{2.605, 0.1, 2.7}, SnapCase{2.6257, 0.1, 2.7},
                                         SnapCase{0.845, 0.05, 0.85}, SnapCase{0.0, 0.05, 0.0}));

TEST(Snap, EqualMultiplesGiveTheSameBits) {
    EXPECT_EQ(SnapUp(2.55, 0.1), SnapUp(2.6, 0.1));
    EXPECT_EQ(SnapUp(2.55, 0.1), 26 * 0.1);
}

} // namespace
