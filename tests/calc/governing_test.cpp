// Which combination governs each result and check, γRE on the seismic strength
// combinations (GB 50011-2010 5.4.2, GB 50010-2010 11.1.6) and ζa where the
// seismic bearing combinations size the plan (GB 50011-2010 4.2.3).
#include "calc_fixtures.h"

#include "calc/design_code.h"
#include "calc/footing_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

const GoverningResult& result(const FootingDesign& d, const std::string& id) {
    for (const GoverningResult& g : d.governing)
        if (g.id == id)
            return g;
    throw std::logic_error("no governing result " + id);
}

// A 3.0 m square base 0.6 m high under a 0.5 m square column, entered by hand,
// under GB 55003-2021 with the given load cases.
TBaseRec handSizedSquare(const LoadCases& cases) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;
    form.SteelStr = 2;
    form.BcEdit = form.HcEdit = "0.5";
    form.AutoSizeChk = false;
    form.BaseStepEdit = "1";
    form.StringGrid2[0] = {"3.0", "3.0", "0.6"};
    TBaseRec rec = Captured(form);
    rec.Code = CodeEdition::Gb55003_2021;
    rec.SteelType = 2;
    rec.Loads.clear();
    rec.Cases = cases;
    return rec;
}

} // namespace

// D 1000 kN and a vertical earthquake action of 500 kN, both centric: the basic
// combination 1.3D gives 1300 kN, the seismic one 1.3(D)+1.4Ex 2000 kN, which
// governs with γRE (0.75·2000 = 1500 for bending, 0.85·2000 = 1700 for punching).
TEST(SeismicStrength, GovernsBarsAndPunchingWithItsGammaRE) {
    LoadCases cases;
    cases[LoadCaseId::D] = LoadSet{1000};
    cases[LoadCaseId::Ex] = LoadSet{500};
    TBaseRec rec = handSizedSquare(cases);
    const FootingDesign d = DesignFooting(rec, false);
    const TBaseRec& r = d.rec;

    // GB 50007-2011 8.2.11 under a uniform net pressure p:
    // M = (B - c)²(2L + c')·2p / 48 = 2.5²·6.5·p / 24.
    const double pBending = 0.75 * 2000 / 9;
    const double M = 2.5 * 2.5 * 6.5 * pBending / 24;
    EXPECT_NEAR(r.Mx, M, 1e-9 * M);
    EXPECT_NEAR(r.My, M, 1e-9 * M);
    const double h0 = 0.6 - r.aas;
    EXPECT_NEAR(r.Asx, 1000 * M / (0.9 * r.fy * h0 * 3.0), 1e-9 * r.Asx);
    for (const char* id : {"bars-x", "bars-y"}) {
        EXPECT_EQ(result(d, id).combination.name, "1.3(D)+1.4Ex") << id;
        EXPECT_EQ(result(d, id).combination.gammaRE, 0.75) << id;
        EXPECT_NEAR(result(d, id).combination.loads.F, 2000, 1e-9) << id;
    }

    // GB 50007-2011 8.2.8 on a square: pj·a(B - a) - pj·(c + h0)h0 = R(c + h0)h0 with
    // a = (B - c)/2, i.e. h0 = (-c + √(c² + 4 pj a(B - a)/(R + pj))) / 2.
    const double pj = 0.85 * 2000 / 9;
    const double R = DesignCodeOf(r.Code).PunchingResistance(r.ft, 0.6);
    const double need = (-0.5 + std::sqrt(0.25 + 4 * pj * 1.25 * 1.75 / (R + pj))) / 2;
    for (const char* id : {"punching-x-1", "punching-y-1"}) {
        const Check* c = d.check(id);
        ASSERT_TRUE(c && c->combination) << id;
        EXPECT_NEAR(c->demand, need, 1e-9) << id;
        EXPECT_EQ(c->combination->name, "1.3(D)+1.4Ex") << id;
        EXPECT_EQ(c->combination->gammaRE, 0.85) << id;
    }
    EXPECT_EQ(result(d, "height").combination.name, "1.3(D)+1.4Ex");

    // A smaller earthquake: 0.75·(1300 + 1.4·100) = 1080 < 1300, the basic
    // combination governs the bars, still 0.85·1440 = 1224 < 1300 the punching.
    cases[LoadCaseId::Ex] = LoadSet{100};
    TBaseRec calm = handSizedSquare(cases);
    const FootingDesign e = DesignFooting(calm, false);
    EXPECT_EQ(result(e, "bars-x").combination.name, "1.3D");
    EXPECT_EQ(result(e, "bars-x").combination.gammaRE, 1);
    EXPECT_NEAR(e.rec.Mx, 2.5 * 2.5 * 6.5 * (1300.0 / 9) / 24, 1e-9 * e.rec.Mx);
    EXPECT_EQ(e.check("punching-x-1")->combination->name, "1.3D");
}

// Entered load sets are named as the sheet numbers them; under GB 50007-2011 the
// basic list with the load factor.
TEST(GoverningCombination, EnteredSetsByNumberWithTheLoadFactor) {
    for (const CodeEdition edition : {CodeEdition::Gbj7_89, CodeEdition::Gb50007_2011}) {
        FormTexts form = SixLoadSetForm();
        form.CodeBox = edition;
        TBaseRec rec = Captured(form);
        const FootingDesign d = DesignFooting(rec, true);
        const std::string factor = edition == CodeEdition::Gb50007_2011 ? "1.35×" : "";
        // Set 5 (2500 kN, nearly centric) gives the largest mean pressure.
        EXPECT_EQ(d.check("bearing-mean")->combination->name, "第5组") << CodeTag(edition);
        for (const Check& c : d.checks) {
            ASSERT_TRUE(c.combination) << c.id;
            const std::string& name = c.combination->name;
            const bool basic = c.id.rfind("punching", 0) == 0 || c.id.rfind("shear", 0) == 0 ||
                               c.id == "local-compression";
            EXPECT_EQ(name.rfind(basic ? factor + "第" : "第", 0), 0u) << c.id << " " << name;
        }
        ASSERT_EQ(d.governing.size(), 4u);
        EXPECT_EQ(d.governing[2].result, "Mx、Asx");
        EXPECT_EQ(d.governing[2].combination.name.rfind(factor + "第", 0), 0u);
    }
}

// ζa: the seismic bearing combinations size the plan against 1.2 ζa fa, so with
// ζa 1.3 a plan that the earthquake governs comes out smaller, and every check
// (the seismic ones against faE) is still met.
TEST(SeismicBearing, ZetaASizesASmallerPlanThatMeetsEveryCheck) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;
    form.SteelStr = 2;
    TBaseRec rec = Captured(form);
    rec.Code = CodeEdition::Gb55003_2021;
    rec.SteelType = 2;
    rec.Loads.clear();
    rec.Cases[LoadCaseId::D] = LoadSet{1200};
    rec.Cases[LoadCaseId::L] = LoadSet{300};
    rec.Cases[LoadCaseId::Ex] = LoadSet{0, 0, 500, 60, 0};
    TBaseRec plain = rec;
    const FootingDesign one = DesignFooting(plain, true);
    rec.Cases.factors.zetaA = 1.3;
    const FootingDesign more = DesignFooting(rec, true);

    EXPECT_NE(result(one, "plan").combination.name.find("Ex"), std::string::npos)
        << result(one, "plan").combination.name;
    EXPECT_LT(more.rec.A, one.rec.A - 1e-9);
    for (const Check& c : more.checks)
        EXPECT_TRUE(c.met) << c.id << " " << c.demand << " > " << c.capacity;
    EXPECT_NEAR(more.check("seismic-bearing-edge")->capacity, 1.2 * 1.3 * more.rec.f, 1e-9);
}
