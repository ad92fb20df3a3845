#include "bar_selection.h"

#include "checked_math.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <cmath>

namespace {

// A spacing below one modulus rounds down to 0: "25@0" is no designation anyone can build.
[[noreturn]] void noSpacing(std::string_view direction, double Areq, std::string_view why,
                            std::string_view change) {
    throw CalcError("无法选配" + std::string(direction) + "向钢筋：所需钢筋面积" +
                    FormatFixed(Areq, 1) + "mm²/m，" + std::string(why) + "。请" +
                    std::string(change) + "。计算已中止。");
}

} // namespace

std::string SelectBars(const TBaseRec& rec, double As, double h0, std::string_view direction) {
    // Options outside these bounds give designations no one can build (a negative
    // spacing, a diameter search that never reaches the cap).
    if (rec.dmin <= 0)
        ThrowCalcError({"钢筋直径"}, "钢筋最小直径不大于零", "钢筋最小直径输入为0或负数");
    if (rec.smax <= 0)
        ThrowCalcError({"钢筋间距"}, "钢筋最大间距不大于零", "钢筋最大间距输入为0或负数");
    if (rec.sPrecision <= 0)
        ThrowCalcError({"钢筋间距"}, "钢筋间距模数不大于零", "钢筋间距模数输入为0或负数");
    double Areq = rec.AlfaAs * As;
    const double minimum = rec.rhomin * 10000 * h0;
    if (minimum > Areq)
        Areq = minimum;
    if (!(Areq > 0))
        ThrowCalcError({"钢筋间距"}, "所需钢筋面积不大于零",
                       "弯矩为零且最小配筋率为0，或钢筋实配增大系数为0或负数");
    int d = rec.dmin - 2;
    double s = 0;
    do {
        d = d + 2;
        if (d >= 24)
            d = 25;
        s = CheckedDiv(d * (d * 785.3981633974483), Areq, {"钢筋间距"}, "所需钢筋面积过小");
    } while (!(s >= rec.smin || d == 25));
    if (s > rec.smax)
        s = rec.smax;
    // s lies in (0, smax] here, so the count of moduli fits an int.
    if (s < rec.sPrecision) {
        if (rec.smax < rec.sPrecision)
            noSpacing(direction, Areq,
                      "钢筋最大间距" + std::to_string(rec.smax) + "mm小于钢筋间距模数" +
                          std::to_string(rec.sPrecision) + "mm，间距取整后为0",
                      "增大钢筋最大间距，或减小钢筋间距模数");
        const std::string spacing = s >= 0.1 ? "仅为" + FormatFixed(s, 1) : "不足0.1";
        noSpacing(direction, Areq,
                  "直径" + std::to_string(d) + "mm的钢筋所需间距" + spacing +
                      "mm，不足一个钢筋间距模数" + std::to_string(rec.sPrecision) + "mm",
                  "增大基础高度（基础最小高度或高度放大系数），或减小钢筋间距模数");
    }
    const int moduli = static_cast<int>(std::trunc(s / rec.sPrecision));
    const long long spacing = static_cast<long long>(moduli) * rec.sPrecision;
    return std::to_string(d) + "@" + std::to_string(spacing);
}
