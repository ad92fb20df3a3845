#include "base_pressure.h"

#include "checked_math.h"
#include "lifted_base.h"
#include "load_combinations.h"
#include "model/design_error.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr const char* kNoBase = "基础底面尺寸为零（如基础长宽放大系数为0）";

// 6 ex/Bx and 6 ey/By of load set k: the kern is 1 - tx - ty.
struct KernTerms {
    double tx, ty;
};

KernTerms EccentricityRatios(const TBaseRec& rec, const LoadSetEccentricity& e, int k) {
    return {CheckedDiv(6 * e.ex, rec.Bx[0], {"基底压力", k}, kNoBase),
            CheckedDiv(6 * e.ey, rec.By[0], {"基底压力", k}, kNoBase)};
}

// A resultant beyond the base's edge in the plan sweep: the side it falls outside of
// becomes 2.1 e and the other follows the aspect ratio; A and G follow the sides.
void WidenForResultant(TBaseRec& rec, const LoadSetEccentricity& e) {
    double Bx = rec.Bx[0];
    double By = rec.By[0];
    // A resultant on the edge leaves no contact area either: widened like one beyond it.
    if (2 * e.ex >= Bx) {
        Bx = 2.1 * e.ex;
        By = CheckedDiv(Bx, rec.BxdivBy, {"基础宽度By"}, "基础长宽比为零");
    }
    if (2 * e.ey >= By) {
        By = 2.1 * e.ey;
        Bx = By * rec.BxdivBy;
    }
    rec.Bx[0] = Bx;
    rec.By[0] = By;
    rec.A = Bx * By;
    rec.G = rec.gammaG * rec.Ht * rec.A;
}

} // namespace

LoadSetEccentricity LoadEccentricity(const TBaseRec& rec, const LoadSet& s, int k, double Hpass) {
    LoadSetEccentricity e;
    e.N = s.F + rec.G;
    const char* cause = "该组轴力F与基础及其上土重G之和为零";
    e.ey = CheckedDiv(std::fabs(s.Mx - Hpass * s.Qy), e.N, {"偏心距ey", k}, cause);
    e.ex = CheckedDiv(std::fabs(s.My + Hpass * s.Qx), e.N, {"偏心距ex", k}, cause);
    return e;
}

namespace {

// EdgePressure with the eccentricity ratios of the record's plan already worked out.
EdgePressureResult edgePressureWith(const TBaseRec& rec, const LoadSet& s,
                                    const LoadSetEccentricity& e, int k, KernTerms terms) {
    EdgePressureResult r;
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    const double N = s.F + rec.G;
    const auto [tx, ty] = terms;
    r.kern = 1 - tx - ty;
    if (r.kern >= 0) {
        r.pmax = CheckedDiv(N * (1 + tx + ty), rec.A, {"最大基底压力pmax", k}, kNoBase);
        r.pmin = CheckedDiv(N * r.kern, rec.A, {"最小基底压力pmin", k}, kNoBase);
        return r;
    }
    // Outside the kern the base is partly lifted: the exact pressure of a rigid base
    // that takes no tension. Its resultant must stand inside the base.
    r.inKern = false;
    r.pmax = ExactLiftedPressure(N, e.ex, e.ey, Bx, By, k).pmax;
    return r;
}

} // namespace

EdgePressureResult EdgePressure(const TBaseRec& rec, const LoadSet& s, const LoadSetEccentricity& e,
                                int k) {
    return edgePressureWith(rec, s, e, k, EccentricityRatios(rec, e, k));
}

void PlanSweep(TBaseRec& rec, double Hpass, int maxRepeats) {
    rec.G = rec.gammaG * rec.Ht * rec.A;
    rec.pmax = 0;
    rec.pmin = 1e99;
    int repeats = 0;
    const auto keptStandard =
        KeptCombinationsOf(rec, DesignCodeOf(rec.Code), CombinationKind::Standard);
    const CombinationList& standard = *keptStandard;
    for (int k = 0; k < static_cast<int>(standard.size());) {
        const LoadCombination& c = standard[static_cast<std::size_t>(k)];
        const LoadSet& s = c.loads;
        const LoadSetEccentricity e = LoadEccentricity(rec, s, k, Hpass);
        // The ratios serve the edge pressure too where the plan stays as it is.
        if (const KernTerms terms = EccentricityRatios(rec, e, k); 1 - terms.tx - terms.ty < 0) {
            WidenForResultant(rec, e);
            rec.pmax = EdgePressure(rec, s, e, k).pmax;
        } else {
            rec.pmax = edgePressureWith(rec, s, e, k, terms).pmax;
        }
        // A seismic bearing combination against 1.2 faE = 1.2 ζa fa (GB 50011-2010 4.2.4).
        const double bearing = BearingFactor(rec, c) * rec.f;
        const double limit = 1.2 * bearing;
        if (rec.pmax >= limit) {
            const char* cause = "地基承载力设计值f为零或负数";
            double rA = CheckedSqrt(CheckedDiv(rec.pmax, limit, {"基础面积放大系数", k}, cause),
                                    {"基础面积放大系数", k}, cause);
            if (rA > 1.1)
                rA = 1.1;
            rec.A = rA * rec.A;
            rec.G = rec.gammaG * rec.Ht * rec.A;
            const char* ratioCause = "基础长宽比为零或负数";
            rec.By[0] = CheckedSqrt(CheckedDiv(rec.A, rec.BxdivBy, {"基础宽度By"}, ratioCause),
                                    {"基础宽度By"}, ratioCause);
            rec.Bx[0] = rec.By[0] * rec.BxdivBy;
        }
        if (rec.pmax > 1.2001 * bearing) {
            if (++repeats > maxRepeats)
                throw CalcError("调整基础底面尺寸时，荷载组复核已超过" +
                                std::to_string(maxRepeats) +
                                "次，仍不满足pmax≤1.2f，计算已中止。可能的原因：地基承载力设"
                                "计值f过小，或荷载数值过大。");
            continue; // the same load set again, on the enlarged base
        }
        ++k;
    }
}

double PressureSweep(TBaseRec& rec, const DesignCode& code, double Hpass) {
    rec.pmax = 0;
    rec.pmin = 1e99;
    rec.p = 0;
    double pjmax = 0;
    const auto keptStandard = KeptCombinationsOf(rec, code, CombinationKind::Standard);
    const CombinationList& standard = *keptStandard;
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    // Each standard combination's pmax, for a basic one of the same loads (GB 50007-2011
    // and GBJ 7-89 take both lists from the entered sets).
    std::array<double, 8> standardPmax{};
    std::array<bool, 8> hasStandardPmax{};
    for (int k = 0; k < static_cast<int>(standard.size()); ++k) {
        // The seismic bearing combinations have checks of their own, against faE.
        if (standard[static_cast<std::size_t>(k)].seismic)
            continue;
        const LoadSet& s = standard[static_cast<std::size_t>(k)].loads;
        const LoadSetEccentricity ecc = LoadEccentricity(rec, s, k, Hpass);
        const double N = ecc.N;
        const EdgePressureResult e = EdgePressure(rec, s, ecc, k);
        if (static_cast<std::size_t>(k) < standardPmax.size()) {
            standardPmax[static_cast<std::size_t>(k)] = e.pmax;
            hasStandardPmax[static_cast<std::size_t>(k)] = true;
        }
        if (e.inKern) {
            if (e.pmin < rec.pmin)
                rec.pmin = e.pmin;
        } else {
            rec.pmin = 0;
        }
        const double pk = CheckedDiv(N, rec.A, {"平均基底压力p", k}, kNoBase);
        if (pk > rec.p)
            rec.p = pk;
        if (e.pmax > rec.pmax)
            rec.pmax = e.pmax;
    }
    // The edge pressure less G/A, times the combination's factor and its γRE for
    // punching (the height is sized by punching with it).
    for (int k = 0; k < static_cast<int>(basic.size()); ++k) {
        const LoadCombination& c = basic[static_cast<std::size_t>(k)];
        const auto i = static_cast<std::size_t>(k);
        const bool same = i < hasStandardPmax.size() && hasStandardPmax[i] &&
                          std::memcmp(&c.loads, &standard[i].loads, sizeof(LoadSet)) == 0;
        const double pmax =
            same ? standardPmax[i]
                 : EdgePressure(rec, c.loads, LoadEccentricity(rec, c.loads, k, Hpass), k).pmax;
        const double GA = CheckedDiv(rec.G, rec.A, {"基底净反力pjmax", k}, kNoBase);
        const double pj = c.StrengthFactor(StrengthAction::Punching) * (pmax - GA);
        if (pj > pjmax)
            pjmax = pj;
    }
    return pjmax;
}

double LiftedNetCornerPressure(const TBaseRec& rec, const DesignCode& code, int* governing) {
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    double most = 0;
    for (int k = 0; k < static_cast<int>(basic.size()); ++k) {
        const LoadCombination& c = basic[static_cast<std::size_t>(k)];
        const EdgePressureResult e =
            EdgePressure(rec, c.loads, LoadEccentricity(rec, c.loads, k, rec.H[0]), k);
        if (e.inKern)
            continue;
        const double GA = CheckedDiv(rec.G, rec.A, {"基底净反力pjmax", k}, kNoBase);
        const double pj = c.StrengthFactor(StrengthAction::Punching) * (e.pmax - GA);
        if (pj > most) {
            most = pj;
            if (governing)
                *governing = k;
        }
    }
    return most;
}
