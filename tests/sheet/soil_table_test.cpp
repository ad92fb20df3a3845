// The sheet's block "地基土层": absent without layers; the layers as entered and
// the figures of both checks with the notes a reader must not miss.
#include "calc/footing_design.h"
#include "model/form_texts.h"
#include "model/number_text.h"
#include "sheet/soil_table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FootingDesign Designed(const FormTexts& form) {
    TBaseRec rec;
    CaptureForm(form, rec);
    return DesignFooting(rec, true);
}

FormTexts Layered(CodeEdition edition) {
    FormTexts f;
    f.CodeBox = edition;
    f.CStr = edition == CodeEdition::Gbj7_89 ? 2 : 0;
    f.Soil.AllowableSettlementEdit = "50";
    f.Soil.SoilLayerGrid[0] = {"粉质黏土", "1.5", "", "4", "", ""};
    f.Soil.SoilLayerGrid[1] = {"淤泥", "0.8", "17", "3.9", "70", "1.0"};
    return f;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(SoilBlock, NothingWithoutLayers) {
    EXPECT_TRUE(SoilBlockLines(Designed(FormTexts{})).empty());
}

TEST(SoilBlock, LayersAndBothChecks) {
    const FootingDesign d = Designed(Layered(CodeEdition::Gb50007_2011));
    const std::vector<std::string> lines = SoilBlockLines(d);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0],
              "地基土层(自基底向下): 无地下水, 水位以下取γ-10; 地基变形允许值[s]=50.0mm;");
    EXPECT_EQ(lines[2].rfind("   1  粉质黏土", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "   2  淤泥               0.80       17.0       3.9       70.0   1.00");
    const WeakLayerResult& w = d.soil.weakLayers.at(0);
    // Es1/Es2 = 4/3.9 is below 3's row: the sheet says θ was taken at 3.
    EXPECT_TRUE(w.ratioClamped);
    EXPECT_TRUE(anyLineHas(lines, "*: Es1/Es2小于3, 按3取θ;"));
    // The layer's row: k, z, Es1/Es2, θ (marked), pz, pcz, pz+pcz against faz, γm.
    EXPECT_TRUE(anyLineHas(lines, "   2" + FormatFixed(w.z, 2, 7) + "       4.0/3.9" +
                                      FormatFixed(w.theta, 1, 7) + "*" + FormatFixed(w.pz, 1, 9) +
                                      FormatFixed(w.pcz, 1, 10) + FormatFixed(w.pz + w.pcz, 1, 13) +
                                      (w.check.Met() ? " ≤" : " >") + FormatFixed(w.faz, 1, 9)));
    const SettlementResult& s = *d.soil.settlement;
    EXPECT_TRUE(anyLineHas(lines, "zn=" + FormatFixed(s.zn, 2) + "m;"));
    EXPECT_TRUE(anyLineHas(lines, "Ēs=" + FormatFixed(s.EsMean, 2) + "MPa, ψs=" +
                                      FormatFixed(s.psiS, 3) + ", s′=" + FormatFixed(s.sPrime, 1) +
                                      "mm, s=ψs·s′=" + FormatFixed(s.s, 1) + "mm"));
    // 2.3 m of layers: shallower than zn, and said so.
    EXPECT_TRUE(s.layersEndAbove);
    EXPECT_TRUE(anyLineHas(lines, "只计算到土层底面, s可能偏小"));
}

TEST(SoilBlock, GbjShowsTheLayersAndSaysNoCheckIsMade) {
    const std::vector<std::string> lines = SoilBlockLines(Designed(Layered(CodeEdition::Gbj7_89)));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back(), "按GBJ 7-89设计, 不作软弱下卧层验算和地基变形计算;");
}

} // namespace
