#include "sloped_footing.h"

#include "bearing_capacity.h"
#include "checked_math.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <cmath>
#include <string>

namespace {

std::string mm(double m) {
    return FormatFixed(1000 * m, 0) + "mm";
}

} // namespace

bool IsSloped(const FootingInput& input) {
    return input.Shape == FootingShape::Sloped;
}

void CheckSlopedInput(const FootingInput& input) {
    const double h1 = input.Slope.EdgeHeight;
    const double ledge = input.Slope.Ledge;
    if (!std::isfinite(h1) || !(h1 > 0))
        throw InputError("“锥形边缘高度”应大于0，现为" + FormatFixed(1000 * h1, 0) + "mm。");
    if (!std::isfinite(ledge) || ledge < 0)
        throw InputError("“柱边台宽”不应为负数，现为" + FormatFixed(1000 * ledge, 0) + "mm。");
}

void CheckSlopedFooting(const TBaseRec& rec) {
    CheckSlopedInput(rec);
    const double H = rec.H[0];
    const double h1 = rec.Slope.EdgeHeight;
    if (!(h1 < H))
        throw InputError("锥形基础的边缘高度h1=" + mm(h1) + "不小于基础总高度H=" + mm(H) +
                         "，没有坡面：请减小“锥形边缘高度”或加大基础高度。");
    // The edge section needs an effective depth h1 − as above zero.
    if (!(h1 > rec.aas))
        throw InputError("锥形基础的边缘高度h1=" + mm(h1) + "不大于钢筋合力点至底面距离as=" +
                         mm(rec.aas) + "，边缘处没有有效高度：请加大“锥形边缘高度”或减小“as”。");
    const double a = PlatformX(rec);
    const double b = PlatformY(rec);
    for (const bool alongX : {true, false}) {
        const double platform = alongX ? a : b;
        const double base = alongX ? rec.Bx[0] : rec.By[0];
        if (!(platform < base))
            throw InputError(std::string("锥形基础顶面平台") + (alongX ? "x" : "y") + "向宽度" +
                             mm(platform) + "（柱" + (alongX ? "宽bc" : "高hc") +
                             "加两侧柱边台宽）不小于基础底面宽度" + mm(base) +
                             "：平台不能宽于基础底面，请减小“柱边台宽”或加大基础底面。");
    }
}

void SlopedFootingStage(TBaseRec& rec) {
    rec.BaseStep = 1;
    rec.Bx[1] = rec.Bc;
    rec.By[1] = rec.Hc;
    CheckSlopedFooting(rec);
}

double SlopedHeightFloor(const TBaseRec& rec) {
    return SnapUp(rec.Slope.EdgeHeight + 0.001, rec.BaseHSnap, "基础高度模数");
}

double SlopedShearWidth(double b1, double b2, double h1Sloped, double h0) {
    const char* cause = "基础高度等于钢筋合力点至底面距离as，或基础底面宽度为零";
    const double r = CheckedDiv(h1Sloped, h0, {"受剪截面折算宽度b0"}, cause);
    const double w = CheckedDiv(b2, b1, {"受剪截面折算宽度b0"}, cause);
    return (1 - 0.5 * r * (1 - w)) * b1;
}

double SlopedShearWidthOf(const TBaseRec& rec, bool alongX) {
    const double b1 = alongX ? rec.By[0] : rec.Bx[0];
    const double b2 = alongX ? PlatformY(rec) : PlatformX(rec);
    return SlopedShearWidth(b1, b2, rec.H[0] - rec.Slope.EdgeHeight, rec.H[0] - rec.aas);
}

double SlopeRatio(const TBaseRec& rec, bool alongX) {
    const double base = alongX ? rec.Bx[0] : rec.By[0];
    const double platform = alongX ? PlatformX(rec) : PlatformY(rec);
    const double run = (base - platform) / 2;
    if (!(run > 0))
        CheckSlopedFooting(rec); // names the platform that is too wide
    return (rec.H[0] - rec.Slope.EdgeHeight) / run;
}

SlopedBody SlopedBodyOf(const TBaseRec& rec) {
    SlopedBody s;
    s.A = rec.Bx[0];
    s.B = rec.By[0];
    s.h1 = rec.Slope.EdgeHeight;
    s.H = rec.H[0];
    s.a = PlatformX(rec);
    s.b = PlatformY(rec);
    return s;
}
