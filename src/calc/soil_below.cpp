#include "soil_below.h"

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
    double F = 0;
    for (int k = 0; k < std::clamp(rec.LoadNum, 0, 6); ++k)
        F = std::max(F, rec.LoadF[static_cast<std::size_t>(k)]);
    soil.pk = rec.p;
    soil.pq = QuasiPermanentPressure(F, rec.G, rec.A, rec.Soil.quasiPermanentRatio);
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
