#include "soil_below.h"

#include "combination_rules.h"

#include "model/code_editions.h"
#include "model/number_text.h"

#include <algorithm>

bool SoilChecksApply(CodeEdition edition) {
    return edition != CodeEdition::Gbj7_89;
}

SoilBelow SoilBelowOf(const TBaseRec& rec) {
    SoilBelow soil;
    if (!SoilChecksApply(rec.Code) || rec.Soil.layers.empty())
        return soil;
    const BaseOnSoil base{rec.Bx[0], rec.By[0], rec.d, rec.gamma0};
    // The quasi-permanent axial force: D+ψqL where the edition forms the
    // combinations from load cases, else the ratio times the largest standard F.
    double F = 0;
    double ratio = rec.Soil.quasiPermanentRatio;
    if (EditionEntry(rec.Code).loads == EnteredLoads::LoadCases) {
        for (const LoadCombination& c : FormCombinations(rec.Cases).quasiPermanent)
            F = std::max(F, c.loads.F);
        ratio = 1;
    } else {
        for (const LoadSet& s : rec.Loads)
            F = std::max(F, s.F);
    }
    soil.pk = rec.p;
    soil.pq = QuasiPermanentPressure(F, rec.G, rec.A, ratio);
    soil.weakLayers = WeakLayerChecks(base, rec.Soil, soil.pk);
    soil.settlement = SettlementOf(base, rec.Soil, soil.pq);
    return soil;
}

std::string SoilDepthWarning(const SoilBelow& soil) {
    if (!soil.settlement || !soil.settlement->layersEndAbove)
        return {};
    const SettlementResult& s = *soil.settlement;
    return "地基土层只输入到基底下" + FormatFixed(s.zn, 2) +
           " m，浅于规范要求的地基变形计算深度，沉降只计算到此深度，可能偏小；"
           "请在“地基土层”页补充下部土层。";
}
