#include "weak_layer.h"

#include "checked_math.h"
#include "soil_pressure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

SpreadAngle SpreadAngleOf(double esRatio, double zOverB) {
    if (!std::isfinite(esRatio) || !std::isfinite(zOverB) || zOverB < 0)
        ThrowCalcError({"地基压力扩散角θ"}, "压缩模量比或z/b不是有限的非负数",
                       "土层压缩模量或基础宽度为零");
    if (zOverB < 0.25)
        return {0, false};
    struct Row {
        double ratio, atQuarter, atHalf;
    };
    static constexpr std::array<Row, 3> kRows{{{3, 6, 23}, {5, 10, 25}, {10, 20, 30}}};
    const bool clamped = esRatio < 3 || esRatio > 10;
    const double r = std::clamp(esRatio, 3.0, 10.0);
    const double w = (std::min(zOverB, 0.5) - 0.25) / 0.25;
    const auto at = [w](const Row& row) {
        return row.atQuarter + w * (row.atHalf - row.atQuarter);
    };
    std::size_t i = r <= 5 ? 0 : 1;
    const Row& lo = kRows[i];
    const Row& hi = kRows[i + 1];
    const double v = (r - lo.ratio) / (hi.ratio - lo.ratio);
    return {at(lo) + v * (at(hi) - at(lo)), clamped};
}

std::vector<WeakLayerResult> WeakLayerChecks(const BaseOnSoil& base, const SoilProfile& profile,
                                             double pk) {
    std::vector<WeakLayerResult> results;
    if (profile.layers.size() < 2)
        return results;
    const SoilLayer& bearing = profile.layers[0];
    const double b = base.ShortSide();
    const double l = base.LongSide();
    const double pc = SelfWeightPressure(base, profile, base.d);
    // No additional pressure, none spread: a negative pz would credit the layer.
    const double net = std::max(pk - pc, 0.0);
    for (std::size_t k = 1; k < profile.layers.size(); ++k) {
        const SoilLayer& layer = profile.layers[k];
        if (!(layer.fak < bearing.fak))
            continue;
        const std::string name = SoilLayerText(k + 1, layer.name);
        WeakLayerResult r;
        r.layer = k + 1;
        r.z = LayerTop(profile, k);
        // Layers between the bearing layer and this one: the stiffer of them would
        // give a wider spread, so the softer one sets Es1 (smaller θ, larger pz).
        r.Es1 = std::min(bearing.Es, profile.layers[k - 1].Es);
        r.Es2 = layer.Es;
        const double ratio =
            CheckedDiv(r.Es1, r.Es2, {"压缩模量比Es1/Es2"}, name + "的压缩模量Es为零");
        const double zb = CheckedDiv(r.z, b, {"z/b（软弱下卧层）"}, "基础底面宽度b为零");
        const SpreadAngle angle = SpreadAngleOf(ratio, zb);
        r.theta = angle.theta;
        r.ratioClamped = angle.ratioClamped;
        const double spread = 2 * r.z * std::tan(r.theta * std::numbers::pi / 180);
        r.pz = CheckedDiv(l * b * net, (b + spread) * (l + spread),
                          {"软弱下卧层顶面处的附加压力pz"}, "基础底面尺寸为零");
        const double top = base.d + r.z;
        r.pcz = SelfWeightPressure(base, profile, top);
        r.gammaM = MeanUnitWeight(base, profile, top);
        r.faz =
            CheckedFinite(layer.fak + layer.etad * r.gammaM * std::max(top - 0.5, 0.0),
                          {"软弱下卧层顶面处经深度修正后的地基承载力特征值faz"}, kOverflowCause);
        r.check.id = "weak-layer-" + std::to_string(r.layer);
        r.check.clause = "GB 50007-2011 5.2.7";
        r.check.title = "软弱下卧层承载力（" + name + "）";
        r.check.demand = CheckedFinite(r.pz + r.pcz, {"pz + pcz"}, kOverflowCause);
        r.check.capacity = r.faz;
        r.check.unit = "kPa";
        results.push_back(r);
    }
    return results;
}
