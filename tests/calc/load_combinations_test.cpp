// The loads as the calculation takes them: the entered sets of the older editions
// and the combinations formed from load cases, by kind and with their formulas.
#include "calc_fixtures.h"

#include "calc/combination_rules.h"
#include "calc/design_code.h"
#include "calc/footing_design.h"
#include "calc/load_combinations.h"
#include "calc/seismic_bearing.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> formulas(const CombinationList& list) {
    std::vector<std::string> out;
    for (const LoadCombination& c : list)
        out.push_back(c.formula);
    return out;
}

LoadCases deadLiveWind() {
    LoadCases cases;
    cases[LoadCaseId::D] = LoadSet{1000, 20, 40, 4, 2};
    cases[LoadCaseId::L] = LoadSet{300, 10, 10, 2, 0};
    cases[LoadCaseId::Wx] = LoadSet{50, 0, 200, 30, 0};
    return cases;
}

} // namespace

TEST(EnteredLoadSets, AreBothListsWithTheEditionsFactor) {
    TBaseRec rec;
    rec.Loads = {{1500, 10, 20, 3, 4}, {900, -5, 0, 0, 1}};
    rec.LoadFactor = 1.35;
    for (const auto& [edition, factor] :
         {std::pair{CodeEdition::Gbj7_89, 1.0}, std::pair{CodeEdition::Gb50007_2011, 1.35}}) {
        rec.Code = edition;
        const DesignCode& code = DesignCodeOf(edition);
        for (const CombinationKind kind : {CombinationKind::Standard, CombinationKind::Basic}) {
            const CombinationList list = CombinationsOf(rec, code, kind);
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1].loads.F, 900);
            EXPECT_EQ(list[1].loads.Qy, 1);
            EXPECT_EQ(list[0].factor, kind == CombinationKind::Basic ? factor : 1.0)
                << CodeTag(edition);
        }
    }
}

TEST(FormedCombinations, DeadLiveAndWindByHand) {
    const FormedCombinations c = FormCombinations(deadLiveWind());
    EXPECT_EQ(formulas(c.standard), (std::vector<std::string>{"D+L", "D+L+0.6Wx", "D+0.7L+Wx",
                                                              "D+L-0.6Wx", "D+0.7L-Wx"}));
    EXPECT_EQ(
        formulas(c.basic),
        (std::vector<std::string>{"1.3D+1.5L", "1.3D+1.5L+0.9Wx", "1.3D+1.05L+1.5Wx", "1.0D+1.5Wx",
                                  "1.3D+1.5L-0.9Wx", "1.3D+1.05L-1.5Wx", "1.0D-1.5Wx"}));
    EXPECT_EQ(formulas(c.quasiPermanent), (std::vector<std::string>{"D+0.5L"}));
    EXPECT_TRUE(c.seismicBearing.empty());
    EXPECT_TRUE(c.seismicStrength.empty());

    // Values: each term's coefficient times every component of its case.
    const struct {
        const LoadCombination& c;
        LoadSet expected;
    } values[] = {
        {c.standard[0], {1300, 30, 50, 6, 2}},
        {c.standard[1], {1330, 30, 170, 24, 2}},      // D+L+0.6Wx
        {c.standard[2], {1260, 27, 247, 35.4, 2}},    // D+0.7L+Wx
        {c.standard[3], {1270, 30, -70, -12, 2}},     // D+L-0.6Wx
        {c.basic[0], {1750, 41, 67, 8.2, 2.6}},       // 1.3D+1.5L
        {c.basic[2], {1690, 36.5, 362.5, 52.3, 2.6}}, // 1.3D+1.05L+1.5Wx
        {c.basic[3], {1075, 20, 340, 49, 2}},         // 1.0D+1.5Wx
        {c.basic[6], {925, 20, -260, -41, 2}},        // 1.0D-1.5Wx
        {c.quasiPermanent[0], {1150, 25, 45, 5, 2}},  // D+0.5L
    };
    for (const auto& v : values) {
        EXPECT_NEAR(v.c.loads.F, v.expected.F, 1e-9) << v.c.formula;
        EXPECT_NEAR(v.c.loads.Mx, v.expected.Mx, 1e-9) << v.c.formula;
        EXPECT_NEAR(v.c.loads.My, v.expected.My, 1e-9) << v.c.formula;
        EXPECT_NEAR(v.c.loads.Qx, v.expected.Qx, 1e-9) << v.c.formula;
        EXPECT_NEAR(v.c.loads.Qy, v.expected.Qy, 1e-9) << v.c.formula;
        EXPECT_EQ(v.c.factor, 1.0);
    }
}

TEST(FormedCombinations, EarthquakeInBothSensesWithTheGravityLoad) {
    LoadCases cases = deadLiveWind();
    cases[LoadCaseId::Wx].reset();
    cases[LoadCaseId::Ey] = LoadSet{0, 300, 0, 0, 60};
    const FormedCombinations c = FormCombinations(cases);
    EXPECT_EQ(formulas(c.seismicBearing), (std::vector<std::string>{"D+0.5L+Ey", "D+0.5L-Ey"}));
    EXPECT_EQ(formulas(c.seismicStrength),
              (std::vector<std::string>{"1.3(D+0.5L)+1.4Ey", "1.3(D+0.5L)-1.4Ey"}));
    EXPECT_NEAR(c.seismicBearing[1].loads.Mx, 25 - 300, 1e-9);
    EXPECT_NEAR(c.seismicStrength[0].loads.F, 1.3 * 1150, 1e-9);
    EXPECT_NEAR(c.seismicStrength[0].loads.Mx, 1.3 * 25 + 1.4 * 300, 1e-9);
    EXPECT_NEAR(c.seismicStrength[1].loads.Qy, 1.3 * 2 - 1.4 * 60, 1e-9);
    // No wind: one standard and one basic combination.
    EXPECT_EQ(formulas(c.standard), (std::vector<std::string>{"D+L"}));
    EXPECT_EQ(formulas(c.basic), (std::vector<std::string>{"1.3D+1.5L"}));

    // The calculation takes them into its lists.
    TBaseRec rec;
    rec.Code = CodeEdition::Gb55003_2021;
    rec.Cases = cases;
    EXPECT_EQ(formulas(CombinationsOf(rec, kGb55003_2021Code, CombinationKind::Standard)),
              (std::vector<std::string>{"D+L", "D+0.5L+Ey", "D+0.5L-Ey"}));
    EXPECT_EQ(CombinationsOf(rec, kGb55003_2021Code, CombinationKind::Basic).size(), 3u);
}

TEST(FormedCombinations, RefusedWithoutDeadLoadOrUnderTension) {
    LoadCases none;
    none[LoadCaseId::L] = LoadSet{100};
    EXPECT_THROW(FormCombinations(none), DesignError);

    LoadCases uplift;
    uplift[LoadCaseId::D] = LoadSet{100};
    uplift[LoadCaseId::Wy] = LoadSet{-200, 50, 0, 0, 10}; // 1.0D + 1.5Wy pulls
    try {
        FormCombinations(uplift);
        FAIL() << "a pulling combination was accepted";
    } catch (const DesignError& e) {
        EXPECT_NE(std::string(e.what()).find("D+0.6Wy"), std::string::npos) << e.what();
    }
}

// Dead and live load at 3 : 1: 1.3 D + 1.5 L = 1.35 (D + L), so the new edition
// designs the footing GB 50007-2011 designs with the load factor 1.35.
TEST(FormedCombinations, ThreeToOneDesignsAsGb50007WithLoadFactor135) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;     // C30
    form.SteelStr = 2; // HRB400
    form.LoadFactorEdit = "1.35";
    TBaseRec old = Captured(form);
    old.Loads = {{1600, 80, 120, 20, 12}};

    TBaseRec now = old;
    now.Code = CodeEdition::Gb55003_2021;
    now.SteelType = 2; // HRB400 in the new list
    now.Loads.clear();
    now.Cases[LoadCaseId::D] = LoadSet{1200, 60, 90, 15, 9};
    now.Cases[LoadCaseId::L] = LoadSet{400, 20, 30, 5, 3};

    const FootingDesign a = DesignFooting(old, true);
    const FootingDesign b = DesignFooting(now, true);
    EXPECT_EQ(a.rec.BaseStep, b.rec.BaseStep);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(a.rec.Bx[i], b.rec.Bx[i], 1e-9) << i;
        EXPECT_NEAR(a.rec.By[i], b.rec.By[i], 1e-9) << i;
        EXPECT_NEAR(a.rec.H[i], b.rec.H[i], 1e-9) << i;
    }
    EXPECT_NEAR(a.rec.pmax, b.rec.pmax, 1e-9 * a.rec.pmax);
    EXPECT_NEAR(a.rec.Mx, b.rec.Mx, 1e-9 * a.rec.Mx);
    EXPECT_NEAR(a.rec.My, b.rec.My, 1e-9 * a.rec.My);
    EXPECT_EQ(a.rec.BarsX, b.rec.BarsX);
    EXPECT_EQ(a.rec.BarsY, b.rec.BarsY);
    ASSERT_EQ(a.checks.size(), b.checks.size());
    for (std::size_t i = 0; i < a.checks.size(); ++i) {
        EXPECT_EQ(a.checks[i].id, b.checks[i].id);
        EXPECT_NEAR(a.checks[i].demand, b.checks[i].demand, 1e-9 * (1 + a.checks[i].demand))
            << a.checks[i].id;
    }
}

// Wind governs the plan: every standard combination sizes the base, as the
// entered sets do under GB 50007-2011.
TEST(FormedCombinations, WindSizesThePlanAsEnteredSetsWould) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;
    form.SteelStr = 2;
    TBaseRec now = Captured(form);
    now.Code = CodeEdition::Gb55003_2021;
    now.SteelType = 2;
    now.Loads.clear();
    now.Cases = deadLiveWind();
    const FootingDesign b = DesignFooting(now, true);

    TBaseRec old = Captured(form);
    old.Loads.clear();
    for (const LoadCombination& c : FormCombinations(deadLiveWind()).standard)
        old.Loads.push_back(c.loads);
    const FootingDesign a = DesignFooting(old, true);
    EXPECT_NEAR(a.rec.Bx[0], b.rec.Bx[0], 1e-9);
    EXPECT_NEAR(a.rec.By[0], b.rec.By[0], 1e-9);
    EXPECT_NEAR(a.rec.pmax, b.rec.pmax, 1e-9 * a.rec.pmax);

    TBaseRec calm = now;
    calm.Cases[LoadCaseId::Wx].reset();
    EXPECT_GT(b.rec.Bx[0] * b.rec.By[0], DesignFooting(calm, true).rec.A - 1e-9);
}

TEST(Gb55003Edition, BarsOf500MPaAskForC30AtLeast) {
    TBaseRec rec;
    rec.Code = CodeEdition::Gb55003_2021;
    rec.Cases[LoadCaseId::D] = LoadSet{1000};
    rec.ConcreteGrade = 25;
    rec.SteelType = 3; // HRB500
    EXPECT_THROW(DesignFooting(rec, true), InputError);
    EXPECT_EQ(rec.f, 0); // nothing computed
}

TEST(SeismicBearing, LiftedShareOfARigidBase) {
    // One-way: contact over 3 (B/2 - e) of B.
    EXPECT_NEAR(LiftedShare(1000, 0.75, 0, 3, 2, 0), 0.25, 1e-9);
    EXPECT_EQ(LiftedShare(1000, 0.4, 0, 3, 2, 0), 0); // inside the kern
    // Two-way, outside the kern: a share between the one-way ones.
    const double both = LiftedShare(1000, 0.5, 0.3, 3, 2, 0);
    EXPECT_GT(both, 0);
    EXPECT_LT(both, 1);
}

// A large earthquake moment: the base sized for every combination still lifts
// over more than 15 % under D+0.5L±E, which the seismic check reports.
TEST(SeismicBearing, ZeroPressureAreaGovernsUnderALargeEarthquakeMoment) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;
    form.SteelStr = 2;
    TBaseRec rec = Captured(form);
    rec.Code = CodeEdition::Gb55003_2021;
    rec.SteelType = 2;
    rec.Loads.clear();
    rec.Cases[LoadCaseId::D] = LoadSet{800};
    rec.Cases[LoadCaseId::L] = LoadSet{200};
    rec.Cases[LoadCaseId::Ex] = LoadSet{0, 0, 1600, 0, 0};
    rec.Cases.factors.zetaA = 1.3;
    const FootingDesign d = DesignFooting(rec, true);
    const Check* mean = d.check("seismic-bearing-mean");
    const Check* lifted = d.check("seismic-zero-pressure");
    ASSERT_TRUE(mean && lifted && d.check("seismic-bearing-edge"));
    EXPECT_NEAR(mean->capacity, 1.3 * d.rec.f, 1e-9);
    EXPECT_EQ(lifted->capacity, 0.15);
    EXPECT_GT(lifted->demand, 0.15);
    EXPECT_FALSE(d.met("seismic-zero-pressure"));
    ASSERT_FALSE(d.warnings.empty());
    EXPECT_NE(d.warnings.back().find("抗震基底零应力区面积比验算不满足"), std::string::npos)
        << d.warnings.back();

    rec.Cases[LoadCaseId::Ex].reset();
    EXPECT_EQ(DesignFooting(rec, true).check("seismic-zero-pressure"), nullptr);
}
