#include "stepped_footing.h"

#include "bearing_capacity.h"
#include "checked_math.h"
#include "load_combinations.h"
#include "model/design_error.h"
#include "model/number_text.h"
#include "net_pressure.h"
#include "reinforcement.h"
#include "shear.h"
#include "step_shape.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

int StepCount(double H0, double h0, double HsMax, double HsMin) {
    if (!(HsMax > 0))
        ThrowCalcError({"基础阶数"}, "放阶最大高度不大于零", "放阶最大高度输入为0或负数");
    if (!(HsMin > 0))
        ThrowCalcError({"基础阶数"}, "放阶最小高度不大于零", "放阶最小高度输入为0或负数");
    const double n =
        RoundHalfEven(CheckedDiv(H0, HsMax * 0.001, {"基础阶数"}, "放阶最大高度过小") + 0.499);
    const double nlow = std::trunc(CheckedDiv(h0, HsMin * 0.001, {"基础阶数"}, "放阶最小高度过小"));
    double count = n;
    if (count < nlow)
        count = nlow;
    if (count > 3)
        count = 3;
    // Step heights so large that no division is needed still leave the base itself
    // as the one step; a count of 0 would put the column in place of the base.
    if (count < 1)
        count = 1;
    return static_cast<int>(count);
}

double PunchingRoot(double q2, double q1, double q0, int step) {
    const Quantity name{"受冲切尺寸", -1, step};
    const char* cause = "基底净反力、混凝土强度或基础尺寸取值异常";
    const double root = CheckedSqrt(q1 * q1 - 4 * q2 * q0, name, cause);
    return CheckedDiv(2 * q0, q1 + root, name, cause);
}

namespace {

// Widths of the corner line through the column corner and the base corner.
struct CornerLine {
    double kxy, cy, kyx, cx;
};

[[noreturn]] void bendingLimit(int step, const char* axis, int limit) {
    throw CalcError("确定第" + std::to_string(step) + "阶" + axis + "向尺寸（受弯）时迭代" +
                    std::to_string(limit) +
                    "次仍未收敛，计算已中止。可能的原因：荷载或钢筋面积取值异常。");
}

// Step width at which the largest moment of the base beyond it equals Mcap.
// x direction: B = Bx, L = By, eccentricities along x; y swaps the roles.
// `keptBasic`: the basic combinations, fetched by the first call (at the point the
// search first reads them) and held by the caller for the next.
double bendingWidth(const TBaseRec& rec, const DesignCode& code, bool alongX, double Mcap,
                    const CornerLine& line, int step, int maxPasses,
                    std::shared_ptr<const CombinationList>& keptBasic) {
    const double B = alongX ? rec.Bx[0] : rec.By[0];
    const double L = alongX ? rec.By[0] : rec.Bx[0];
    const double c = alongX ? rec.Bc : rec.Hc;
    const double k = alongX ? line.kxy : line.kyx;
    const double c0 = alongX ? line.cy : line.cx;
    if (!keptBasic)
        keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    // Per combination, what does not change with the width: worked out in the first
    // pass, in its order (so that a fault is told as before), and kept.
    struct Combination {
        double e;
        NetPressures edges;
        double factor;
    };
    // Up to 16 combinations (every entered-set edition) on the stack: no allocation.
    std::array<Combination, 16> few;
    std::vector<Combination> many;
    if (basic.size() > few.size())
        many.resize(basic.size());
    Combination* const kept = many.empty() ? few.data() : many.data();
    // The load of combination j on the section at width bx (its pressures first
    // worked out in pass 1).
    const auto sectionLoad = [&](int j, int pass, double bx, double span, double& kernFactor,
                                 bool& kernKnown) {
        Combination& cj = kept[j];
        if (pass == 1) {
            const LoadCombination& lc = basic[static_cast<std::size_t>(j)];
            cj.e = alongX ? NetEccentricityX(rec, lc.loads, j) : NetEccentricityY(rec, lc.loads, j);
            cj.edges = NetEdgePressures(lc.loads.F, rec.G, rec.A, B, L, cj.e, j);
            cj.factor = lc.StrengthFactor(StrengthAction::Bending);
        }
        if (cj.edges.inKern && !kernKnown) {
            kernFactor = KernSectionFactor(B, bx, j);
            kernKnown = true;
        }
        const NetPressures net =
            NetPressuresAtKnownSection(cj.edges, B, cj.e, bx, cj.factor, kernFactor, j);
        return code.FaceLoad(L, span, net.pjmax, net.pjI);
    };
    // The width combination j needs: B - sqrt(48 Mcap / load).
    const auto neededWidth = [&](int j, double load) {
        const Quantity name{"受弯尺寸", j, step};
        const double q =
            CheckedDiv(48 * Mcap, load, name, "该组基底净反力为零，或基础尺寸取值异常");
        return B - CheckedSqrt(q, name, "钢筋面积或基底净反力为负");
    };
    // With 48 Mcap positive and every load positive and not so small that the
    // quotient could overflow, the width needed rises with the load (a correctly
    // rounded quotient and root are monotonic), so the largest load gives the
    // largest width, the same bits, and no other combination can fault: one
    // division and one root a pass. Otherwise every combination in turn, so that
    // a fault is told as before.
    const double moment48 = 48 * Mcap;
    const bool largestDecides = std::isfinite(moment48) && moment48 > 0 && basic.size() > 1;
    const double leastLoad = moment48 * 0x1p-1000;
    double x = B;
    for (int pass = 1;; ++pass) {
        if (pass > maxPasses)
            bendingLimit(step, alongX ? "x" : "y", maxPasses);
        double bx = x;
        if (bx < 0.5 * c)
            bx = 0.5 * c;
        double xm = 0;
        // What every combination shares at this width: the loaded span and the kern
        // factor (worked out at the first combination inside the kern, as before).
        const double span = 2 * L + k * bx + c0;
        double kernFactor = 0;
        bool kernKnown = false;
        bool largestOnly = largestDecides;
        int largest = -1;
        double largestLoad = 0;
        for (int j = 0; largestOnly && j < static_cast<int>(basic.size()); ++j) {
            const double load = sectionLoad(j, pass, bx, span, kernFactor, kernKnown);
            if (!(load > 0 && load >= leastLoad)) {
                largestOnly = false;
            } else if (largest < 0 || load > largestLoad) {
                largest = j;
                largestLoad = load;
            }
        }
        if (largestOnly) {
            if (largest >= 0) {
                const double xn = neededWidth(largest, largestLoad);
                if (!(xm >= xn))
                    xm = xn;
            }
        } else {
            kernKnown = false;
            for (int j = 0; j < static_cast<int>(basic.size()); ++j) {
                const double xn =
                    neededWidth(j, sectionLoad(j, pass, bx, span, kernFactor, kernKnown));
                if (!(xm >= xn))
                    xm = xn;
            }
        }
        x = xm;
        if (0.1 * rec.BaseSizeSnap > std::fabs(xm - bx))
            return xm;
    }
}

// GB 50007-2011 8.2.8 at a step face: where the step's side across the direction
// (c0 + k x) plus 2 h0s exceeds the base side L, the section ends at the base side.
// x is the width from the trapezoid (no corners clipped, on the safe side inside the
// base). Where its side runs past L, the width is that of the base-side rule,
// pjc (B/2 - x/2 - h0s) L = resistance h0s (c0 + k x + L)/2 (linear in x, t the
// resistance times h0s over pjc), but not less than the width xL at which the side
// reaches L: the load falls and the resistance grows with x, and at xL the exact
// section already meets the check when the base-side root lies below it.
double baseSideWidth(double x, double B, double L, double k, double c0, double h0s, double t,
                     int step) {
    if (k * x + c0 + 2 * h0s <= L)
        return x;
    const double linear = CheckedDiv(B * L - 2 * h0s * L - t * (c0 + L), L + t * k,
                                     {"受冲切尺寸", -1, step}, "基础尺寸取值异常");
    if (!(k > 0))
        return linear;
    const double xL = (L - 2 * h0s - c0) / k;
    return linear < xL ? xL : linear;
}

} // namespace

namespace {

// H[1 … n−1] for n steps, the last raised to Hmin.
void divideHeight(TBaseRec& rec, int n);
// Bx, By of steps 1 … n−1 and the column entry, for the division in the record.
void sizeSteps(TBaseRec& rec, const DesignCode& code, double pjc, std::vector<StepWidths>* trace,
               int maxBendingPasses);

} // namespace

void SteppedFootingStage(TBaseRec& rec, const DesignCode& code, double pjc, double h0,
                         std::vector<StepWidths>* trace, int maxBendingPasses) {
    ClearFloatFlags();
    // Fewer steps where the height, its modulus or Hmin leave a step of no height,
    // or the sizing an upper step wider than the one below.
    for (int n = StepCount(rec.H[0], h0, rec.HsMax, rec.HsMin);; --n) {
        if (trace != nullptr)
            trace->clear();
        divideHeight(rec, n);
        if (n > 1 && !StepHeightsProblem(rec).empty())
            continue;
        sizeSteps(rec, code, pjc, trace, maxBendingPasses);
        if (n > 1 && !StepPlansProblem(rec).empty())
            continue;
        if (const std::string problem = StepShapeProblem(rec); !problem.empty())
            throw CalcError(problem + "计算已中止。");
        return;
    }
}

namespace {

void divideHeight(TBaseRec& rec, int n) {
    rec.BaseStep = n;
    for (int j = 1; j < n; ++j)
        rec.H[j] = SnapUp((n - j) * rec.H[0] / n, rec.BaseHSnap, "基础高度模数");
    if (n > 1 && rec.H[n - 1] < rec.Hmin)
        rec.H[n - 1] = rec.Hmin;
}

void sizeSteps(TBaseRec& rec, const DesignCode& code, double pjc, std::vector<StepWidths>* trace,
               int maxBendingPasses) {
    const int n = rec.BaseStep;
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    // The loads do not change here, and a flag raised in forming the list stays set
    // until the check at the end of the step: one list serves every bending search.
    std::shared_ptr<const CombinationList> keptBasic;
    for (int d = 2; d <= n; ++d) {
        const int j = d - 1;
        const int k = n - d + 1;
        const double h0s =
            CheckedDiv(rec.H[j] - rec.aas, rec.alfah, {"台阶有效高度"}, "基础高度放大系数为零");
        const double h0p = rec.H[j] - rec.aas;

        const char* xCause = "基础宽度Bx等于柱宽bc";
        const char* yCause = "基础宽度By等于柱高hc";
        CornerLine line;
        line.kxy = CheckedDiv(By - rec.Hc, Bx - rec.Bc, {"台阶角点连线斜率"}, xCause);
        line.cy = By - line.kxy * Bx;
        line.kyx = CheckedDiv(Bx - rec.Bc, By - rec.Hc, {"台阶角点连线斜率"}, yCause);
        line.cx = Bx - line.kyx * By;

        StepWidths widths;
        widths.k = k;
        // Punching around the step, x then y.
        const double t = CheckedDiv(code.PunchingResistance(rec.ft, rec.H[j]) * h0s, pjc,
                                    {"台阶受冲切尺寸"}, "基底净反力pjc为零（轴力均为零）");
        {
            const double kk = line.kxy;
            const double cc = line.cy;
            const double q2 = 0.25 - 0.5 * kk;
            const double q1 = kk * t + (h0s - 0.5 * Bx) * kk + 0.5 * Bx + 0.5 * cc;
            const double q0 = 0.25 * (Bx * Bx) - h0s * h0s - (h0s - 0.5 * Bx) * cc - t * (cc + h0s);
            double x = PunchingRoot(q2, q1, q0, k);
            if (code.footingChecks)
                x = baseSideWidth(x, Bx, By, kk, cc, h0s, t, k);
            widths.punchX = x;
            rec.Bx[k] = x;
            rec.By[k] = kk * x + cc;
        }
        {
            const double kk = line.kyx;
            const double cc = line.cx;
            const double q2 = 0.25 - 0.5 * kk;
            const double q1 = kk * t + (h0s - 0.5 * By) * kk + 0.5 * By + 0.5 * cc;
            const double q0 = 0.25 * (By * By) - h0s * h0s - (h0s - 0.5 * By) * cc - t * (cc + h0s);
            double y = PunchingRoot(q2, q1, q0, k);
            if (code.footingChecks)
                y = baseSideWidth(y, By, Bx, kk, cc, h0s, t, k);
            widths.punchY = y;
            if (rec.By[k] < y) {
                rec.By[k] = y;
                rec.Bx[k] = kk * y + cc;
            }
        }

        // Bending: the base reinforcement must still carry the moment at the step face.
        const double McapX = MomentOfArea(rec.Asy, rec.fy, h0p, By);
        const double xm =
            bendingWidth(rec, code, true, McapX, line, k, maxBendingPasses, keptBasic);
        widths.bendX = xm;
        if (rec.Bx[k] < xm) {
            rec.Bx[k] = xm;
            rec.By[k] = line.kxy * xm + line.cy;
        }
        const double McapY = MomentOfArea(rec.Asx, rec.fy, h0p, Bx);
        const double ym =
            bendingWidth(rec, code, false, McapY, line, k, maxBendingPasses, keptBasic);
        widths.bendY = ym;
        if (rec.By[k] < ym) {
            rec.By[k] = ym;
            rec.Bx[k] = line.kyx * ym + line.cx;
        }

        // Shear at the step face (GB 50007-2011 8.2.9) where the direction asks for
        // it: b0 the width below the face, the base for step 1; for a higher step
        // its own width, on the safe side of the step below it.
        if (code.footingChecks) {
            // One direction: its width `along` on the step's line, the other
            // width `across` following it.
            const auto widenForShear = [&](bool alongX, double& along, double& across,
                                           double baseAcross, double lineCross, double slope) {
                if (!ShearApplies(rec, alongX))
                    return;
                const double b0Base = k == 1 ? baseAcross : lineCross;
                const double b0Slope = k == 1 ? 0 : slope;
                const double w = ShearStepWidth(rec, code, alongX, h0p, b0Base, b0Slope, along);
                if (along < w) {
                    along = w;
                    across = slope * w + lineCross;
                }
            };
            widenForShear(true, rec.Bx[k], rec.By[k], By, line.cy, line.kxy);
            widenForShear(false, rec.By[k], rec.Bx[k], Bx, line.cx, line.kyx);
        }

        if (trace != nullptr)
            trace->push_back(widths);

        // Overhang: the base projects at most 2.5 h0' beyond the step on each side.
        if (rec.Bx[k] < Bx - 5 * h0p)
            rec.Bx[k] = Bx - 5 * h0p;
        if (rec.By[k] < By - 5 * h0p)
            rec.By[k] = By - 5 * h0p;

        rec.Bx[k] = SnapUp(rec.Bx[k], rec.BaseSizeSnap, "基础长宽模数");
        rec.By[k] = SnapUp(rec.By[k], rec.BaseSizeSnap, "基础长宽模数");
        CheckFloatFlags("台阶尺寸");
    }
    rec.Bx[n] = rec.Bc;
    rec.By[n] = rec.Hc;
    CheckFloatFlags("台阶尺寸");
}

} // namespace
