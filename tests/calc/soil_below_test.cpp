// The soil below in a finished design: which editions make the checks, the
// pressures handed to them, the entries of the check list and the warnings.
#include "calc/footing_design.h"
#include "calc/settlement.h"
#include "calc/weak_layer.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default footing under GB 50007-2011 on a bearing layer 1.5 m thick over a
// soft layer and a firm one; water 2 m below ground.
FormTexts LayeredForm() {
    FormTexts f;
    f.CodeBox = CodeEdition::Gb50007_2011;
    f.CStr = 0;
    f.SteelStr = 1;
    f.Soil.WaterDepthEdit = "2";
    f.Soil.SoilLayerGrid[0] = {"粉质黏土", "1.5", "", "9", "", ""};
    f.Soil.SoilLayerGrid[1] = {"淤泥质土", "3", "18", "3", "130", "1.0"};
    f.Soil.SoilLayerGrid[2] = {"中砂", "8", "20", "20", "250", "3.0"};
    return f;
}

std::vector<std::string> idsFrom(const FootingDesign& d, const std::string& prefix) {
    std::vector<std::string> ids;
    for (const Check& c : d.checks)
        if (c.id.rfind(prefix, 0) == 0)
            ids.push_back(c.id);
    return ids;
}

TEST(SoilBelow, TheDesignHandsItsPressuresToBothChecks) {
    FormTexts form = LayeredForm();
    form.Soil.AllowableSettlementEdit = "200";
    TBaseRec rec = Captured(form);
    const FootingDesign d = DesignFooting(rec, true);
    const TBaseRec& r = d.rec;
    ASSERT_TRUE(d.soil.made());
    // pk of the governing standard set, pq = (0.85·F + G)/A of that set.
    EXPECT_DOUBLE_EQ(d.soil.pk, r.p);
    EXPECT_NEAR(d.soil.pq, (0.85 * 2000 + r.G) / r.A, 1e-9);
    const BaseOnSoil base{r.Bx[0], r.By[0], r.d, r.gamma0};
    const std::vector<WeakLayerResult> weak = WeakLayerChecks(base, r.Soil, r.p);
    ASSERT_EQ(weak.size(), 1u); // the sand is stronger than the bearing layer
    EXPECT_DOUBLE_EQ(d.soil.weakLayers[0].pz, weak[0].pz);
    EXPECT_DOUBLE_EQ(d.soil.settlement->s, SettlementOf(base, r.Soil, d.soil.pq).s);
    // After the footing's own checks: weak-layer-2, then settlement.
    EXPECT_EQ(idsFrom(d, "weak-layer-"), std::vector<std::string>{"weak-layer-2"});
    ASSERT_GE(d.checks.size(), 2u);
    EXPECT_EQ(d.checks[d.checks.size() - 2].id, "weak-layer-2");
    EXPECT_EQ(d.checks.back().id, "settlement");
    const Check* w = d.check("weak-layer-2");
    EXPECT_EQ(w->clause, "GB 50007-2011 5.2.7");
    EXPECT_DOUBLE_EQ(w->demand, weak[0].pz + weak[0].pcz);
    EXPECT_DOUBLE_EQ(w->capacity, weak[0].faz);
    const Check* s = d.check("settlement");
    EXPECT_EQ(s->unit, "mm");
    EXPECT_DOUBLE_EQ(s->capacity, 200);
    EXPECT_DOUBLE_EQ(s->ratio, d.soil.settlement->s / 200);
}

// Worked by hand: the default footing under GB 50007-2011 (3.8 m square, d = 1 m,
// γ0 = 18, F = 2000 kN, G = 288.8 kN), water 2 m below ground, 1.5 m of bearing
// layer (Es 9) over a soft layer (Es 2.5, fak 80, ηd 1.0).
//   pk = 2288.8/14.44 = 158.504, pc = 18; z/b = 1.5/3.8 = 0.3947, Es1/Es2 = 3.6:
//   θ(0.25) = 6 + 0.3·4 = 7.2°, θ(0.50) = 23 + 0.3·2 = 23.6°, θ = 16.695°;
//   pz = 14.44·140.504/(3.8 + 3·tanθ)² = 91.856; pcz = 18·1 + 18·1 + 8·0.5 = 40;
//   γm = 40/2.5 = 16, faz = 80 + 16·(2.5 − 0.5) = 112: 131.856 > 112, not met.
//   pq = (0.85·2000 + 288.8)/14.44 = 137.729, p0 = pq − 18 = 119.729.
TEST(SoilBelow, ALayeredCaseWorkedByHand) {
    FormTexts form = LayeredForm();
    form.Soil.SoilLayerGrid[1] = {"淤泥质土", "2", "18", "2.5", "80", "1.0"};
    TBaseRec rec = Captured(form);
    const FootingDesign d = DesignFooting(rec, true);
    ASSERT_DOUBLE_EQ(d.rec.Bx[0], 3.8);
    ASSERT_EQ(d.soil.weakLayers.size(), 1u);
    const WeakLayerResult& w = d.soil.weakLayers[0];
    EXPECT_NEAR(w.theta, 16.695, 5e-4);
    EXPECT_NEAR(w.pz, 91.856, 5e-4);
    EXPECT_NEAR(w.pcz, 40.0, 1e-9);
    EXPECT_NEAR(w.gammaM, 16.0, 1e-9);
    EXPECT_NEAR(w.faz, 112.0, 1e-9);
    EXPECT_FALSE(d.met("weak-layer-2"));
    EXPECT_NEAR(d.soil.pq, 137.729, 5e-4);
    EXPECT_NEAR(d.soil.settlement->p0, 119.729, 5e-4);
}

TEST(SoilBelow, WhereTheChecksAreMadeAndWhatTheyWarnOf) {
    struct Case {
        const char* what;
        void (*change)(FormTexts&);
        bool made;
        std::vector<std::string> soilIds;
        std::vector<std::string> warningStarts; // of the soil's warnings
    };
    const std::vector<Case> cases = {
        {"GBJ 7-89 makes neither",
         [](FormTexts& f) {
             f.CodeBox = CodeEdition::Gbj7_89;
             f.CStr = 2;
         },
         false,
         {},
         {}},
        {"no layers: nothing made", [](FormTexts& f) { f.Soil = {}; }, false, {}, {}},
        {"no [s]: settlement computed, not checked", [](FormTexts&) {}, true, {"weak-layer-2"}, {}},
        {"[s] exceeded",
         [](FormTexts& f) { f.Soil.AllowableSettlementEdit = "1"; },
         true,
         {"weak-layer-2", "settlement"},
         {"地基最终变形量s="}},
        {"a weak layer that fails",
         [](FormTexts& f) { f.Soil.SoilLayerGrid[1][4] = "20"; },
         true,
         {"weak-layer-2"},
         {"软弱下卧层承载力（第2层土（淤泥质土））验算不满足：pz+pcz="}},
        {"layers ending above zn",
         [](FormTexts& f) {
             f.Soil.SoilLayerGrid[2] = {};
             f.Soil.SoilLayerGrid[1][1] = "0.5";
         },
         true,
         {"weak-layer-2"},
         {"地基土层只输入到基底下2.00 m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormTexts form = LayeredForm();
        c.change(form);
        TBaseRec rec = Captured(form);
        const FootingDesign d = DesignFooting(rec, true);
        EXPECT_EQ(d.soil.made(), c.made);
        std::vector<std::string> ids = idsFrom(d, "weak-layer-");
        if (d.check("settlement"))
            ids.push_back("settlement");
        EXPECT_EQ(ids, c.soilIds);
        std::vector<std::string> soilWarnings;
        for (const std::string& w : d.warnings)
            if (w.find("土") != std::string::npos || w.find("变形") != std::string::npos)
                soilWarnings.push_back(w);
        ASSERT_EQ(soilWarnings.size(), c.warningStarts.size());
        for (std::size_t i = 0; i < soilWarnings.size(); ++i)
            EXPECT_EQ(soilWarnings[i].rfind(c.warningStarts[i], 0), 0u) << soilWarnings[i];
    }
}

// The page's texts: rows down to the last one used, row 1 from page 1, and a
// message naming the cell for what cannot be read.
TEST(SoilBelow, CaptureOfThePage) {
    TBaseRec rec = Captured(LayeredForm());
    ASSERT_EQ(rec.Soil.layers.size(), 3u);
    EXPECT_EQ(rec.Soil.layers[0].name, "粉质黏土");
    EXPECT_EQ(rec.Soil.layers[0].fak, rec.fk);
    EXPECT_EQ(rec.Soil.layers[0].gamma, rec.gamma);
    EXPECT_EQ(rec.Soil.layers[0].etad, rec.netad);
    EXPECT_EQ(rec.Soil.waterDepth, 2.0);
    EXPECT_FALSE(rec.Soil.allowableSettlement);

    const struct {
        const char* what;
        void (*change)(FormTexts&);
        const char* message;
    } refused[] = {
        {"a gap", [](FormTexts& f) { f.Soil.SoilLayerGrid[1] = {}; }, "地基土层表第2行是空行"},
        {"not a number", [](FormTexts& f) { f.Soil.SoilLayerGrid[2][3] = "2O"; },
         "“地基土层表第3行压缩模量Es”中的“2O”不是数字"},
        {"a missing cell", [](FormTexts& f) { f.Soil.SoilLayerGrid[0][1] = ""; },
         "第1层土（粉质黏土）的厚度应大于0 m"},
        {"ratio", [](FormTexts& f) { f.Soil.QuasiPermanentEdit = "1.2"; },
         "准永久组合与标准组合之比应大于0且不大于1"},
        {"water depth", [](FormTexts& f) { f.Soil.WaterDepthEdit = "-1"; }, "地下水位埋深应在0"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        FormTexts form = LayeredForm();
        c.change(form);
        TBaseRec target;
        try {
            CaptureForm(form, target);
            ADD_FAILURE() << "accepted";
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // The ratio is read under GB 50007-2011 only.
    FormTexts gbj = LayeredForm();
    gbj.CodeBox = CodeEdition::Gbj7_89;
    gbj.CStr = 2;
    gbj.Soil.QuasiPermanentEdit = "x";
    EXPECT_NO_THROW(Captured(gbj));
}

} // namespace
