// The checks GB 50007-2011 8.2.7 asks of a column footing: punching where the 45°
// line leaves the base, shear with Appendix U, local compression under a stronger
// column, the construction rules, and an automatic design that meets the checks it
// sizes for.
#include "calc/bar_selection.h"
#include "calc/base_pressure.h"
#include "calc/construction_rules.h"
#include "calc/design_checks.h"
#include "calc/footing_design.h"
#include "calc/lifted_base.h"
#include "calc/local_compression.h"
#include "calc/net_pressure.h"
#include "calc/punching.h"
#include "calc/punching_checks.h"
#include "calc/reinforcement.h"
#include "calc/shear.h"
#include "calc/step_table.h"
#include "calc/stepped_footing.h"
#include "calc_fixtures.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const DesignCode& kNew = kGb50007_2011Code;
const DesignCode& kOld = kGbj7_89Code;

// The published example: a stepped footing checked at its step. Base 2.6 × 2.6 m,
// column 0.4 m, upper step 1.4 × 1.4 m, the lower step 0.3 m high with h0 0.26 m,
// C20, Fk 850 kN axial, load factor 1.35.
TBaseRec workedExample() {
    TBaseRec rec = Captured(FormTexts{});
    rec.Code = CodeEdition::Gb50007_2011;
    rec.LoadFactor = 1.35;
    rec.BaseStep = 2;
    rec.Bx = {2.6, 1.4, 0.4};
    rec.By = {2.6, 1.4, 0.4};
    rec.H = {0.6, 0.3};
    rec.Bc = rec.Hc = 0.4;
    rec.aas = 0.04;
    rec.A = 2.6 * 2.6;
    rec.G = 0;
    rec.ft = 1.10;
    rec.Loads.resize(1);
    rec.Loads[0].F = 850;
    rec.Loads[0].Mx = rec.Loads[0].My = rec.Loads[0].Qx = rec.Loads[0].Qy = 0;
    return rec;
}

TEST(Punching, PublishedExampleAtTheStep) {
    const TBaseRec rec = workedExample();
    const double pj = CornerNetPressure(850, rec.A, 2.6, 0, 2.6, 0, 1.35);
    EXPECT_EQ(FormatFixed(pj, 1), "169.7");
    const double h0 = 0.26;
    const PunchingSection s = PunchingSectionAt(2.6, 1.4, 2.6, 1.4, h0);
    EXPECT_FALSE(s.baseSide); // ab = 1.4 + 2·0.26 = 1.92 < 2.6
    EXPECT_EQ(FormatFixed(s.Al, 3), "0.768");
    EXPECT_EQ(FormatFixed(s.am, 2), "1.66");
    const CheckFigures f =
        PunchingCheck(2.6, 1.4, 2.6, 1.4, h0, pj, kNew.PunchingResistance(1.1, 0.3));
    EXPECT_EQ(FormatFixed(f.demand, 1), "130.4");
    EXPECT_EQ(FormatFixed(f.capacity, 1), "332.3");
    EXPECT_TRUE(f.Met());

    // The same through the record: section 2 (the step face) in both directions.
    const std::vector<CheckFigures> checks = PunchingChecks(rec, kNew, pj);
    const auto step = std::find_if(checks.begin(), checks.end(),
                                   [](const CheckFigures& c) { return c.id == "punching-x-2"; });
    ASSERT_NE(step, checks.end());
    EXPECT_EQ(FormatFixed(step->demand, 1), "130.4");
    EXPECT_EQ(FormatFixed(step->capacity, 1), "332.3");
    EXPECT_EQ(step->unit, std::string("kN"));
    EXPECT_EQ(step->clause, "GB 50007-2011 8.2.8");
    EXPECT_EQ(checks.size(), 4u); // x and y, column face and step face
}

// A face and a base in one direction: B, c along it; L, face across it.
struct FaceCase {
    const char* name;
    double B, c, L, face, h0;
    bool baseSide;
    double Al, am;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PunchingFace : public testing::TestWithParam<FaceCase> {};

TEST_P(PunchingFace, SectionAndTheDepthThatMeetsIt) {
    const FaceCase& c = GetParam();
    const PunchingSection s = PunchingSectionAt(c.B, c.c, c.L, c.face, c.h0);
    EXPECT_EQ(s.baseSide, c.baseSide);
    EXPECT_NEAR(s.Al, c.Al, 1e-12);
    EXPECT_NEAR(s.am, c.am, 1e-12);
    // The depth the sizing finds meets the check exactly, on either rule.
    const double resistance = 770;
    for (const double pj : {150.0, 300.0, 600.0}) {
        const std::optional<double> h =
            PunchingDepthAt(c.B, c.c, c.L, c.face, pj / resistance, true);
        ASSERT_TRUE(h.has_value());
        const CheckFigures f = PunchingCheck(c.B, c.c, c.L, c.face, *h, pj, resistance);
        EXPECT_NEAR(f.demand, f.capacity, 1e-9 * f.capacity) << pj;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PunchingFace,
    testing::Values(
        // 0.4 + 2·0.5 = 1.4 > 1.2: am = (0.4 + 1.2)/2, Al = (1.5 - 0.2 - 0.5)·1.2.
        FaceCase{"cone leaves a narrow base", 3.0, 0.4, 1.2, 0.4, 0.5, true, 0.96, 0.8},
        // Inside: the trapezoid 0.8 deep from 1.4 to 3.0 wide, less 2 corners of 0.2².
        FaceCase{"cone inside, corners clipped", 3.0, 0.4, 2.6, 0.4, 0.5, false,
                 0.8 * (1.4 + 3.0) / 2 - 0.4 * 0.4 / 4, 0.9},
        FaceCase{"cone inside a square base", 3.0, 0.4, 3.0, 0.4, 0.5, false, 0.8 * (1.4 + 3.0) / 2,
                 0.9},
        // The pyramid reaches past the edge: nothing loads the section.
        FaceCase{"cone past the edge", 1.2, 0.4, 3.0, 0.4, 0.5, false, 0, 0.9}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Punching, OldDepthOverstatesTheResistanceWhereTheConeLeavesTheBase) {
    const double s = 400.0 / 770;
    const double old = *PunchingDepthAt(3.0, 0.4, 1.2, 0.4, s, false);
    const double now = *PunchingDepthAt(3.0, 0.4, 1.2, 0.4, s, true);
    EXPECT_GT(now, old);
    EXPECT_FALSE(PunchingCheck(3.0, 0.4, 1.2, 0.4, old, 400, 770).Met());
    // Within the base both rules give the same depth, bit for bit.
    EXPECT_EQ(*PunchingDepthAt(3.0, 0.4, 3.0, 0.4, s, false),
              *PunchingDepthAt(3.0, 0.4, 3.0, 0.4, s, true));
}

// Step sizing on a narrow base: where the step's side across x plus 2 h0 exceeds By
// the width from punching in x lies on the base-side rule and just meets it;
// elsewhere (step 1 here, whose trapezoid root would run past By but whose exact
// section is met where the side reaches By) the check holds.
TEST(Punching, StepWidthOnANarrowBaseMeetsTheBaseSideRule) {
    TBaseRec rec = StepExampleRecord(); // 3.0 m base, 1.0 m high, 1500 kN
    rec.Code = CodeEdition::Gb50007_2011;
    rec.By[0] = 1.2;
    rec.A = 3.0 * 1.2;
    rec.G = rec.gammaG * rec.Ht * rec.A;
    rec.Loads[0].F = 600;
    rec.fy = 300;
    const ReinforcementResult r = ReinforcementStage(rec, kNew);
    std::vector<StepWidths> trace;
    SteppedFootingStage(rec, kNew, r.pjc, r.h0, &trace);
    ASSERT_FALSE(trace.empty());
    const int n = rec.BaseStep;
    const double kxy = (1.2 - rec.Hc) / (3.0 - rec.Bc);
    const double cy = 1.2 - kxy * 3.0;
    int onBaseSide = 0;
    for (const StepWidths& w : trace) {
        const double H = rec.H[static_cast<std::size_t>(n - w.k)];
        const double h0s = (H - rec.aas) / rec.alfah;
        const double side = kxy * w.punchX + cy;
        const CheckFigures f =
            PunchingCheck(3.0, w.punchX, 1.2, side, h0s, r.pjc, kNew.PunchingResistance(rec.ft, H));
        if (side + 2 * h0s > 1.2 + 1e-12) {
            ++onBaseSide;
            EXPECT_NEAR(f.demand, f.capacity, 1e-9 * f.capacity) << "step " << w.k;
        } else {
            // Inside the base the sizing takes the trapezoid without the clipped
            // corners: on the safe side of the check.
            EXPECT_LE(f.demand, f.capacity * (1 + 1e-9)) << "step " << w.k;
        }
    }
    EXPECT_GT(onBaseSide, 0);
}

TEST(Shear, HeightFactorBetween800And2000) {
    EXPECT_DOUBLE_EQ(ShearHeightFactor(0.5), 1.0);
    EXPECT_DOUBLE_EQ(ShearHeightFactor(0.8), 1.0);
    EXPECT_NEAR(ShearHeightFactor(1.0), std::pow(0.8, 0.25), 1e-15);
    EXPECT_NEAR(ShearHeightFactor(2.5), std::pow(0.4, 0.25), 1e-15);
    EXPECT_NEAR(ShearResistance(1.1, 1.2, 0.5), 0.7 * 1100 * 1.2 * 0.5, 1e-9);
}

// A narrow two-step footing: 1.2 m wide in y, 3.0 m long in x, column 0.4 m.
TBaseRec narrowFooting() {
    TBaseRec rec = workedExample();
    rec.Bx = {3.0, 1.6, 0.4};
    rec.By = {1.2, 0.8, 0.4};
    rec.H = {0.8, 0.4};
    rec.aas = 0.05;
    rec.A = 3.0 * 1.2;
    rec.G = 20 * 1.5 * rec.A;
    rec.Loads[0].F = 600;
    return rec;
}

TEST(Shear, RequiredWhereThePyramidRunsOutOfTheBase) {
    const TBaseRec rec = narrowFooting();
    EXPECT_TRUE(ShearApplies(rec, true));   // 1.2 <= 0.4 + 2·0.75
    EXPECT_FALSE(ShearApplies(rec, false)); // 3.0 > 0.4 + 1.5
    const std::vector<CheckFigures> checks = ShearChecks(rec, kNew);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].id, "shear-x-1");
    EXPECT_EQ(checks[1].id, "shear-x-2");
    // Centric: Vs = 1.35 F/A over the part beyond the section.
    const double pj = 1.35 * 600 / 3.6;
    EXPECT_NEAR(checks[0].demand, pj * (1.5 - 0.2) * 1.2, 1e-9);
    EXPECT_NEAR(checks[1].demand, pj * (1.5 - 0.8) * 1.2, 1e-9);
    // U.0.1-1 at the column face: (1.2·0.35 + 0.8·0.4)/0.75; the step face: the base.
    EXPECT_NEAR(ShearSectionWidth(rec, true, 1), (1.2 * 0.35 + 0.8 * 0.4) / 0.75, 1e-12);
    EXPECT_NEAR(checks[0].capacity, ShearResistance(1.1, (1.2 * 0.35 + 0.8 * 0.4) / 0.75, 0.75),
                1e-9);
    EXPECT_NEAR(checks[1].capacity, ShearResistance(1.1, 1.2, 0.35), 1e-9);
    // Not asked under GBJ 7-89, nor for a base wide in both directions.
    EXPECT_TRUE(ShearChecks(rec, kOld).empty());
    TBaseRec wide = rec;
    wide.By = {3.0, 1.6, 0.4};
    EXPECT_TRUE(ShearChecks(wide, kNew).empty());
}

TEST(Shear, ThreeStepsWeightTheWidthsByTheirHeights) {
    TBaseRec rec = narrowFooting();
    rec.BaseStep = 3;
    rec.Bx = {3.0, 2.2, 1.4, 0.4};
    rec.By = {1.2, 1.0, 0.7, 0.4};
    rec.H = {1.2, 0.8, 0.4};
    // Layers: the base to 0.4 (h0 0.35), step 1 0.4 high, step 2 0.4 high.
    EXPECT_NEAR(ShearSectionWidth(rec, true, 1), (1.2 * 0.35 + 1.0 * 0.4 + 0.7 * 0.4) / 1.15,
                1e-12);
    EXPECT_NEAR(ShearSectionWidth(rec, true, 2), 1.0, 0); // below step 2: step 1
    EXPECT_NEAR(ShearSectionWidth(rec, true, 3), 1.2, 0); // below step 1: the base
    EXPECT_NEAR(ShearSectionWidth(rec, false, 1), (3.0 * 0.35 + 2.2 * 0.4 + 1.4 * 0.4) / 1.15,
                1e-12);
    const std::vector<CheckFigures> checks = ShearChecks(rec, kNew);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[2].id, "shear-x-3");
    EXPECT_NEAR(checks[1].capacity, ShearResistance(1.1, 1.0, 0.75), 1e-9);
}

TEST(Shear, EccentricLoadIntegratesTheTrapezoid) {
    TBaseRec rec = narrowFooting();
    rec.LoadFactor = 1.0; // the planes themselves
    rec.G = 0;
    rec.Loads[0].My = 150; // ex = 0.25 m, inside the kern
    const double F = 600, A = 3.6, B = 3.0;
    const auto p = [&](double x) { return F / A * (1 + 12 * 0.25 * x / (B * B)); };
    // Beyond the column face x = 0.2 … 1.5, the mean of the trapezoid times its area.
    EXPECT_NEAR(ShearForceBeyond(rec, kNew, true, 0.2), (p(0.2) + p(1.5)) / 2 * 1.3 * 1.2, 1e-9);
}

TEST(Shear, LiftedBaseCarriesNothingBeyondTheContact) {
    // Uniaxial, e' = 1.0 m on a 3.0 m base: a triangle 3 (1.5 - 1.0) = 1.5 m long with
    // the peak 2N/(3 L a); the net pressure less G/A, never below zero.
    TBaseRec rec = narrowFooting();
    rec.LoadFactor = 1.0; // the planes themselves
    rec.Loads[0].F = 400;
    rec.G = 200;
    rec.Loads[0].My = 600;
    const double N = 600, L = 1.2, a = 0.5, g = 200 / 3.6;
    const double peak = 2 * N / (3 * L * a);
    const double length = 3 * a * (peak - g) / peak; // where the pressure falls to G/A
    const double expected = (peak - g) * length / 2 * L;
    EXPECT_NEAR(ShearForceBeyond(rec, kNew, true, 1.5 - length - 0.1), expected, 1e-6 * expected);
    // The exact plane of the lifted base agrees with the triangle.
    const LiftedPressure l = ExactLiftedPressure(N, 1.0, 0, 3.0, L, 0);
    EXPECT_NEAR(l.pmax, peak, 1e-6 * peak);
}

TEST(LocalCompression, OnlyUnderAStrongerColumn) {
    TBaseRec rec = workedExample(); // C20 footing, top step 1.4 m, column 0.4 m
    rec.ColumnGrade = 40;
    const double fcColumn = ColumnFc(rec, kNew);
    EXPECT_DOUBLE_EQ(fcColumn, 19.1);
    const CheckFigures f = LocalCompressionCheck(rec, kNew, 9.6, fcColumn);
    ASSERT_TRUE(f.applies);
    EXPECT_EQ(f.id, "local-compression");
    EXPECT_NEAR(f.demand, 1.35 * 850, 1e-9);
    // c = min(0.5, 0.5, 0.4, 0.4): Ab = 1.2², Al = 0.16, βl = 3.
    EXPECT_NEAR(f.capacity, 3 * 0.85 * 9600 * 0.16, 1e-6);
    EXPECT_TRUE(f.Met());
    rec.Loads[0].F = 3000; // 4050 kN against 3916.8 kN
    EXPECT_FALSE(LocalCompressionCheck(rec, kNew, 9.6, fcColumn).Met());

    // A narrow top step limits c: 0.1 m beside the column.
    rec.Bx[1] = 0.6;
    EXPECT_NEAR(LocalCompressionCheck(rec, kNew, 9.6, fcColumn).capacity,
                std::sqrt(0.36 / 0.16) * 0.85 * 9600 * 0.16, 1e-6);

    // The footing's grade, a weaker column, or GBJ 7-89: not asked.
    rec.ColumnGrade = 0;
    EXPECT_FALSE(LocalCompressionCheck(rec, kNew, 9.6, ColumnFc(rec, kNew)).applies);
    rec.ColumnGrade = 20;
    rec.ConcreteGrade = 30;
    EXPECT_FALSE(LocalCompressionCheck(rec, kNew, 14.3, ColumnFc(rec, kNew)).applies);
    EXPECT_FALSE(LocalCompressionCheck(rec, kOld, 9.6, 19.1).applies);
    rec.ColumnGrade = 15; // not in the GB 50010-2010 list
    EXPECT_THROW(ColumnFc(rec, kNew), CalcError);
}

TEST(ConstructionRules, StepHeightsAndTheCoverOfTheBars) {
    TBaseRec rec = narrowFooting();
    rec.BaseStep = 3;
    rec.H = {1.35, 0.8, 0.25}; // steps of 250, 550 and 550 mm
    rec.BarsX = "16@150";
    rec.BarsY = "20@200";
    rec.aas = 0.05; // 40 + 10 = 50 with blinding: met
    std::vector<ConstructionWarning> w = ConstructionWarnings(rec, kNew);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].step, 1);
    EXPECT_EQ(w[0].value, 250);
    EXPECT_EQ(w[0].limit, 300);
    EXPECT_EQ(w[1].step, 2);
    EXPECT_EQ(w[2].limit, 500);
    EXPECT_NE(w[0].text.find("第1阶"), std::string::npos) << w[0].text;

    rec.H = {0.8, 0.4};
    rec.BaseStep = 2;
    EXPECT_TRUE(ConstructionWarnings(rec, kNew).empty());
    rec.Blinding = 0; // 70 + 10 = 80 > 50
    w = ConstructionWarnings(rec, kNew);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].kind, ConstructionWarning::Kind::BarCover);
    EXPECT_EQ(w[0].limit, 80);
    EXPECT_EQ(w[0].diameter, 20);
    EXPECT_NE(w[0].text.find("无垫层"), std::string::npos) << w[0].text;
    EXPECT_TRUE(ConstructionWarnings(rec, kOld).empty());
}

TEST(Bars, SpacingNeverBelowTheSmallest) {
    TBaseRec rec = Captured(FormTexts{});
    rec.smin = 90;
    rec.rhomin = 0;
    // 14 mm bars at 95 mm would round down to 14@50: the next size at 100 mm.
    const double As = 14 * (14 * 785.3981633974483) / 95;
    EXPECT_EQ(SelectBars(rec, As, 0.4, "x"), "16@100");
    // No multiple of the modulus within [smin, smax]: said so.
    rec.smin = 160;
    rec.smax = 190;
    try {
        SelectBars(rec, 500, 0.4, "y");
        ADD_FAILURE();
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("y向钢筋"), std::string::npos) << e.what();
    }
}

TEST(Bars, Gb50007StopsWhereTheLargestBarAt100MmIsNotEnough) {
    TBaseRec rec = Captured(FormTexts{});
    rec.smin = 50;
    const BarOptions limited = kNew.BarLimits(rec);
    EXPECT_EQ(limited.smin, 100);
    EXPECT_EQ(SelectBars(limited, 4900, 0.6, "x"), "25@100");
    try {
        SelectBars(limited, 5000, 0.6, "y");
        ADD_FAILURE();
    } catch (const CalcError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("y向钢筋"), std::string::npos) << m;
        EXPECT_NE(m.find("5000.0mm²/m"), std::string::npos) << m;
    }
    // GBJ 7-89 keeps the entered 50 mm.
    EXPECT_EQ(SelectBars(kOld.BarLimits(rec), 5000, 0.6, "y"), "18@50");
}

TEST(Bars, ChosenForTheLargestAreaOverTheSections) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Asx = rec.Asy = 1000;
    rec.BarsX = rec.BarsY = SelectBars(rec, 1000, 0.4, "x");
    ASSERT_EQ(rec.BarsX, "14@150");
    std::vector<StepTableRow> rows(2);
    rows[0].Asx = rows[0].Asy = 1000;
    rows[1].Asx = 900;
    rows[1].Asy = 1200; // a step face needs more in y
    BarsForEverySection(rec, kOld, rows, 0.4);
    EXPECT_EQ(rec.BarsX, "14@150");
    EXPECT_EQ(rec.BarsY, "16@150");
    EXPECT_EQ(rec.Asy, 1000); // the column face's area stays
}

// Provided area of a designation, mm²/m.
double provided(const std::string& bars) {
    const std::size_t at = bars.find('@');
    const double d = std::stod(bars.substr(0, at));
    const double s = std::stod(bars.substr(at + 1));
    return 785.3981633974483 * d * d / s;
}

// Automatic designs over a range of plans, columns, loads and steps: none fails a
// check it was sized for (punching, shear, the bars of every section, the spacing
// range).
TEST(AutomaticDesign, MeetsTheChecksItSizesFor) {
    int designs = 0, shearDesigns = 0;
    for (const CodeEdition edition : {CodeEdition::Gb50007_2011, CodeEdition::Gbj7_89})
        for (const char* ratio : {"1.0", "2.5", "4.0"})
            for (const char* column : {"0.4", "0.8"})
                for (const char* F : {"600", "2000", "4000"})
                    for (const char* M : {"0", "300"})
                        for (const char* hmin : {"300", "600"}) {
                            FormTexts form;
                            form.CodeBox = edition;
                            form.CStr = 0; // C20 in the list of GB 50010-2010 as well
                            form.BxdivByEdit = ratio;
                            form.BcEdit = column;
                            form.HcEdit = column;
                            form.HminEdit = hmin;
                            form.sminBox = "100"; // room for the largest moments
                            form.LoadGrid[0] = {F, M, M, "20", "-30"};
                            TBaseRec rec;
                            CaptureForm(form, rec);
                            const std::string name = std::string(CodeTag(edition)) + " ratio " +
                                                     ratio + " column " + column + " F " + F +
                                                     " M " + M + " Hmin " + hmin;
                            DesignFooting(rec, true);
                            ++designs;
                            const DesignCode& code = DesignCodeOf(edition);
                            TBaseRec table = rec;
                            const std::vector<StepTableRow> rows = ComputeStepTable(table);
                            const BarOptions limits = code.BarLimits(rec);
                            for (const std::string& bars : {rec.BarsX, rec.BarsY}) {
                                const double s = std::stod(bars.substr(bars.find('@') + 1));
                                EXPECT_GE(s, limits.smin) << name << " " << bars;
                                EXPECT_LE(s, limits.smax) << name << " " << bars;
                            }
                            for (const StepTableRow& row : rows) {
                                EXPECT_GE(row.rx, 1) << name << " punching x, row " << row.i;
                                EXPECT_GE(row.ry, 1) << name << " punching y, row " << row.i;
                                EXPECT_GE(provided(rec.BarsX), rec.AlfaAs * row.Asx) << name;
                                EXPECT_GE(provided(rec.BarsY), rec.AlfaAs * row.Asy) << name;
                            }
                            if (edition == CodeEdition::Gb50007_2011) {
                                const std::vector<CheckFigures> shear = ShearChecks(rec, code);
                                if (!shear.empty())
                                    ++shearDesigns;
                                for (const CheckFigures& c : shear)
                                    EXPECT_TRUE(c.Met()) << name << " " << c.id << " " << c.demand
                                                         << " > " << c.capacity;
                            }
                        }
    EXPECT_EQ(designs, 144);
    EXPECT_GT(shearDesigns, 0); // the sweep reaches narrow bases
}

// A partly lifted base: the exact corner pressure exceeds the kern formula's, and
// GB 50007-2011 loads punching with it, at the column face and at every step.
// The automatic design sizes the steps with it, so no row fails.
TEST(Punching, PartlyLiftedBaseLoadsTheSectionsWithTheExactPressure) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 0;
    form.sminBox = "100";
    form.LoadGrid[0] = {"600", "0", "700", "0", "0"};
    TBaseRec rec;
    CaptureForm(form, rec);
    const FootingDesign design = DesignFooting(rec, true);
    TBaseRec work = design.rec;
    const double lifted = LiftedNetCornerPressure(work, kNew);
    const double kern =
        CornerNetPressure(600, work.A, work.Bx[0], NetEccentricityX(work, work.Loads[0], 0),
                          work.By[0], NetEccentricityY(work, work.Loads[0], 0), 1.35);
    ASSERT_GT(lifted, kern) << "the case must lift the base";
    ASSERT_GE(design.steps.size(), 2u);
    for (const StepTableRow& row : design.steps) {
        const int n = work.BaseStep;
        const double ix = row.i == 1 ? work.Bc : work.Bx[static_cast<std::size_t>(n - row.i + 1)];
        const double iy = row.i == 1 ? work.Hc : work.By[static_cast<std::size_t>(n - row.i + 1)];
        const double s = lifted / kNew.PunchingResistance(work.ft, row.H);
        EXPECT_NEAR(row.needX, *PunchingDepthAt(work.Bx[0], ix, work.By[0], iy, s, true), 1e-12)
            << "row " << row.i;
        EXPECT_GE(row.rx, 1) << "row " << row.i;
        EXPECT_GE(row.ry, 1) << "row " << row.i;
    }
    // Under GBJ 7-89 the table keeps the kern formula.
    TBaseRec old = design.rec;
    old.Code = CodeEdition::Gbj7_89;
    const std::vector<StepTableRow> oldRows = ComputeStepTable(old);
    // (its loads are design values: no load factor)
    const double kernOld =
        CornerNetPressure(600, old.A, old.Bx[0], NetEccentricityX(old, old.Loads[0], 0), old.By[0],
                          NetEccentricityY(old, old.Loads[0], 0), 1.0);
    const double sKern = kernOld / kOld.PunchingResistance(old.ft, oldRows[0].H);
    EXPECT_NEAR(oldRows[0].needX,
                *PunchingDepthAt(old.Bx[0], old.Bc, old.By[0], old.Hc, sKern, false), 1e-12);
}

// Construction rules warn after the failed checks, under GB 50007-2011 only; a
// footing that keeps them has none of them.
TEST(DesignList, ConstructionRulesWarnAfterTheChecks) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Code = CodeEdition::Gb50007_2011;
    rec.LoadFactor = 1.35;
    rec.BaseStep = 1;
    rec.Bx = {2.4, 0.4};
    rec.By = {2.4, 0.4};
    rec.H = {0.6};
    rec.Bc = rec.Hc = 0.4;
    rec.Loads = {{800, 0, 0, 0, 0}};
    const FootingDesign design = DesignFooting(rec, false);
    std::vector<std::string> expected;
    for (const Check& c : design.checks)
        if (!c.met)
            expected.push_back(c.warning);
    for (const ConstructionWarning& w : ConstructionWarnings(design.rec, kNew))
        expected.push_back(w.text);
    EXPECT_EQ(design.warnings, expected);
    EXPECT_TRUE(std::any_of(design.warnings.begin(), design.warnings.end(), [](const auto& w) {
        return w.find("第1阶（自下而上）高度600mm，大于") != std::string::npos;
    }));

    TBaseRec old = rec;
    old.Code = CodeEdition::Gbj7_89;
    old.LoadFactor = 1.0;
    EXPECT_TRUE(DesignFooting(old, false).warnings.empty());
}

} // namespace

// The design's list carries the shear and local-compression entries after the
// punching rows, only under GB 50007-2011 and only where their clause asks; a
// failed one warns with its figures.
TEST(DesignList, ShearAndLocalCompressionFollowThePunchingRows) {
    TBaseRec rec = narrowFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.ColumnGrade = 40;
    rec.Loads[0].F = 3000;
    rec.f = 200; // the bearing figures the entries before them need
    rec.p = 150;
    rec.pmax = 150;
    const std::vector<Check> list = DesignChecks(rec, {});
    std::vector<std::string> ids;
    for (const Check& c : list)
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"bearing-mean", "bearing-edge", "shear-x-1",
                                             "shear-x-2", "local-compression"}));
    const std::vector<CheckFigures> shear = ShearChecks(rec, kNew);
    for (std::size_t k = 0; k < 2; ++k) {
        const Check& c = list[2 + k];
        EXPECT_DOUBLE_EQ(c.demand, shear[k].demand);
        EXPECT_DOUBLE_EQ(c.capacity, shear[k].capacity);
        EXPECT_EQ(c.met, c.ratio <= 1);
        EXPECT_EQ(c.warning.empty(), c.met);
    }
    const Check& local = list.back();
    EXPECT_FALSE(local.met); // 4050 kN on a 0.4 m column of C40 over C20
    EXPECT_NE(local.warning.find("柱下基础顶面局部受压验算不满足"), std::string::npos);

    rec.Code = CodeEdition::Gbj7_89;
    EXPECT_EQ(DesignChecks(rec, {}).size(), 2u);
}
