#include "settlement.h"

#include "checked_math.h"
#include "corner_stress.h"
#include "soil_pressure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Linear in x through the points (xs, ys), the end values outside.
template <std::size_t N>
double Interpolate(const std::array<double, N>& xs, const std::array<double, N>& ys, double x) {
    if (x <= xs.front())
        return ys.front();
    for (std::size_t i = 1; i < N; ++i)
        if (x <= xs[i])
            return ys[i - 1] + (x - xs[i - 1]) / (xs[i] - xs[i - 1]) * (ys[i] - ys[i - 1]);
    return ys.back();
}

constexpr double kGrid = 0.1; // m, the steps in which zn is sought

struct Profile {
    const BaseOnSoil& base;
    const SoilProfile& soil;
    double p0;

    double Alpha(double z) const {
        return MeanCentreCoefficient(base.LongSide(), base.ShortSide(), z);
    }

    // s′ from the base down to z, mm (p0 kPa / Es MPa · m).
    double SPrime(double z, std::vector<SettlementRow>* rows = nullptr) const {
        double s = 0;
        double top = 0;
        double topArea = 0; // z·ᾱ at top
        for (std::size_t i = 0; i < soil.layers.size() && top < z; ++i) {
            const SoilLayer& layer = soil.layers[i];
            const double bottom = std::min(top + layer.thickness, z);
            const double alpha = Alpha(bottom);
            const double area = bottom * alpha;
            const double ds = CheckedDiv(p0 * (area - topArea), layer.Es, {"地基变形量s′"},
                                         SoilLayerText(i + 1, layer.name) + "的压缩模量Es为零");
            if (rows)
                rows->push_back({i + 1, top, bottom, alpha, layer.Es, ds});
            s += ds;
            top += layer.thickness;
            topArea = area;
        }
        return s;
    }

    // The layer (0-based) in which depth z ends.
    std::size_t LayerAt(double z) const {
        double bottom = 0;
        for (std::size_t i = 0; i < soil.layers.size(); ++i) {
            bottom += soil.layers[i].thickness;
            if (z <= bottom + 1e-9)
                return i;
        }
        return soil.layers.size() - 1;
    }
};

} // namespace

double SettlementFactor(double EsMean, double p0, double fak) {
    static constexpr std::array<double, 5> kEs{2.5, 4.0, 7.0, 15.0, 20.0};
    static constexpr std::array<double, 5> kHigh{1.4, 1.3, 1.0, 0.4, 0.2}; // p0 ≥ fak
    static constexpr std::array<double, 5> kLow{1.1, 1.0, 0.7, 0.4, 0.2};  // p0 ≤ 0.75 fak
    if (!std::isfinite(EsMean) || !std::isfinite(p0))
        ThrowCalcError({"沉降计算经验系数ψs"}, "Ēs或p0不是有限数", kOverflowCause);
    const double ratio = CheckedDiv(p0, fak, {"沉降计算经验系数ψs"}, "持力层承载力特征值fak为零");
    const double w = std::clamp((ratio - 0.75) / 0.25, 0.0, 1.0);
    const double low = Interpolate(kEs, kLow, EsMean);
    return low + w * (Interpolate(kEs, kHigh, EsMean) - low);
}

double SettlementBandDepth(double b) {
    if (b <= 2)
        return 0.3;
    if (b <= 4)
        return 0.6;
    if (b <= 8)
        return 0.8;
    return 1.0;
}

double QuasiPermanentPressure(double F, double G, double A, double ratio) {
    return CheckedDiv(ratio * F + G, A, {"准永久组合下的基底平均压力"}, "基础底面积为零");
}

SettlementResult SettlementOf(const BaseOnSoil& base, const SoilProfile& profile, double pq) {
    if (profile.layers.empty())
        ThrowCalcError({"地基变形量"}, "未输入地基土层", "“地基土层”页的土层表为空");
    if (!(base.Bx > 0) || !(base.By > 0))
        ThrowCalcError({"地基变形量"}, "基础底面尺寸不大于零", "基础底面尺寸为零或负数");
    SettlementResult r;
    r.p0 = CheckedFinite(pq - SelfWeightPressure(base, profile, base.d), {"基底附加压力p0"},
                         kOverflowCause);
    r.deltaZ = SettlementBandDepth(base.ShortSide());
    r.check.id = "settlement";
    r.check.clause = "GB 50007-2011 5.3.5";
    r.check.title = "地基最终变形量（基础中点）";
    r.check.unit = "mm";
    r.check.applies = profile.allowableSettlement.has_value();
    r.check.capacity = profile.allowableSettlement.value_or(0);
    if (!(r.p0 > 0)) {
        r.noAdditionalPressure = true;
        return r;
    }
    const Profile soil{base, profile, r.p0};
    const double bottom = LayersBottom(profile);
    const std::size_t lastK = static_cast<std::size_t>(std::floor(bottom / kGrid + 1e-9)) + 1;
    std::size_t k = static_cast<std::size_t>(std::lround(r.deltaZ / kGrid));
    // Each pass moves k down by at least one grid step, and k never passes lastK
    // (z = bottom, where every pass ends): the search is bounded.
    for (std::size_t pass = 0;; ++pass) {
        if (pass > lastK + 1)
            ThrowCalcError({"地基变形计算深度zn"}, "搜索未能结束", "土层厚度数值不合理");
        const double z = std::min(static_cast<double>(k) * kGrid, bottom);
        const bool atBottom = z >= bottom - 1e-9;
        const bool met = z >= r.deltaZ - 1e-9 &&
                         soil.SPrime(z) - soil.SPrime(z - r.deltaZ) <= 0.025 * soil.SPrime(z);
        if (!met) {
            if (atBottom) {
                r.zn = bottom;
                r.layersEndAbove = true;
                break;
            }
            ++k;
            continue;
        }
        // 5.3.7: a softer layer below the depth found is settled through as well.
        const std::size_t at = soil.LayerAt(z);
        std::size_t softer = profile.layers.size();
        for (std::size_t i = at + 1; i < profile.layers.size(); ++i)
            if (profile.layers[i].Es < profile.layers[at].Es) {
                softer = i;
                break;
            }
        if (atBottom || softer == profile.layers.size()) {
            r.zn = z;
            break;
        }
        r.continuedIntoSofter = true;
        const double from = LayerTop(profile, softer) + r.deltaZ;
        k = std::min(lastK,
                     std::max(k + 1, static_cast<std::size_t>(std::ceil(from / kGrid - 1e-9))));
    }
    r.sPrime = soil.SPrime(r.zn, &r.rows);
    double area = 0;
    for (const SettlementRow& row : r.rows)
        area += row.sPrime * row.Es;
    r.EsMean = CheckedDiv(area, r.sPrime, {"压缩模量当量值Ēs"}, "变形计算深度范围内的沉降为零");
    r.psiS = SettlementFactor(r.EsMean, r.p0, profile.layers[0].fak);
    r.s = CheckedFinite(r.psiS * r.sPrime, {"地基最终变形量s"}, kOverflowCause);
    r.check.demand = r.s;
    return r;
}
