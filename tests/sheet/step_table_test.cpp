// The per-step check table: its figures, its fixed-width lines and its faults.
#include "sheet_fixtures.h"

#include "sheet/step_table_text.h"

#include "calc/step_table.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

TEST(StepTable, ThreeStepWorkedExampleAsPrinted) {
    TBaseRec rec = ThreeStepFooting();
    rec.fy = 0; // written again from the reinforcement table
    const auto rows = ComputeStepTable(rec);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(StepTableRowText(rows[0]),
              "   1       3000     3000     1000      300.4      300.4      377.8      377.8"
              "     1.91    1.91");
    EXPECT_EQ(StepTableRowText(rows[1]),
              "   2       1700     1700      700      194.4      194.4      357.4      357.4"
              "     2.11    2.11");
    EXPECT_EQ(StepTableRowText(rows[2]),
              "   3       1000     1000      350       90.4       90.4      359.9      359.9"
              "     1.82    1.82");
    // fy from the reinforcement table.
    EXPECT_DOUBLE_EQ(rec.fy, 310);
}

TEST(StepTable, LeavesTheDesignResultsAlone) {
    TBaseRec rec = ThreeStepFooting();
    rec.Mx = 1;
    rec.My = 2;
    rec.Asx = 3;
    rec.Asy = 4;
    ComputeStepTable(rec);
    EXPECT_EQ(std::make_tuple(rec.Mx, rec.My, rec.Asx, rec.Asy),
              std::make_tuple(1.0, 2.0, 3.0, 4.0));
}

// Punching ratio by the formula, for a given punching area.
double ratio(double h0, double side, double area, double s) {
    return h0 / (0.5 * (std::sqrt(side * side + 4 * area * s / (s + 1)) - side));
}

TEST(StepTable, CornerDeductionOnlyWhereTheBaseProjectsFurtherAcrossTheCorner) {
    const struct {
        double Bx, By, bc, hc;
        double Ax, Ay; // punching areas by hand, deduction included
    } cases[] = {
        // w = 3.6 + 0.4 − 3.0 − 0.5 = 0.5 in x: u = 0.0625; none in y.
        {3.6, 3.0, 0.5, 0.4, 0.25 * 3.1 * 3.9 - 0.0625, 0.25 * 2.6 * 3.6},
        // Equal projections (Bx − bc = By − hc): no deduction either way.
        {3.4, 3.0, 0.8, 0.4, 0.25 * 2.6 * 3.4, 0.25 * 2.6 * 4.2},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.BaseStep = 1;
        rec.Bx = {c.Bx, c.bc};
        rec.By = {c.By, c.hc};
        rec.Bc = c.bc;
        rec.Hc = c.hc;
        rec.H = {0.8};
        rec.A = c.Bx * c.By;
        const auto rows = ComputeStepTable(rec);
        ASSERT_EQ(rows.size(), 1u);
        const double s = (1500 / rec.A) / (600 * 1.1);
        EXPECT_NEAR(rows[0].rx, ratio(0.75, c.hc, c.Ax, s), 1e-12) << c.Bx;
        EXPECT_NEAR(rows[0].ry, ratio(0.75, c.bc, c.Ay, s), 1e-12) << c.Bx;
    }
}

TEST(StepTable, OneStepIsTheBaseAtTheColumnFaces) {
    TBaseRec rec = ThreeStepFooting();
    rec.BaseStep = 1;
    rec.Bx[1] = 0.4;
    rec.By[1] = 0.4;
    const auto rows = ComputeStepTable(rec);
    ASSERT_EQ(rows.size(), 1u);
    // Same section as row 1 of the three-step footing.
    EXPECT_EQ(StepTableRowText(rows[0]),
              "   1       3000     3000     1000      300.4      300.4      377.8      377.8"
              "     1.91    1.91");
}

TEST(StepTable, KernFormulasAndTheLargestOverTheLoadSets) {
    // Two load sets; the second has 6e > B in x and governs My; the first governs
    // nothing. Figures by hand from the kern formulas.
    TBaseRec rec = ThreeStepFooting();
    rec.BaseStep = 1;
    rec.Bx[1] = 0.4;
    rec.By[1] = 0.4;
    rec.Loads = {{1000, 0, 0, 0, 0},
                 {800, 0, 500, 100, 0}}; // ex = |(500 + 100 · 1.0) / 800| = 0.75 > 3.0 / 6
    const auto rows = ComputeStepTable(rec);
    const double pmax = (1 + 6 * 0.75 / 3.0) * 800 / 9; // 222.2
    const double pmin = (1 - 6 * 0.75 / 3.0) * 800 / 9; // −44.4
    const double pI = pmin + (pmax - pmin) * (0.5 * 0.4 / 3.0 + 0.5);
    EXPECT_NEAR(rows[0].My, 2.6 * 2.6 * 6.4 * (pmax + pI) / 48, 1e-9);
    EXPECT_NEAR(rows[0].Mx, 2.6 * 2.6 * 6.4 * (2 * 1000.0 / 9) / 48, 1e-9);
}

TEST(StepTable, ALongerNumberWidensItsField) {
    StepTableRow row{1, 3.0, 3.0, 1.0, 1234567890.0, 1.0, 1.0, 1.0, 0.5, 12345678.25};
    EXPECT_EQ(StepTableRowText(row), "   1       3000     3000     10001234567890.0        1.0"
                                     "        1.0        1.0     0.5012345678.25");
}

TEST(StepTable, HeaderHasItsBlankRuns) {
    const char* labels[] = {"基础阶号",  "Bxi(mm)",     "Byi(mm)",     "Hi(mm)",  "Mxi(kN.m)",
                            "Myi(kN.m)", "Asx(mm^2/m)", "Asy(mm^2/m)", "x向冲切", "y向冲切"};
    const int runs[] = {2, 2, 3, 2, 2, 2, 1, 1, 2};
    std::string header = labels[0];
    for (int i = 0; i < 9; ++i)
        header += std::string(static_cast<std::size_t>(runs[i]), ' ') + labels[i + 1];
    EXPECT_EQ(std::string(kStepTableHeader), header);
}

TEST(StepTable, ArithmeticFaultsStopWithTheirCause) {
    const struct {
        const char* what;
        std::function<void(TBaseRec&)> change;
        const char* message; // part of the message
    } cases[] = {
        {"no axial force", [](TBaseRec& r) { r.Loads[0].F = 0; }, "轴力F为零"},
        {"no base", [](TBaseRec& r) { r.A = 0; }, "基础底面积A为零"},
        {"no width", [](TBaseRec& r) { r.Bx[0] = 0; }, "Bx为零"},
        {"no ft", [](TBaseRec& r) { r.ft = 0; }, "ft为零"},
        {"h0 zero", [](TBaseRec& r) { r.H[2] = 0.05; }, "基础阶号3的有效高度h0为零"},
        {"block as wide as the base",
         [](TBaseRec& r) {
             r.BaseStep = 1;
             r.Bc = 3.0;
             r.Hc = 3.0;
         },
         "冲切所需有效高度为零"},
        // A negative strength typed into the free-entry box: s/(s + 1) < 0.
        {"negative ft", [](TBaseRec& r) { r.ft = -1.1; }, "负数开方"},
        {"no steps", [](TBaseRec& r) { r.BaseStep = 0; }, "基础阶数为0"},
        {"no loads", [](TBaseRec& r) { r.Loads.resize(0); }, "荷载组数为0"},
        {"free-entry fy of 0",
         [](TBaseRec& r) {
             r.SteelType = 7;
             r.fy = 0;
         },
         "fy为零"},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        c.change(rec);
        try {
            ComputeStepTable(rec);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CalcError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(StepTable, RatiosBelowOneArePrintedLikeAnyOther) {
    TBaseRec rec = ThreeStepFooting();
    rec.H = {0.3, 0.2, 0.1}; // far too shallow
    rec.aas = 0.05;
    const auto rows = ComputeStepTable(rec);
    for (const auto& r : rows)
        EXPECT_LT(r.rx, 1);
    EXPECT_EQ(StepTableRowText(rows[0]).substr(0, 4), "   1");
}

} // namespace
