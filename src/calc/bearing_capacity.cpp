#include "bearing_capacity.h"

#include "checked_math.h"
#include "load_combinations.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <cmath>
#include <string>

void DesignBearingCapacity(TBaseRec& rec, const DesignCode& code, double bw) {
    double f = rec.fk;
    if (bw > 3)
        f = f + rec.netab * rec.gamma * (bw - 3);
    if (rec.d > 0.5)
        f = f + rec.netad * rec.gamma0 * (rec.d - 0.5);
    if (code.fkFloor && f < *code.fkFloor * rec.fk)
        f = *code.fkFloor * rec.fk;
    rec.f = CheckedFinite(f, {"地基承载力设计值f"}, "地基承载力标准值、重度或埋深数值过大");
}

double FirstPlanEstimate(TBaseRec& rec) {
    const double net = rec.f - rec.gammaG * rec.Ht;
    // With f not above the weight of footing and soil no area carries the load: the
    // estimate would divide by zero or end in the root of a negative area.
    if (!(net > 0))
        ThrowCalcError({"基础底面积"}, "地基承载力设计值f不大于γG·Ht",
                       "地基承载力标准值fk过小，或基础底面以上土层厚度、承台及其上部土容重过大");
    double A = 0;
    const auto keptStandard =
        KeptCombinationsOf(rec, DesignCodeOf(rec.Code), CombinationKind::Standard);
    const CombinationList& standard = *keptStandard;
    for (int k = 0; k < static_cast<int>(standard.size()); ++k) {
        const LoadCombination& c = standard[static_cast<std::size_t>(k)];
        // A seismic bearing combination against faE = ζa fa (GB 50011-2010 4.2.3).
        const double netK = c.seismic ? BearingFactor(rec, c) * rec.f - rec.gammaG * rec.Ht : net;
        if (!(netK > 0))
            ThrowCalcError({"基础底面积", k}, "ζa·f不大于γG·Ht", "抗震承载力调整系数ζa过小");
        const double Ak = CheckedDiv(c.loads.F, netK, {"基础底面积", k}, "轴力数值过大");
        if (Ak > A)
            A = Ak;
    }
    if (A == 0)
        ThrowCalcError({"基础底面积"}, "各组荷载的轴力均为零", "荷载表中未输入轴力F");
    const char* ratioCause = "基础长宽比为零或负数";
    rec.By[0] = CheckedSqrt(CheckedDiv(A, rec.BxdivBy, {"基础宽度By"}, ratioCause), {"基础宽度By"},
                            ratioCause);
    rec.Bx[0] = rec.By[0] * rec.BxdivBy;
    rec.A = rec.Bx[0] * rec.By[0];
    double bw = rec.Bx[0];
    if (rec.Bx[0] > rec.By[0])
        bw = rec.By[0];
    if (bw > 6)
        bw = 6;
    return bw;
}

void RoundPlan(TBaseRec& rec) {
    if (rec.Bc + 0.3 > rec.Bx[0])
        rec.Bx[0] = rec.Bc + 0.3;
    if (rec.Hc + 0.3 > rec.By[0])
        rec.By[0] = rec.Hc + 0.3;
    rec.Bx[0] = SnapUp(rec.alfab * rec.Bx[0], rec.BaseSizeSnap, "基础长宽模数");
    rec.By[0] = SnapUp(rec.alfab * rec.By[0], rec.BaseSizeSnap, "基础长宽模数");
    rec.A = rec.Bx[0] * rec.By[0];
    rec.G = rec.gammaG * rec.Ht * rec.A;
}

double SnapUp(double x, double m, std::string_view modulus) {
    // The message is built only on failure: this runs several times per pass.
    const auto fail = [&](std::string_view problem, std::string_view cause) {
        const std::string name = std::string(modulus) + "取整后的尺寸";
        ThrowCalcError({name}, problem, cause);
    };
    if (m == 0.0)
        fail(std::string(modulus) + "为零", std::string(modulus) + "未输入或为0");
    const double q = x / m;
    const double r = RoundHalfEven(q + 0.4999) * m;
    if (!std::isfinite(q) || !std::isfinite(r))
        fail("结果不是有限数（数值溢出或无效）", "尺寸数值过大或模数过小");
    return r;
}
