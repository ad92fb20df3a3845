#include "soil_pressure.h"

#include "checked_math.h"

#include <algorithm>

double LayerTop(const SoilProfile& profile, std::size_t k) {
    double top = 0;
    for (std::size_t i = 0; i < k && i < profile.layers.size(); ++i)
        top += profile.layers[i].thickness;
    return top;
}

double LayersBottom(const SoilProfile& profile) {
    return LayerTop(profile, profile.layers.size());
}

double SelfWeightPressure(const BaseOnSoil& base, const SoilProfile& profile, double depth) {
    constexpr double kWater = 10; // kN/m³
    if (!(depth >= 0))
        ThrowCalcError({"土的自重压力"}, "计算点在地面以上", "基础埋深或土层厚度为负数");
    // γ0 is the entered mean above the base: it already takes water into account.
    double sigma = base.gamma0 * std::min(depth, base.d);
    double top = base.d;
    for (const SoilLayer& layer : profile.layers) {
        if (depth <= top)
            break;
        const double bottom = std::min(top + layer.thickness, depth);
        double dry = bottom - top;
        if (profile.waterDepth)
            dry = std::clamp(*profile.waterDepth - top, 0.0, bottom - top);
        sigma += layer.gamma * dry + (layer.gamma - kWater) * (bottom - top - dry);
        top += layer.thickness;
    }
    if (depth > top + 1e-9)
        ThrowCalcError({"土的自重压力"}, "计算点在所输入的最下一层土以下", "地基土层的总厚度不足");
    return CheckedFinite(sigma, {"土的自重压力"}, kOverflowCause);
}

double MeanUnitWeight(const BaseOnSoil& base, const SoilProfile& profile, double depth) {
    return CheckedDiv(SelfWeightPressure(base, profile, depth), depth, {"土的加权平均重度γm"},
                      "计算点深度为零（基础埋深为零）");
}
