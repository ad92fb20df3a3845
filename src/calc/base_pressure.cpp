#include "base_pressure.h"

#include "checked_math.h"
#include "model/design_error.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kNoBase = "基础底面尺寸为零（如基础长宽放大系数为0）";

} // namespace

double LoadEccentricity(TBaseRec& rec, int k, double Hpass) {
    const double N = rec.LoadF[k] + rec.G;
    const char* cause = "该组轴力F与基础及其上土重G之和为零";
    rec.ey =
        CheckedDiv(std::fabs(rec.LoadMx[k] - Hpass * rec.LoadQy[k]), N, {"偏心距ey", k}, cause);
    rec.ex =
        CheckedDiv(std::fabs(rec.LoadMy[k] + Hpass * rec.LoadQx[k]), N, {"偏心距ex", k}, cause);
    return N;
}

EdgePressureResult EdgePressure(TBaseRec& rec, int k, double previous, bool widen) {
    EdgePressureResult r;
    double Bx = rec.Bx[0];
    double By = rec.By[0];
    double N = rec.LoadF[k] + rec.G;
    const double ex = rec.ex;
    const double ey = rec.ey;
    const double tx = CheckedDiv(6 * ex, Bx, {"基底压力", k}, kNoBase);
    const double ty = CheckedDiv(6 * ey, By, {"基底压力", k}, kNoBase);
    r.kern = 1 - tx - ty;
    if (r.kern >= 0) {
        r.pmax = CheckedDiv(N * (1 + tx + ty), rec.A, {"最大基底压力pmax", k}, kNoBase);
        r.pmin = CheckedDiv(N * r.kern, rec.A, {"最小基底压力pmin", k}, kNoBase);
        return r;
    }
    r.inKern = false;
    // Without widening a resultant on or beyond the base's edge has no contact area
    // to stand on; only hand-entered sizes get here.
    if (!widen && (2 * ex >= Bx || 2 * ey >= By))
        ThrowCalcError({"最大基底压力pmax", k}, "合力作用点位于基础底面边缘或以外",
                       "基础底面尺寸过小，或该组弯矩、剪力过大");
    for (;;) {
        if (++r.passes > kMaxWedgePasses)
            ThrowCalcError({"最大基底压力pmax", k},
                           "基础部分脱开时的迭代超过" + std::to_string(kMaxWedgePasses) +
                               "次仍未收敛",
                           "该组荷载偏心过大");
        if (widen) {
            if (2 * ex > Bx) {
                Bx = 2.1 * ex;
                By = CheckedDiv(Bx, rec.BxdivBy, {"基础宽度By"}, "基础长宽比为零");
            }
            if (2 * ey > By) {
                By = 2.1 * ey;
                Bx = By * rec.BxdivBy;
            }
            rec.Bx[0] = Bx;
            rec.By[0] = By;
            rec.A = Bx * By;
            rec.G = rec.gammaG * rec.Ht * rec.A;
            N = rec.LoadF[k] + rec.G;
        }
        const char* edgeCause = "合力作用点恰在基础底面边缘（2e = B）";
        double ax = 2 * Bx - 4 * ex;
        double ay = 2 * By - 4 * ey;
        r.ax0 = ax;
        r.ay0 = ay;
        const double peak = CheckedDiv(6 * N, ax * ay, {"最大基底压力pmax", k}, edgeCause);
        double Vx = 0;
        double Vy = 0;
        if (ax > Bx) {
            const double o = ax - Bx;
            Vx = CheckedDiv(o * o * o * ay * peak, 6 * (ax * ax), {"最大基底压力pmax", k},
                            edgeCause);
        }
        if (ay > By) {
            const double o = ay - By;
            Vy = CheckedDiv(o * o * o * ax * peak, 6 * (ay * ay), {"最大基底压力pmax", k},
                            edgeCause);
        }
        const double Sy =
            (By / 2 - CheckedDiv((ax - Bx) * ay, 4 * ax, {"最大基底压力pmax", k}, edgeCause)) * Vx -
            (By / 2 + (ay - By) / 4) * Vy;
        const double Sx =
            (Bx / 2 - CheckedDiv((ay - By) * ax, 4 * ay, {"最大基底压力pmax", k}, edgeCause)) * Vy -
            (Bx / 2 + (ax - Bx) / 4) * Vx;
        const char* nCause = "该组轴力F与基础及其上土重G之和为零";
        ax = 2 * Bx - 4 * ex - CheckedDiv(4 * Sy, N, {"最大基底压力pmax", k}, nCause);
        ay = 2 * By - 4 * ey - CheckedDiv(4 * Sx, N, {"最大基底压力pmax", k}, nCause);
        if (!(ax > 0 && ay > 0))
            ThrowCalcError({"最大基底压力pmax", k}, "基础受压区长度不大于零",
                           "基础底面尺寸过小，或该组弯矩、剪力过大");
        const double pmaxk =
            CheckedDiv(6 * (N + Vx + Vy), ax * ay, {"最大基底压力pmax", k}, edgeCause);
        r.ax = ax;
        r.ay = ay;
        r.peak = peak;
        r.Vx = Vx;
        r.Vy = Vy;
        r.Sx = Sx;
        r.Sy = Sy;
        r.pmax = pmaxk;
        const double change =
            CheckedDiv(previous - pmaxk, pmaxk, {"最大基底压力pmax", k}, "该组基底压力为零");
        if (std::fabs(change) < 0.001)
            return r;
        previous = pmaxk;
    }
}

void PlanSweep(TBaseRec& rec, double Hpass, int maxRepeats) {
    rec.G = rec.gammaG * rec.Ht * rec.A;
    rec.pmax = 0;
    rec.pmin = 1e99;
    int repeats = 0;
    for (int k = 0; k < rec.LoadNum;) {
        LoadEccentricity(rec, k, Hpass);
        rec.pmax = EdgePressure(rec, k, rec.pmax, true).pmax;
        const double limit = 1.2 * rec.f;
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
        if (rec.pmax > 1.2001 * rec.f) {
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

void PressureSweep(TBaseRec& rec, const DesignCode& code, double Hpass) {
    rec.pmax = 0;
    rec.pmin = 1e99;
    rec.p = 0;
    rec.pjmax = 0;
    const double factor = code.StrengthFactor(rec);
    double running = 0;
    for (int k = 0; k < rec.LoadNum; ++k) {
        const double N = LoadEccentricity(rec, k, Hpass);
        const EdgePressureResult e = EdgePressure(rec, k, running, false);
        running = e.pmax;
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
        const double GA = CheckedDiv(rec.G, rec.A, {"基底净反力pjmax", k}, kNoBase);
        const double pj = factor * (rec.pmax - GA);
        if (pj > rec.pjmax)
            rec.pjmax = pj;
    }
}
