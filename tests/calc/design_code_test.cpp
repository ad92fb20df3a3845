// The two code editions: the rules of GB 50007-2011 against their check values,
// each beside GBJ 7-89 on the same input where the two differ.
#include "calc/bar_selection.h"
#include "calc/base_pressure.h"
#include "calc/bearing_capacity.h"
#include "calc/design_code.h"
#include "calc/footing_design.h"
#include "calc/reinforcement.h"
#include "calc/step_table.h"
#include "calc/stepped_footing.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const DesignCode& kOld = kGbj7_89Code;
const DesignCode& kNew = kGb50007_2011Code;

struct CapacityCase {
    const char* name;
    const DesignCode* code;
    double fk, netab, netad, d, bw;
    double f;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

class CodeCapacity : public testing::TestWithParam<CapacityCase> {};

// γ = γ0 = 18 throughout.
TEST_P(CodeCapacity, RaisedToOnePointOneFkOnlyUnderGbj7_89) {
    const CapacityCase& c = GetParam();
    TBaseRec rec;
    rec.fk = c.fk;
    rec.netab = c.netab;
    rec.netad = c.netad;
    rec.gamma = rec.gamma0 = 18;
    rec.d = c.d;
    DesignBearingCapacity(rec, *c.code, c.bw);
    EXPECT_NEAR(rec.f, c.f, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeCapacity,
    testing::Values(
        // 220 + 1.6·18·0.5; the base under 3 m adds no width term.
        CapacityCase{"fa of the check", &kNew, 220, 0.3, 1.6, 1.0, 2.5, 234.4},
        CapacityCase{"the same raised to 1.1 fk", &kOld, 220, 0.3, 1.6, 1.0, 2.5, 242},
        CapacityCase{"width term above 3 m", &kNew, 220, 0.3, 1.6, 1.0, 4, 239.8},
        CapacityCase{"form defaults", &kNew, 150, 0, 1.0, 1.0, 0, 159},
        CapacityCase{"no terms: fak itself", &kNew, 150, 0.3, 1.6, 0.5, 3, 150}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

struct HeightCase {
    double h, beta;
};

TEST(PunchingHeightFactor, OneUpToPointEightNineTenthsFromTwoLinearBetween) {
    const HeightCase cases[] = {{0.5, 1.0},  {0.8, 1.0}, {0.95, 0.9875},
                                {1.4, 0.95}, {2.0, 0.9}, {2.5, 0.9}};
    for (const HeightCase& c : cases)
        EXPECT_NEAR(PunchingHeightFactor(c.h), c.beta, 1e-12) << c.h;
}

TEST(PunchingResistance, SevenTenthsBetaFtOrSixTenthsFt) {
    EXPECT_NEAR(kNew.PunchingResistance(1.1, 0.95), 700 * 0.9875 * 1.1, 1e-9);
    EXPECT_NEAR(kNew.PunchingResistance(1.1, 0.6), 770, 1e-9);
    EXPECT_EQ(kOld.PunchingResistance(1.1, 0.95), 600 * 1.1);
    EXPECT_EQ(kOld.PunchingResistance(1.1, 2.5), 600 * 1.1);
}

TEST(FaceMoment, PressureDifferenceOverTheFullWidthAddsUnderGb50007) {
    // B = 2.5, c = 0.5, L = 2.0, c' = 0.4, pjmax = 254.34, pjI = 212.87.
    EXPECT_NEAR(kNew.FaceMoment(2.5, 0.5, 2.0, 0.4, 254.34, 212.87), 178.22, 5e-3);
    // 2²·4.4·467.21/48
    EXPECT_NEAR(kOld.FaceMoment(2.5, 0.5, 2.0, 0.4, 254.34, 212.87), 171.31, 5e-3);
    // The bending search inverts the moment through FaceLoad: back to the face.
    for (const DesignCode* code : {&kOld, &kNew}) {
        const double M = code->FaceMoment(2.5, 0.5, 2.0, 0.4, 254.34, 212.87);
        const double load = code->FaceLoad(2.0, 2 * 2.0 + 0.4, 254.34, 212.87);
        EXPECT_NEAR(2.5 - std::sqrt(48 * M / load), 0.5, 1e-12) << code->Name();
    }
}

TBaseRec formDefaultsUnder(CodeEdition edition) {
    TBaseRec rec = Captured(FormTexts{}); // C20, the second reinforcement type
    rec.Code = edition;
    return rec;
}

TEST(Gb50007Design, FormDefaults) {
    TBaseRec rec = formDefaultsUnder(CodeEdition::Gb50007_2011);
    ASSERT_EQ(rec.LoadFactor, 1.35);
    const FootingDesign out = DesignFooting(rec, true);
    EXPECT_EQ(out.passes, 2);
    EXPECT_NEAR(rec.f, 159.0, 1e-9);
    EXPECT_DOUBLE_EQ(rec.Bx[0], 3.8);
    EXPECT_DOUBLE_EQ(rec.By[0], 3.8);
    EXPECT_NEAR(rec.A, 14.44, 1e-9);
    EXPECT_NEAR(rec.p, 158.50, 5e-3);
    EXPECT_NEAR(rec.pmax, 186.19, 5e-3);
    EXPECT_NEAR(rec.pmin, 130.82, 5e-3);
    EXPECT_DOUBLE_EQ(rec.ft, 1.10); // GB 50010-2010 C20
    EXPECT_DOUBLE_EQ(rec.fy, 300);  // HRB335
    ASSERT_EQ(rec.BaseStep, 3);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.95);
    EXPECT_DOUBLE_EQ(rec.H[1], 0.65);
    EXPECT_DOUBLE_EQ(rec.H[2], 0.35);
    EXPECT_DOUBLE_EQ(rec.Bx[1], 2.3);
    EXPECT_DOUBLE_EQ(rec.By[1], 2.3);
    EXPECT_DOUBLE_EQ(rec.Bx[2], 1.2);
    EXPECT_DOUBLE_EQ(rec.By[2], 1.2);
    EXPECT_DOUBLE_EQ(rec.Bx[3], 0.4);
    EXPECT_NEAR(rec.Mx, 778.08, 5e-3);
    EXPECT_NEAR(rec.My, 773.12, 5e-3);
    EXPECT_NEAR(rec.Asx, 842.62, 5e-3);
    EXPECT_NEAR(rec.Asy, 837.25, 5e-3);
    EXPECT_EQ(rec.BarsX, "18@150");
    EXPECT_EQ(rec.BarsY, "18@150");
}

TEST(Gb50007Design, StepTableUsesTheSameRules) {
    TBaseRec rec = formDefaultsUnder(CodeEdition::Gb50007_2011);
    const std::vector<StepTableRow> rows = DesignFooting(rec, true).steps;
    ASSERT_EQ(rows.size(), 3u);
    // Every load set within the kern: row 1 is the design's own section.
    EXPECT_DOUBLE_EQ(rows[0].Mx, rec.Mx);
    EXPECT_DOUBLE_EQ(rows[0].My, rec.My);
    EXPECT_DOUBLE_EQ(rows[0].Asx, rec.Asx);
    EXPECT_DOUBLE_EQ(rows[0].Asy, rec.Asy);
    // Punching at the column: 1.35 times the corner pressure against 0.7 βhp(0.95) ft.
    const double ex = (100 + 22 * 0.95) / 2000;
    const double ey = (100 + 34 * 0.95) / 2000;
    const double pjc = 1.35 * (1 + 6 * ex / 3.8 + 6 * ey / 3.8) * 2000 / 14.44;
    const double s = pjc / (700 * 0.9875 * 1.10);
    const double area = 3.4 * 4.2 / 4;
    const double need = (std::sqrt(0.16 + 4 * area * s / (1 + s)) - 0.4) / 2;
    EXPECT_NEAR(rows[0].rx, 0.90 / need, 1e-9);
    EXPECT_NEAR(rows[0].rx, 1.243, 5e-4);
    // Row 2, at the faces of the 1.2 m step with its own height 0.65 m: βhp = 1.
    const double s2 = pjc / (700 * 1.10);
    const double area2 = 2.6 * 5.0 / 4;
    const double need2 = (std::sqrt(1.44 + 4 * area2 * s2 / (1 + s2)) - 1.2) / 2;
    EXPECT_NEAR(rows[1].rx, 0.60 / need2, 1e-9);
}

TEST(Gb50007Design, StepPunchingWithTheHeightFactorOfTheStep) {
    // A 2.0 m footing: the top step is sized at the section H[1] = 1.35 m.
    TBaseRec rec = StepExampleRecord();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.H[0] = 2.0;
    const ReinforcementResult r = ReinforcementStage(rec, kNew);
    EXPECT_NEAR(r.pjc, 1.35 * 1500 / 9, 1e-9);
    std::vector<StepWidths> trace;
    SteppedFootingStage(rec, kNew, r.pjc, r.h0, &trace);
    ASSERT_EQ(rec.BaseStep, 3);
    ASSERT_DOUBLE_EQ(rec.H[1], 1.35);
    ASSERT_EQ(trace[0].k, 2);
    // The width found meets pjc (a - h0)(x + a + h0) = 0.7 βhp ft h0 (x + h0) on the
    // square base, a = (3 - x)/2, with βhp(1.35) = 1 - 0.55/12.
    const double x = trace[0].punchX;
    const double a = (3 - x) / 2;
    const double h0 = (1.35 - 0.05) / 1.2;
    const double load = r.pjc * (a - h0) * (x + a + h0);
    const double resistance = 700 * (1 - 0.55 / 12) * 1.1 * h0 * (x + h0);
    EXPECT_NEAR(load, resistance, 1e-9 * resistance);
}

TEST(LoadFactor, MultipliesEveryNetPressureForStrength) {
    TBaseRec one = StepExampleRecord();
    one.Code = CodeEdition::Gb50007_2011;
    one.Loads[0].My = 300; // ex = 0.2: pjmax and pjI differ
    one.LoadFactor = 1.0;
    TBaseRec factored = one;
    factored.LoadFactor = 1.35;
    const ReinforcementResult r1 = ReinforcementStage(one, kNew);
    const ReinforcementResult r135 = ReinforcementStage(factored, kNew);
    EXPECT_NEAR(factored.My, 1.35 * one.My, 1e-9 * one.My);
    EXPECT_NEAR(factored.Mx, 1.35 * one.Mx, 1e-9 * one.Mx);
    EXPECT_NEAR(r135.pjc, 1.35 * r1.pjc, 1e-9 * r1.pjc);

    one.G = factored.G = 180;
    const double pjOne = PressureSweep(one, kNew, 0);
    const double pjFactored = PressureSweep(factored, kNew, 0);
    EXPECT_EQ(one.pmax, factored.pmax); // the plan checks keep the standard combination
    EXPECT_NEAR(pjFactored, 1.35 * (factored.pmax - 20), 1e-9);
    EXPECT_NEAR(pjOne, one.pmax - 20, 1e-9);
}

TEST(LoadFactor, IgnoredUnderGbj7_89) {
    TBaseRec a = formDefaultsUnder(CodeEdition::Gbj7_89);
    TBaseRec b = a;
    b.LoadFactor = 0;
    DesignFooting(a, true);
    DesignFooting(b, true);
    EXPECT_EQ(a.Mx, b.Mx);
    EXPECT_EQ(a.Asy, b.Asy);
    EXPECT_EQ(a.Bx[1], b.Bx[1]);
}

TEST(LoadFactor, NotAPositiveNumberStopsTheDesign) {
    for (const double factor : {0.0, -1.35, std::nan("")}) {
        TBaseRec rec = formDefaultsUnder(CodeEdition::Gb50007_2011);
        rec.LoadFactor = factor;
        try {
            DesignFooting(rec, true);
            ADD_FAILURE() << factor << ": no error";
        } catch (const CalcError& e) {
            EXPECT_NE(std::string(e.what()).find("荷载分项系数不是正数"), std::string::npos)
                << e.what();
        }
    }
}

struct BarCase {
    const char* name;
    int dmin, smax;
    double rhomin, As, h0;
    const char* gbj;
    const char* gb;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class BarLimits : public testing::TestWithParam<BarCase> {};

// smin 150, spacing modulus 50, AlfaAs 1.
TEST_P(BarLimits, EnteredOptionsOrTheLimitsOfGb50007) {
    const BarCase& c = GetParam();
    TBaseRec rec = Captured(FormTexts{});
    rec.dmin = c.dmin;
    rec.smax = c.smax;
    rec.rhomin = c.rhomin;
    EXPECT_EQ(SelectBars(kOld.BarLimits(rec), c.As, c.h0, "x"), c.gbj) << c.name;
    EXPECT_EQ(SelectBars(kNew.BarLimits(rec), c.As, c.h0, "x"), c.gb) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarLimits,
    testing::Values(
        // 8 mm bars at 167.6 mm; GB 50007: 10 mm at 261.8 mm, capped to 200.
        BarCase{"diameter and spacing", 8, 250, 0.15, 300, 0.2, "8@150", "10@200"},
        // Minimum area 250 mm²/m, or 750 with 0.15 %.
        BarCase{"minimum ratio", 12, 250, 0.05, 100, 0.5, "12@250", "12@150"},
        // Options already within the limits: the same bars.
        BarCase{"within the limits", 12, 200, 0.2, 1500, 0.5, "18@150", "18@150"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(BarLimits, EnteredOptionsStayInTheRecord) {
    TBaseRec rec = StepExampleRecord();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.dmin = 8;
    rec.smax = 300;
    rec.rhomin = 0.05;
    ReinforcementStage(rec, kNew);
    EXPECT_EQ(rec.dmin, 8);
    EXPECT_EQ(rec.smax, 300);
    EXPECT_EQ(rec.rhomin, 0.05);
    EXPECT_EQ(rec.BarsX, "18@150"); // 0.15 %·0.95 m = 1425 mm²/m
}

TEST(DesignCodes, AValueThatNamesNoEditionStops) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Code = static_cast<CodeEdition>(7);
    EXPECT_THROW(DesignFooting(rec, true), DesignError);
    EXPECT_EQ(rec.f, 0); // nothing computed
    EXPECT_EQ(&DesignCodeOf(CodeEdition::Gb50007_2011), &kNew);
}

} // namespace
