#include "footing_height.h"

#include "base_pressure.h"
#include "bearing_capacity.h"
#include "checked_math.h"
#include "model/design_error.h"
#include "punching.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The depth one side of the column needs, with rp the net pressure over the resistance.
double sideDepth(std::optional<double> h0, double rp, std::string_view name) {
    if (1 + rp == 0)
        ThrowCalcError({name}, "除数为零", "基底净反力pjmax异常（为负）");
    if (!h0)
        ThrowCalcError({name}, "对负数开平方", "基础底面不大于柱截面，或基底净反力pjmax为负");
    return CheckedFinite(*h0, {name}, kOverflowCause);
}

} // namespace

double PunchingDepth(const TBaseRec& rec, const DesignCode& code, double h, double pjmax) {
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    // How far the x-side trapezoid overruns By; its negative, how far the y side
    // overruns Bx.
    const double tclip = Bx + rec.Hc - By - rec.Bc;
    if (!(rec.ft > 0))
        ThrowCalcError({"受冲切所需有效高度h0"}, "混凝土抗拉强度设计值ft不大于零",
                       "砼强度等级为“其它”时ft输入为0或负数");
    const double rp = pjmax / code.PunchingResistance(rec.ft, h);
    // GB 50007-2011 8.2.8: where the 45° line leaves the base, the section ends at
    // the base side.
    const bool baseSide = code.footingChecks;
    const double h0x =
        sideDepth(baseSide ? PunchingDepthAt(Bx, rec.Bc, By, rec.Hc, rp, true)
                           : PunchingDepthRoot(rec.Hc, PunchingArea(Bx, rec.Bc, rec.Hc, tclip), rp),
                  rp, "受冲切所需有效高度h0x");
    const double h0y = sideDepth(
        baseSide ? PunchingDepthAt(By, rec.Hc, Bx, rec.Bc, rp, true)
                 : PunchingDepthRoot(rec.Bc, PunchingArea(By, rec.Hc, rec.Bc, -tclip), rp),
        rp, "受冲切所需有效高度h0y");
    double h0 = h0x;
    if (h0 < h0y)
        h0 = h0y;
    return h0;
}

void FootingHeight(TBaseRec& rec, double h0) {
    double H = rec.alfah * h0;
    if (H < 0.2 * (rec.Bx[0] - rec.Bc))
        H = 0.2 * (rec.Bx[0] - rec.Bc);
    if (H < 0.2 * (rec.By[0] - rec.Hc))
        H = 0.2 * (rec.By[0] - rec.Hc);
    H = SnapUp(H + rec.aas, rec.BaseHSnap, "基础高度模数");
    if (H < rec.Hmin)
        H = rec.Hmin;
    rec.H[0] = H;
}

namespace {

struct PassStart {
    double Bx, By, H;
};

void checkPlanAndPressures(const TBaseRec& rec, double pjmax) {
    const char* cause = "荷载或尺寸数值过大";
    CheckedFinite(rec.Bx[0], {"基础宽度Bx"}, cause);
    CheckedFinite(rec.By[0], {"基础宽度By"}, cause);
    CheckedFinite(rec.A, {"基础底面积A"}, cause);
    CheckedFinite(rec.G, {"基础及其上土重G"}, cause);
    CheckedFinite(rec.p, {"平均基底压力p"}, cause);
    CheckedFinite(rec.pmax, {"最大基底压力pmax"}, cause);
    CheckedFinite(pjmax, {"基底净反力pjmax"}, cause);
}

} // namespace

int SizeFooting(TBaseRec& rec, const DesignCode& code, int maxPasses, double Hfloor) {
    ClearFloatFlags();
    DesignBearingCapacity(rec, code, 0);
    const double bw = FirstPlanEstimate(rec);
    DesignBearingCapacity(rec, code, bw);
    CheckFloatFlags("地基承载力和基础底面积");
    rec.H[0] = rec.Hmin < Hfloor ? Hfloor : rec.Hmin;

    // Start of every pass, to recognise a loop that has begun to repeat itself:
    // the lever arm of the shears can move the governing pressure across a rounding
    // step and the height then swings between two values for ever.
    std::vector<PassStart> starts;
    starts.reserve(8);
    for (int pass = 1;; ++pass) {
        if (pass > maxPasses)
            throw CalcError("基础尺寸经" + std::to_string(maxPasses) +
                            "轮迭代仍未稳定，计算已中止。可能的原因：基础长宽放大系数或高度放大"
                            "系数取值异常，或荷载数值异常。");
        double Hpass = rec.H[0];
        bool repeated = false;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const PassStart& s = starts[i];
            if (s.Bx == rec.Bx[0] && s.By == rec.By[0] && s.H == Hpass) {
                for (std::size_t j = i; j < starts.size(); ++j)
                    if (starts[j].H > Hpass)
                        Hpass = starts[j].H;
                repeated = true;
                break;
            }
        }
        starts.push_back({rec.Bx[0], rec.By[0], Hpass});
        ClearFloatFlags();
        if (pass > 1) {
            // The enlargement by alfab is applied once per pass by RoundPlan: start
            // the sweep from the plan the checks required, not the enlarged one.
            const char* cause = "基础长宽放大系数为零";
            rec.Bx[0] = CheckedDiv(rec.Bx[0], rec.alfab, {"基础宽度Bx"}, cause);
            rec.By[0] = CheckedDiv(rec.By[0], rec.alfab, {"基础宽度By"}, cause);
            rec.A = rec.Bx[0] * rec.By[0];
            rec.G = rec.gammaG * rec.Ht * rec.A;
        }
        PlanSweep(rec, Hpass);
        RoundPlan(rec);
        const double pjmax = PressureSweep(rec, code, Hpass);
        rec.ft = GetFt(code.Tables(), rec);
        FootingHeight(rec, PunchingDepth(rec, code, Hpass, pjmax));
        if (rec.H[0] < Hfloor)
            rec.H[0] = Hfloor;
        checkPlanAndPressures(rec, pjmax);
        CheckFloatFlags("基础尺寸和基底压力");
        if (rec.H[0] == Hpass)
            return pass;
        if (repeated && rec.H[0] <= Hpass) {
            // Punching is met with the height this pass began with, and the
            // pressures in the record were computed with that lever arm.
            rec.H[0] = Hpass;
            return pass;
        }
    }
}
