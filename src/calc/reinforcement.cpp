#include "reinforcement.h"

#include "bar_selection.h"
#include "checked_math.h"
#include "net_pressure.h"

double FaceMoment(double B, double c, double L, double cAlong, double pjmax, double pjI) {
    const double o = B - c;
    return o * o * (2 * L + cAlong) * (pjmax + pjI) / 48;
}

double AreaPerMetre(double M, double fy, double h0, double B) {
    return CheckedDiv(1000 * M, 0.9 * fy * h0 * B, {"钢筋面积"},
                      "钢筋强度设计值fy为零，或有效高度、基础宽度为零");
}

ReinforcementResult ReinforcementStage(TBaseRec& rec, const FreeStrengthTexts& free) {
    ClearFloatFlags();
    ReinforcementResult r;
    rec.Mx = 0;
    rec.My = 0;
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    for (int k = 0; k < rec.LoadNum; ++k) {
        const double F = rec.LoadF[k];
        rec.ex = NetEccentricityX(rec, k);
        StoreNetPressures(rec, NetPressureRule(F, rec.G, rec.A, Bx, By, rec.ex, rec.Bc, k));
        const double My = FaceMoment(Bx, rec.Bc, By, rec.Hc, rec.pjmax, rec.pjI);
        if (!(rec.My >= My))
            rec.My = My;
        rec.ey = NetEccentricityY(rec, k);
        StoreNetPressures(rec, NetPressureRule(F, rec.G, rec.A, By, Bx, rec.ey, rec.Hc, k));
        const double Mx = FaceMoment(By, rec.Hc, Bx, rec.Bc, rec.pjmax, rec.pjI);
        if (!(rec.Mx >= Mx))
            rec.Mx = Mx;
        const char* cause = "基础底面尺寸为零";
        const double v = CheckedDiv((1 + CheckedDiv(6 * rec.ex, Bx, {"基底净反力pjc", k}, cause) +
                                     CheckedDiv(6 * rec.ey, By, {"基底净反力pjc", k}, cause)) *
                                        F,
                                    rec.A, {"基底净反力pjc", k}, cause);
        if (!(r.pjc >= v))
            r.pjc = v;
    }
    r.h0 = rec.H[0] - rec.aas;
    // A cover as deep as the footing leaves no lever arm: the areas would divide by
    // zero or turn negative.
    if (!(r.h0 > 0))
        ThrowCalcError({"有效高度h0"}, "基础高度H不大于钢筋合力点至底面距离as",
                       "基础高度过小或as过大");
    rec.fy = GetFy(rec, free);
    if (!(rec.fy > 0))
        ThrowCalcError({"钢筋面积"}, "钢筋强度设计值fy不大于零",
                       "钢筋类别为“其它”时fy输入为0或负数");
    rec.Asx = AreaPerMetre(rec.Mx, rec.fy, r.h0, Bx);
    rec.Asy = AreaPerMetre(rec.My, rec.fy, r.h0, By);
    CheckedFinite(rec.Mx, {"弯矩Mx"}, "荷载或尺寸数值过大");
    CheckedFinite(rec.My, {"弯矩My"}, "荷载或尺寸数值过大");
    CheckFloatFlags("弯矩和钢筋面积");
    rec.BarsX = SelectBars(rec, rec.Asx, r.h0, "x");
    rec.BarsY = SelectBars(rec, rec.Asy, r.h0, "y");
    return r;
}
