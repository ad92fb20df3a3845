#include "soil_profile.h"

#include "design_error.h"
#include <cstdio>

#include <cmath>

std::string SoilLayerText(std::size_t k, const std::string& name) {
    std::string text = "第" + std::to_string(k) + "层土";
    if (!name.empty())
        text += "（" + name + "）";
    return text;
}

namespace {

std::string Shown(double value) {
    if (!std::isfinite(value))
        return "非有限数";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

[[noreturn]] void Reject(const std::string& what, const std::string& rule, double value) {
    throw InputError(what + rule + "，现为" + Shown(value) + "。请在“地基土层”页修改。");
}

} // namespace

void ValidateSoilProfile(const SoilProfile& profile, double baseDepth) {
    if (profile.layers.size() > kMaxSoilLayers)
        throw InputError("地基土层最多10层，现为" + std::to_string(profile.layers.size()) +
                         "层。请在“地基土层”页删去多余的土层。");
    if (profile.waterDepth && !(*profile.waterDepth >= 0 && *profile.waterDepth <= 1000))
        Reject("地下水位埋深", "应在0至1000 m之间", *profile.waterDepth);
    if (profile.allowableSettlement &&
        !(*profile.allowableSettlement > 0 && *profile.allowableSettlement <= 10000))
        Reject("地基变形允许值[s]", "应大于0 mm且不大于10000 mm", *profile.allowableSettlement);
    if (!(profile.quasiPermanentRatio > 0 && profile.quasiPermanentRatio <= 1))
        Reject("准永久组合与标准组合之比", "应大于0且不大于1", profile.quasiPermanentRatio);
    double top = baseDepth;
    for (std::size_t i = 0; i < profile.layers.size(); ++i) {
        const SoilLayer& layer = profile.layers[i];
        const std::string what = SoilLayerText(i + 1, layer.name);
        if (!(layer.thickness > 0 && layer.thickness <= 100))
            Reject(what + "的厚度", "应大于0 m且不大于100 m", layer.thickness);
        if (!(layer.gamma > 0 && layer.gamma <= 50))
            Reject(what + "的重度γ", "应大于0 kN/m³且不大于50 kN/m³", layer.gamma);
        if (!(layer.Es > 0 && layer.Es <= 100000))
            Reject(what + "的压缩模量Es", "应大于0 MPa且不大于100000 MPa", layer.Es);
        if (!(layer.fak > 0 && layer.fak <= 100000))
            Reject(what + "的承载力特征值fak", "应大于0 kPa且不大于100000 kPa", layer.fak);
        if (!(layer.etad >= 0 && layer.etad <= 10))
            Reject(what + "的深度修正系数ηd", "应在0至10之间", layer.etad);
        const double bottom = top + layer.thickness;
        if (profile.waterDepth && bottom > *profile.waterDepth && !(layer.gamma > 10))
            Reject(what + "的重度γ", "在地下水位以下应大于10 kN/m³（取有效重度γ−10）", layer.gamma);
        top = bottom;
    }
}
