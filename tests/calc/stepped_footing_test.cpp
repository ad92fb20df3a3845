// Number of steps and the sizing of every upper step.
#include "calc/footing_design.h"
#include "calc/reinforcement.h"
#include "calc/stepped_footing.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CountCase {
    double H0;
    int n;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "H0 = " << c.H0;
}

class StepCountTable : public testing::TestWithParam<CountCase> {};

// HsMax 500, HsMin 300, aas 0.05.
TEST_P(StepCountTable, LargerOfBothCountsAtMostThree) {
    const CountCase& c = GetParam();
    EXPECT_EQ(StepCount(c.H0, c.H0 - 0.05, 500, 300), c.n) << c.H0;
}

INSTANTIATE_TEST_SUITE_P(Table, StepCountTable,
                         testing::Values(CountCase{0.5, 1}, CountCase{0.6, 2}, CountCase{0.9, 2},
                                         CountCase{1.0, 3}, CountCase{2.0, 3}));

TEST(StepCountTable, SmallestHeightCountIsTakenInTheWrittenOrder) {
    // h0 / (HsMin·0.001) exactly as written: (0.95 - 0.05)/0.3 lands on 3.0, while
    // h0·1000/HsMin would give 2.999…; (0.35 - 0.05)/0.1 stays just below 3.
    EXPECT_EQ(StepCount(0.95, 0.95 - 0.05, 500, 300), 3);
    EXPECT_EQ(StepCount(0.35, 0.35 - 0.05, 100000, 100), 2);
}

TEST(StepCountTable, StepLimitsThatNeedNoDivisionLeaveOneStep) {
    EXPECT_EQ(StepCount(0.5, 0.45, 1e7, 1e7), 1);
}

struct StepRun {
    TBaseRec rec;
    std::vector<StepWidths> trace;
};

StepRun runStepExample(void (*adjust)(TBaseRec&) = nullptr) {
    StepRun run{StepExampleRecord(), {}};
    if (adjust != nullptr)
        adjust(run.rec);
    const ReinforcementResult r = ReinforcementStage(run.rec, kGbj7_89Code);
    SteppedFootingStage(run.rec, kGbj7_89Code, r.pjc, r.h0, &run.trace);
    return run;
}

TEST(SteppedFooting, WorkedExampleOfThreeSteps) {
    const StepRun run = runStepExample();
    const TBaseRec& rec = run.rec;
    EXPECT_EQ(rec.BaseStep, 3); // the computed count replaces the form's
    EXPECT_DOUBLE_EQ(rec.H[1], 0.70);
    EXPECT_DOUBLE_EQ(rec.H[2], 0.35);
    ASSERT_EQ(run.trace.size(), 2u);
    EXPECT_EQ(run.trace[0].k, 2); // the topmost step is sized first
    EXPECT_NEAR(run.trace[0].punchX, 0.288, 5e-4);
    EXPECT_NEAR(run.trace[0].bendX, 0.935, 5e-4);
    EXPECT_EQ(run.trace[1].k, 1);
    EXPECT_NEAR(run.trace[1].punchX, 1.250, 5e-4);
    EXPECT_NEAR(run.trace[1].bendX, 1.666, 5e-4);
    EXPECT_DOUBLE_EQ(rec.Bx[2], 1.0);
    EXPECT_DOUBLE_EQ(rec.By[2], 1.0);
    EXPECT_DOUBLE_EQ(rec.Bx[1], 1.7);
    EXPECT_DOUBLE_EQ(rec.By[1], 1.7);
    EXPECT_EQ(rec.Bx[3], 0.4); // the column above the top step
    EXPECT_EQ(rec.By[3], 0.4);
    EXPECT_EQ(rec.Bx[0], 3.0);
    EXPECT_EQ(rec.H[0], 1.0);
}

TEST(SteppedFooting, OneStepStoresOnlyTheColumn) {
    const StepRun run = runStepExample([](TBaseRec& r) {
        r.H[0] = 0.5;
        r.Bx[2] = r.H[1] = 9.9; // entries beyond the count keep their values
        r.Hc = 0.3;
    });
    EXPECT_EQ(run.rec.BaseStep, 1);
    EXPECT_TRUE(run.trace.empty());
    EXPECT_EQ(run.rec.Bx[1], 0.4);
    EXPECT_EQ(run.rec.By[1], 0.3);
    EXPECT_EQ(run.rec.Bx[2], 9.9);
    EXPECT_EQ(run.rec.H[1], 9.9);
}

// Every step of positive height and no wider than the one below, the column on
// top: the depth at the face of step k is H[n − k], H[0] that of the column's face.
void expectBuildableSteps(const TBaseRec& rec) {
    const int n = rec.BaseStep;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 3);
    double below = 0;
    for (int i = 0; i < n; ++i) {
        const double top = rec.H[static_cast<std::size_t>(n - 1 - i)];
        EXPECT_GT(top - below, 1e-9) << "height of step " << i;
        below = top;
    }
    for (int k = 1; k <= n; ++k) {
        EXPECT_LE(rec.Bx[k], rec.Bx[k - 1] + 1e-9) << "Bx of step " << k;
        EXPECT_LE(rec.By[k], rec.By[k - 1] + 1e-9) << "By of step " << k;
    }
    EXPECT_EQ(rec.Bx[n], rec.Bc);
    EXPECT_EQ(rec.By[n], rec.Hc);
}

// Hmin and the height modulus that left a step of negative or no height, or a
// step wider than the one below: fewer steps instead. `n` 0: whatever count
// gives a buildable footing.
TEST(SteppedFooting, HminAndHeightModulusGiveBuildableSteps) {
    const struct {
        const char* what;
        double Hmin;      // m
        double HSnap;     // m
        int n;            // steps expected
        double lastDepth; // H[n − 1], m; 0: not checked
    } cases[] = {
        {"worked example", 0.3, 0.05, 3, 0.35},
        {"Hmin above the first depth", 0.5, 0.05, 0, 0},
        {"Hmin above the second depth", 0.8, 0.05, 2, 0.80},
        {"Hmin the whole height", 1.0, 0.05, 1, 0},
        {"Hmin above the height", 1.2, 0.05, 1, 0},
        {"modulus 0.5 m: two thirds snap to the whole height", 0.3, 0.5, 2, 0.5},
        {"modulus 0.4 m", 0.3, 0.4, 3, 0.4},
        {"modulus as large as the height", 0.3, 1.0, 1, 0},
        {"modulus above the height", 0.3, 2.0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBaseRec rec = StepExampleRecord();
        rec.Hmin = c.Hmin;
        rec.BaseHSnap = c.HSnap;
        const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
        SteppedFootingStage(rec, kGbj7_89Code, r.pjc, r.h0);
        expectBuildableSteps(rec);
        if (c.n > 0) {
            EXPECT_EQ(rec.BaseStep, c.n);
        }
        if (c.lastDepth > 0) {
            EXPECT_DOUBLE_EQ(rec.H[static_cast<std::size_t>(rec.BaseStep - 1)], c.lastDepth);
        }
    }
}

// The whole design from the form, as the window and the batch tool run it.
TEST(SteppedFooting, DesignsFromTheFormHaveBuildableSteps) {
    const struct {
        const char* Hmin;  // mm, as typed
        const char* HSnap; // mm, as typed
        const char* hsMax;
        const char* hsMin;
    } cases[] = {
        {"1000", "50", "500", "300"}, {"800", "50", "500", "300"},  {"600", "50", "500", "300"},
        {"300", "500", "500", "300"}, {"300", "300", "500", "300"}, {"300", "50", "200", "100"},
        {"1500", "50", "200", "100"}, {"450", "150", "300", "100"}, {"950", "50", "350", "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Hmin) + " " + c.HSnap + " " + c.hsMax + " " + c.hsMin);
        FormTexts form;
        form.HminEdit = c.Hmin;
        form.BaseHSnapBox = c.HSnap;
        form.HsMaxBox = c.hsMax;
        form.HsMinBox = c.hsMin;
        TBaseRec rec = Captured(form);
        DesignFooting(rec, true);
        expectBuildableSteps(rec);
    }
}

TEST(SteppedFooting, StableRootCoversTheLinearCase) {
    EXPECT_DOUBLE_EQ(PunchingRoot(0, 4, 2, 1), 0.5);
    // q2 tiny: the smaller root stays near q0/q1 with all its digits.
    EXPECT_NEAR(PunchingRoot(1e-17, 4, 2, 1), 0.5, 1e-15);
    // The ordinary case: x² - 3x + 2 = 0, smaller root 1.
    EXPECT_DOUBLE_EQ(PunchingRoot(1, 3, 2, 1), 1.0);
}

// Corner-line slopes at and within rounding of 0.5 (q2 = 0 or noise): every step
// must stay inside the base. (1.9 - Hc)/(3.5 - 0.5) is 0.5 for Hc = 0.4.
class SlopeNearOneHalf : public testing::TestWithParam<double> {};

TEST_P(SlopeNearOneHalf, StepsStayInsideTheBase) {
    const double Hc = GetParam();
    TBaseRec rec = StepExampleRecord();
    rec.Bx[0] = 3.5;
    rec.By[0] = 1.9;
    rec.A = 3.5 * 1.9;
    rec.Bc = 0.5;
    rec.Hc = Hc;
    const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
    std::vector<StepWidths> trace;
    SteppedFootingStage(rec, kGbj7_89Code, r.pjc, r.h0, &trace);
    ASSERT_GE(rec.BaseStep, 2);
    for (const StepWidths& w : trace) {
        EXPECT_GT(w.punchX, 0);
        EXPECT_LE(w.punchX, 3.5);
    }
    for (int k = 1; k < rec.BaseStep; ++k) {
        EXPECT_LE(rec.Bx[k], 3.5) << "step " << k;
        EXPECT_LE(rec.By[k], 1.9) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeNearOneHalf,
                         testing::Values(0.4, 0.4 + 1e-15, 0.4 - 1e-15, 0.4 + 4e-16, 0.40000001,
                                         0.39999999));

// A combination whose net pressure at a step face is negative cannot size the
// step: the message names that load set, whichever of several it is.
TEST(SteppedFooting, BendingWidthFaultNamesItsLoadSet) {
    const struct {
        double F[3];
        const char* message;
    } cases[] = {
        {{1500, 1400, -300}, "无法计算第3组荷载的第2阶受弯尺寸"},
        {{-300, 1500, -200}, "无法计算第1组荷载的第2阶受弯尺寸"},
        {{1500, -1, 1400}, "无法计算第2组荷载的第2阶受弯尺寸"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TBaseRec rec = StepExampleRecord();
        const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
        rec.Loads.assign(3, rec.Loads[0]);
        for (std::size_t j = 0; j < 3; ++j)
            rec.Loads[j].F = c.F[j];
        try {
            SteppedFootingStage(rec, kGbj7_89Code, r.pjc, r.h0);
            FAIL();
        } catch (const CalcError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.message) +
                                                 "：对负数开平方。可能的原因：钢筋面积或基底净反"
                                                 "力为负。计算已中止。");
        }
    }
}

TEST(SteppedFooting, BendingSearchIsBounded) {
    TBaseRec rec = StepExampleRecord();
    const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
    try {
        SteppedFootingStage(rec, kGbj7_89Code, r.pjc, r.h0, nullptr, 1);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_STREQ(e.what(), "确定第2阶x向尺寸（受弯）时迭代1次仍未收敛，计算已中止。"
                               "可能的原因：荷载或钢筋面积取值异常。");
    }
    // Stopped there: the count and the first section depth are set, the step
    // has its punching width unrounded and the column entry is not yet written.
    EXPECT_EQ(rec.BaseStep, 3);
    EXPECT_DOUBLE_EQ(rec.H[1], 0.70);
    EXPECT_NEAR(rec.Bx[2], 0.288, 5e-4);
    EXPECT_EQ(rec.Bx[3], 0);
}

} // namespace
