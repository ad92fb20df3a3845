// The sloped (锥形) footing: the published example at the column face (punching,
// shear with the width of Appendix U.0.2), the automatic design in every edition,
// the construction warnings of its shape and the footings it refuses.
#include "calc/construction_rules.h"
#include "calc/footing_body.h"
#include "calc/footing_design.h"
#include "calc/net_pressure.h"
#include "calc/punching.h"
#include "calc/punching_checks.h"
#include "calc/shear.h"
#include "calc/sloped_footing.h"
#include "calc_fixtures.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The published example (GB 50007-2011): base 3.7 m (along the moment) × 2.2 m,
// column 0.7 × 0.4 m, H 0.95 m, h1 0.44 m, platform = the column, C20, Fk 1900 kN,
// Mk 10 kN·m and Hk 20 kN at the top of the footing, load factor 1.35.
TBaseRec publishedExample() {
    TBaseRec rec = Captured(FormTexts{});
    rec.Code = CodeEdition::Gb50007_2011;
    rec.LoadFactor = 1.35;
    rec.ConcreteGrade = 20;
    rec.Shape = FootingShape::Sloped;
    rec.Slope = {0.44, 0};
    rec.BaseStep = 1;
    rec.Bx = {3.7};
    rec.By = {2.2};
    rec.H = {0.95};
    rec.Bc = 0.7;
    rec.Hc = 0.4;
    rec.aas = 0.04;
    rec.Loads = {{1900, 0, 10, 20, 0}};
    return rec;
}

bool hasWarning(const std::vector<std::string>& warnings, const std::string& part) {
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

} // namespace

TEST(SlopedFooting, PublishedExampleAtTheColumnFace) {
    TBaseRec rec = publishedExample();
    const FootingDesign d = DesignFooting(rec, false);
    const TBaseRec& r = d.rec;
    EXPECT_EQ(FormatFixed(r.ft, 2), "1.10");
    // The one-step record: the column above the base, H the total height.
    EXPECT_EQ(r.BaseStep, 1);
    EXPECT_DOUBLE_EQ(r.Bx[1], 0.7);
    EXPECT_DOUBLE_EQ(r.By[1], 0.4);
    ASSERT_EQ(d.steps.size(), 1u);
    EXPECT_DOUBLE_EQ(d.steps[0].h0, 0.91);

    // Net pressures, mean / max / min, with the moment 10 + 20·0.95 = 29 kN·m at the base.
    const double e = NetEccentricityX(r, r.Loads[0], 0);
    EXPECT_DOUBLE_EQ(e * 1900, 29);
    const NetPressures net = KernNetPressures(1900, r.A, 3.7, e, 0.7, 1.35);
    EXPECT_EQ(FormatFixed((net.pjmax + net.pjmin) / 2, 2), "315.11");
    EXPECT_EQ(FormatFixed(net.pjmax, 2), "322.91");
    EXPECT_EQ(FormatFixed(net.pjmin, 2), "307.31");

    // Punching at the column face: the 45° line leaves the 2.2 m side (0.4 + 2·0.91).
    const PunchingSection s = PunchingSectionAt(3.7, 0.7, 2.2, 0.4, 0.91);
    EXPECT_TRUE(s.baseSide);
    EXPECT_EQ(FormatFixed(s.Al, 3), "1.298");
    EXPECT_EQ(FormatFixed(s.am, 1), "1.3");
    EXPECT_EQ(FormatFixed(PunchingHeightFactor(0.95), 4), "0.9875");
    const std::vector<CheckFigures> punching =
        PunchingChecks(r, kGb50007_2011Code, CornerNetPressure(1900, r.A, 3.7, e, 2.2, 0, 1.35));
    ASSERT_FALSE(punching.empty());
    EXPECT_EQ(punching[0].id, "punching-x-1");
    EXPECT_EQ(FormatFixed(punching[0].demand, 1), "419.1");
    EXPECT_EQ(FormatFixed(punching[0].capacity, 1), "899.5");
    EXPECT_TRUE(d.met("punching-x-1"));

    // Shear: required along x (2.2 <= 0.4 + 2·0.91), not along y (3.7 > 0.7 + 1.82).
    EXPECT_TRUE(ShearApplies(r, true));
    EXPECT_FALSE(ShearApplies(r, false));
    EXPECT_EQ(FormatFixed(ShearHeightFactor(0.91), 4), "0.9683");
    EXPECT_EQ(FormatFixed(ShearSectionWidth(r, true, 1), 4), "1.6956");
    EXPECT_DOUBLE_EQ(SlopedShearWidth(2.2, 0.4, 0.51, 0.91), ShearSectionWidth(r, true, 1));
    const Check* shear = d.check("shear-x-1");
    ASSERT_NE(shear, nullptr);
    EXPECT_EQ(FormatFixed(shear->capacity, 1), "1150.5");
    EXPECT_EQ(FormatFixed(shear->demand, 1), "1055.2");
    EXPECT_TRUE(shear->met);
    EXPECT_EQ(d.check("shear-y-1"), nullptr);

    // The quantities take the prismatoid: a base slab 0.44 high under a frustum.
    const double V = 3.7 * 2.2 * 0.44 + 0.51 / 6 * (3.7 * 2.2 + 4.4 * 2.6 + 0.7 * 0.4);
    EXPECT_NEAR(d.quantities.concrete, V, 1e-12);
}

// The automatic design of a sloped footing in every edition: one step under the
// column, H above h1 on the height modulus, the column-face checks met, the
// volume of the prismatoid; the step settings play no part.
TEST(SlopedFooting, AutomaticDesignInEveryEdition) {
    struct Case {
        CodeEdition edition;
        const char* ratio; // Bx/By: a narrow base asks for shear under GB 50007-2011
        double F, M;
    };
    const Case cases[] = {
        {CodeEdition::Gbj7_89, "1.0", 1500, 100},
        {CodeEdition::Gb50007_2011, "1.0", 1500, 100},
        {CodeEdition::Gb50007_2011, "4.0", 2500, 300},
        {CodeEdition::Gb55003_2021, "1.0", 1500, 100},
        {CodeEdition::Gb55003_2021, "4.0", 2500, 300},
    };
    for (const Case& c : cases) {
        FormTexts form;
        form.CodeBox = c.edition;
        form.BxdivByEdit = c.ratio;
        if (c.edition == CodeEdition::Gb55003_2021)
            form.CaseGrid[0] = {"1", "0", "0", "0", "0"}; // replaced below
        TBaseRec rec = Captured(form);
        const std::string name = std::string(CodeTag(c.edition)) + " ratio " + c.ratio;
        rec.Shape = FootingShape::Sloped;
        rec.Slope = {0.3, 0.05};
        if (c.edition == CodeEdition::Gb55003_2021) {
            rec.ConcreteGrade = 30;
            rec.Loads.clear();
            rec.Cases[LoadCaseId::D] = LoadSet{0.8 * c.F, 0, 0.8 * c.M, 10, 0};
            rec.Cases[LoadCaseId::L] = LoadSet{0.2 * c.F, 0, 0.2 * c.M, 0, 0};
        } else {
            rec.Loads = {{c.F, 0, c.M, 10, 0}};
        }
        TBaseRec stepped = rec;
        stepped.Shape = FootingShape::Stepped;
        stepped.HsMax = 150; // many steps for the stepped footing; none for the sloped
        rec.HsMax = 150;
        const FootingDesign d = DesignFooting(rec, true);
        const FootingDesign s = DesignFooting(stepped, true);
        const TBaseRec& r = d.rec;
        EXPECT_EQ(r.BaseStep, 1) << name;
        EXPECT_GT(s.rec.BaseStep, 1) << name;
        EXPECT_DOUBLE_EQ(r.Bx[1], r.Bc) << name;
        EXPECT_DOUBLE_EQ(r.By[1], r.Hc) << name;
        EXPECT_GT(r.H[0], r.Slope.EdgeHeight) << name;
        EXPECT_NEAR(std::remainder(r.H[0], r.BaseHSnap), 0, 1e-9) << name << " H " << r.H[0];
        // The plan follows the bearing as for a stepped footing.
        EXPECT_DOUBLE_EQ(r.Bx[0], s.rec.Bx[0]) << name;
        EXPECT_DOUBLE_EQ(r.By[0], s.rec.By[0]) << name;
        ASSERT_EQ(d.steps.size(), 1u) << name;
        EXPECT_GE(d.steps[0].rx, 1) << name;
        EXPECT_GE(d.steps[0].ry, 1) << name;
        for (const Check& k : d.checks) {
            if (k.id.rfind("shear", 0) == 0 || k.id.rfind("punching", 0) == 0) {
                EXPECT_TRUE(k.met) << name << " " << k.id;
            }
        }
        if (std::string(c.ratio) == "4.0") {
            ASSERT_NE(d.check("shear-x-1"), nullptr) << name;
            const double b0 = ShearSectionWidth(r, true, 1);
            EXPECT_LT(b0, r.By[0]) << name; // the slope narrows the section
            EXPECT_NEAR(d.check("shear-x-1")->capacity, ShearResistance(r.ft, b0, r.H[0] - r.aas),
                        1e-9)
                << name;
        }
        EXPECT_NEAR(d.quantities.concrete, PrismatoidVolume(SlopedBodyOf(r)), 1e-12) << name;
        EXPECT_FALSE(hasWarning(d.warnings, "阶（自下而上）高度")) << name;
    }
}

// Construction warnings of the shape: a slope steeper than 1 : 3 in every edition,
// an edge below 200 mm under GB 50007-2011 (8.2.1-1, "不宜"); neither stops the
// design.
TEST(SlopedFooting, WarnsOfASteepSlopeAndALowEdge) {
    struct Case {
        CodeEdition edition;
        double base, H, h1;
        std::vector<std::string> present, absent;
    };
    // Column 0.4 with a 0.05 ledge: the run is (base − 0.5)/2.
    const Case cases[] = {
        // Runs 0.75 (x) and 0.75 (y), rise 0.6: 1 : 1.25 both ways.
        {CodeEdition::Gb50007_2011,
         2.0,
         0.8,
         0.2,
         {"锥形基础x向坡面坡度为1:1.25，陡于1:3（GB 50007-2011 8.2.1",
          "锥形基础y向坡面坡度为1:1.25"},
         {"边缘高度"}},
        // Rise 0.25 over 0.75: exactly 1 : 3, no slope warning; h1 0.15 m warns.
        {CodeEdition::Gb50007_2011,
         2.0,
         0.4,
         0.15,
         {"锥形基础边缘高度h1=150mm，小于GB 50007-2011 8.2.1宜取的200mm。"},
         {"坡度"}},
        // GBJ 7-89: the slope warns without the clause; the edge is not its rule.
        {CodeEdition::Gbj7_89,
         2.0,
         0.8,
         0.15,
         {"x向坡面坡度为1:1.15，陡于1:3（坡度不宜"},
         {"边缘高度", "GB 50007"}},
    };
    for (const Case& c : cases) {
        TBaseRec rec = publishedExample();
        rec.Code = c.edition;
        rec.LoadFactor = c.edition == CodeEdition::Gbj7_89 ? 1.0 : 1.35;
        rec.Bx = {c.base};
        rec.By = {c.base};
        rec.H = {c.H};
        rec.Bc = rec.Hc = 0.4;
        rec.Slope = {c.h1, 0.05};
        rec.Loads = {{600, 0, 0, 0, 0}};
        const FootingDesign d = DesignFooting(rec, false);
        for (const std::string& p : c.present)
            EXPECT_TRUE(hasWarning(d.warnings, p)) << p;
        for (const std::string& a : c.absent)
            EXPECT_FALSE(hasWarning(d.warnings, a)) << a;
    }
}

// What no one can build is refused with a message, by hand and in the automatic
// design alike: a platform as wide as the base or wider, an edge as high as the
// footing, an edge of no height or no higher than the bars' centroid (as).
TEST(SlopedFooting, RefusesAPlatformWiderThanTheBaseAndAnEdgeAsHighAsTheFooting) {
    struct Case {
        double ledge, h1, H;
        bool autoSize;
        const char* message;
    };
    const Case cases[] = {
        {1.6, 0.3, 0.95, false, "锥形基础顶面平台x向宽度3900mm"},
        {0.95, 0.3, 0.95, false,
         "锥形基础顶面平台y向宽度2300mm（柱高hc加两侧柱边台宽）不小于基础底面宽度2200mm"},
        {5.0, 0.3, 0.95, true, "平台不能宽于基础底面"},
        {0.05, 0.95, 0.95, false, "锥形基础的边缘高度h1=950mm不小于基础总高度H=950mm"},
        {0.05, 1.2, 0.95, false, "不小于基础总高度H"},
        {0.05, 0, 0.95, true, "“锥形边缘高度”应大于0"},
        {0.05, 0.03, 0.95, false,
         "锥形基础的边缘高度h1=30mm不大于钢筋合力点至底面距离as=40mm，边缘处没有有效高度"},
        {0.05, 0.04, 0.95, true, "不大于钢筋合力点至底面距离as=40mm"},
        {-0.01, 0.3, 0.95, false, "“柱边台宽”不应为负数"},
    };
    for (const Case& c : cases) {
        TBaseRec rec = publishedExample();
        rec.Slope = {c.h1, c.ledge};
        rec.H = {c.H};
        try {
            DesignFooting(rec, c.autoSize);
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
