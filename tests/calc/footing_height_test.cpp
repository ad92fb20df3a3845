// Punching depth, footing height and the sizing loop: the defaults' three passes,
// the enlargement factor applied once per pass and the detection of a cycling height.
#include "calc/base_pressure.h"
#include "calc/bearing_capacity.h"
#include "calc/footing_height.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Pass {
    double begin, Bx, By, end;
};

// The loop as first written: no repeat detection and no division by alfab; stops
// when a pass ends with the height it began with, or after maxPasses.
std::vector<Pass> plainLoop(TBaseRec& rec, int maxPasses) {
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    DesignBearingCapacity(rec, kGbj7_89Code, FirstPlanEstimate(rec));
    rec.H[0] = rec.Hmin;
    std::vector<Pass> passes;
    for (int i = 0; i < maxPasses; ++i) {
        const double Hpass = rec.H[0];
        PlanSweep(rec, Hpass);
        RoundPlan(rec);
        const double pjmax = PressureSweep(rec, kGbj7_89Code, Hpass);
        rec.ft = GetFt(rec);
        FootingHeight(rec, PunchingDepth(rec, kGbj7_89Code, rec.H[0], pjmax));
        passes.push_back({Hpass, rec.Bx[0], rec.By[0], rec.H[0]});
        if (rec.H[0] == Hpass)
            break;
    }
    return passes;
}

TEST(SizingLoop, FormDefaultsSettleAfterThreePasses) {
    const FormTexts form;
    TBaseRec rec = Captured(form);
    EXPECT_EQ(rec.ConcreteGrade, 20);
    EXPECT_EQ(rec.SteelType, 2);
    const int passes = SizeFooting(rec, kGbj7_89Code);
    EXPECT_EQ(passes, 3);
    EXPECT_DOUBLE_EQ(rec.f, 165);
    EXPECT_DOUBLE_EQ(rec.Bx[0], 3.8);
    EXPECT_DOUBLE_EQ(rec.By[0], 3.8);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.9);
    EXPECT_NEAR(rec.p, 158.5, 0.05);
    EXPECT_NEAR(rec.pmax, 185.9, 0.05);
    EXPECT_NEAR(rec.pmin, 131.1, 0.05);
    EXPECT_DOUBLE_EQ(rec.ft, 1.1);
    EXPECT_DOUBLE_EQ(rec.A, rec.Bx[0] * rec.By[0]);
    EXPECT_DOUBLE_EQ(rec.G, 20 * rec.A);

    TBaseRec plain = Captured(form);
    const std::vector<Pass> heights = plainLoop(plain, 10);
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_DOUBLE_EQ(heights[0].end, 0.85);
    EXPECT_DOUBLE_EQ(heights[1].end, 0.90);
    EXPECT_DOUBLE_EQ(heights[2].end, 0.90);
}

TEST(SizingLoop, FirstPassOfTheFormDefaults) {
    const FormTexts form;
    TBaseRec rec = Captured(form);
    DesignBearingCapacity(rec, kGbj7_89Code, 0);
    DesignBearingCapacity(rec, kGbj7_89Code, FirstPlanEstimate(rec));
    PlanSweep(rec, 0.3);
    RoundPlan(rec);
    const double pjmax = PressureSweep(rec, kGbj7_89Code, 0.3);
    rec.ft = 1.1;
    EXPECT_DOUBLE_EQ(rec.Bx[0], 3.8);
    EXPECT_NEAR(pjmax, 162.2, 0.05);
    EXPECT_NEAR(pjmax / (600 * 1.1), 0.2458, 5e-5);
    const double h0 = PunchingDepth(rec, kGbj7_89Code, 0.3,
                                    pjmax); // Alx = 3.4·4.2/4 = 3.57 m², no clipping
    EXPECT_NEAR(h0, 0.663, 5e-4);
    FootingHeight(rec, h0); // 1.2·0.663 = 0.795 > 0.68; + 0.05 → 0.85
    EXPECT_DOUBLE_EQ(rec.H[0], 0.85);
}

struct PunchCase {
    const char* name;
    double Bx, By, Bc, Hc, h0;
};

void PrintTo(const PunchCase& c, std::ostream* os) {
    *os << c.name;
}

class Punching : public testing::TestWithParam<PunchCase> {};

// pjmax = 660 kPa, ft = 1.1: rp = 1, so h0² + c h0 = Al/2.
TEST_P(Punching, CornerTrianglesOutsideTheBaseAreTakenOff) {
    const PunchCase& c = GetParam();
    TBaseRec rec;
    rec.Bx[0] = c.Bx;
    rec.By[0] = c.By;
    rec.Bc = c.Bc;
    rec.Hc = c.Hc;
    rec.ft = 1.1;
    EXPECT_NEAR(PunchingDepth(rec, kGbj7_89Code, rec.H[0], 660), c.h0, 5e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Punching,
                         testing::Values(
                             // Alx = 3.1·3.9/4 - 0.5²/4 = 2.96: (√(0.16 + 5.92) - 0.4)/2
                             PunchCase{"wide in x, x side clipped", 3.6, 3.0, 0.5, 0.4, 1.03288},
                             // the same turned by 90 degrees: Aly clipped
                             PunchCase{"wide in y, y side clipped", 3.0, 3.6, 0.4, 0.5, 1.03288},
                             // square: no clipping, Alx = Aly = 2.6·3.4/4 = 2.21
                             PunchCase{"square, nothing clipped", 3.0, 3.0, 0.4, 0.4, 0.87005}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(FootingHeight, OverhangRulesAndMinimumHeight) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Bx[0] = 4.4; // 0.2·(4.4 - 0.4) = 0.8 governs a small punching depth
    rec.By[0] = 3.0;
    FootingHeight(rec, 0.5);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.85);
    rec.Bx[0] = 3.0;
    rec.By[0] = 4.9; // the y rule: 0.9 + 0.05
    FootingHeight(rec, 0.5);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.95);
    rec.Bx[0] = rec.By[0] = 1.0;
    FootingHeight(rec, 0.1); // 0.12 + 0.05 → 0.2, below Hmin 0.3
    EXPECT_DOUBLE_EQ(rec.H[0], 0.3);
}

TEST(SizingLoop, APassEndingAtTheMinimumHeightEndsTheLoop) {
    FormTexts form;
    form.LoadGrid[0] = {"200", "5", "5", "1", "1"};
    TBaseRec rec = Captured(form);
    EXPECT_EQ(SizeFooting(rec, kGbj7_89Code), 1);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.3);
}

TEST(SizingLoop, WithoutShearsAtMostTwoPasses) {
    FormTexts form;
    form.LoadGrid[0] = {"2000", "300", "-200", "0", "0"};
    TBaseRec rec = Captured(form);
    EXPECT_LE(SizeFooting(rec, kGbj7_89Code), 2);
}

// Decided: a pass that begins as an earlier one began restarts with the largest
// height from there on and ends the loop when punching is met with it.
TEST(SizingLoop, CyclingHeightIsDetectedAndEnds) {
    const FormTexts form = CyclingForm();
    {
        TBaseRec plain = Captured(form);
        const std::vector<Pass> passes = plainLoop(plain, 12);
        ASSERT_EQ(passes.size(), 12u) << "the plain loop should never settle here";
        EXPECT_DOUBLE_EQ(passes[0].begin, 0.30);
        for (std::size_t i = 1; i < passes.size(); ++i)
            EXPECT_DOUBLE_EQ(passes[i].begin, i % 2 == 1 ? 1.30 : 1.25) << "pass " << i + 1;
        EXPECT_EQ(passes[3].Bx, passes[1].Bx);
        EXPECT_EQ(passes[3].By, passes[1].By);
    }
    TBaseRec rec = Captured(form);
    EXPECT_EQ(SizeFooting(rec, kGbj7_89Code), 4);
    EXPECT_DOUBLE_EQ(rec.H[0], 1.30);
    EXPECT_DOUBLE_EQ(rec.Bx[0], 4.08);
    EXPECT_DOUBLE_EQ(rec.By[0], 3.14);
    // The record's pressures belong to the height the loop ends with.
    TBaseRec check = rec;
    PressureSweep(check, kGbj7_89Code, 1.30);
    EXPECT_EQ(check.pmax, rec.pmax);
    EXPECT_EQ(check.p, rec.p);
}

// Decided: with alfab above 1 every later pass starts from the previous plan
// divided by alfab, so the enlargement is applied once and the loop settles.
TEST(SizingLoop, EnlargementFactorIsAppliedOncePerPass) {
    FormTexts form;
    form.alfabEdit = "1.2";
    {
        TBaseRec plain = Captured(form);
        const std::vector<Pass> passes = plainLoop(plain, 5);
        ASSERT_EQ(passes.size(), 5u);
        for (std::size_t i = 1; i < passes.size(); ++i)
            EXPECT_GT(passes[i].Bx, passes[i - 1].Bx) << "the plan grows in every pass";
    }
    TBaseRec rec = Captured(form);
    const int passes = SizeFooting(rec, kGbj7_89Code);
    EXPECT_LE(passes, 4);
    // The pressures ask for no more than 3.75 m (3.8 m once rounded with alfab = 1);
    // enlarged once by 1.2 that is 4.5 m, and it stays there.
    EXPECT_DOUBLE_EQ(rec.Bx[0], 4.5);
    EXPECT_DOUBLE_EQ(rec.By[0], 4.5);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.9);
    TBaseRec one = Captured(FormTexts{});
    const int passesOne = SizeFooting(one, kGbj7_89Code);
    EXPECT_EQ(passesOne, 3); // alfab = 1: the loop as without the division
}

TEST(SizingLoop, PassesAreBounded) {
    const FormTexts form;
    TBaseRec rec = Captured(form);
    try {
        SizeFooting(rec, kGbj7_89Code, 2);
        FAIL() << "expected the bound of passes";
    } catch (const CalcError& e) {
        EXPECT_STREQ(e.what(), "基础尺寸经2轮迭代仍未稳定，计算已中止。可能的原因：基础长宽放大"
                               "系数或高度放大系数取值异常，或荷载数值异常。");
    }
    EXPECT_DOUBLE_EQ(rec.H[0], 0.9); // what the second pass left
}

} // namespace

// A moment large enough to lift part of the base: the sized plan carries the load set
// with the closed-form pressure of a uniaxially loaded rigid base without tension,
// 2N/(3·By·(Bx/2 − ex)), within 1.2 f.
TEST(SizingLoop, LiftedBaseIsSizedByItsExactEdgePressure) {
    FormTexts form;
    form.LoadGrid[0] = {"600", "0", "900", "0", "0"};
    TBaseRec rec = Captured(form);
    SizeFooting(rec, kGbj7_89Code);
    const double N = rec.Loads[0].F + rec.G;
    const double ex = 900 / N;
    ASSERT_GT(6 * ex, rec.Bx[0]) << "the load set should lie outside the kern";
    const double closedForm = 2 * N / (3 * rec.By[0] * (rec.Bx[0] / 2 - ex));
    EXPECT_NEAR(rec.pmax, closedForm, 1e-12 * closedForm);
    EXPECT_LE(rec.pmax, 1.2 * rec.f);
    EXPECT_EQ(rec.pmin, 0);
    EXPECT_DOUBLE_EQ(rec.Bx[0], 3.7);
    EXPECT_DOUBLE_EQ(rec.By[0], 3.7);
}
