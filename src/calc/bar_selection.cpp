#include "bar_selection.h"

#include "checked_math.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// No bar meets the area at a spacing within the range: "25@0" or a spacing below
// smin is no designation anyone should build.
[[noreturn]] void noSpacing(std::string_view direction, double Areq, std::string_view why,
                            std::string_view change) {
    throw CalcError("无法选配" + std::string(direction) + "向钢筋：所需钢筋面积" +
                    FormatFixed(Areq, 1) + "mm²/m，" + std::string(why) + "。请" +
                    std::string(change) + "。计算已中止。");
}

} // namespace

BarOptions BarOptionsOf(const TBaseRec& rec) {
    return {rec.dmin, rec.smax, rec.smin, rec.sPrecision, rec.rhomin, rec.AlfaAs};
}

std::string SelectBars(const TBaseRec& rec, double As, double h0, std::string_view direction) {
    return SelectBars(BarOptionsOf(rec), As, h0, direction);
}

std::string SelectBars(const BarOptions& options, double As, double h0,
                       std::string_view direction) {
    // Options outside these bounds give designations no one can build (a negative
    // spacing, a diameter search that never reaches the cap).
    if (options.dmin <= 0)
        ThrowCalcError({"钢筋直径"}, "钢筋最小直径不大于零", "钢筋最小直径输入为0或负数");
    if (options.smax <= 0)
        ThrowCalcError({"钢筋间距"}, "钢筋最大间距不大于零", "钢筋最大间距输入为0或负数");
    if (options.sPrecision <= 0)
        ThrowCalcError({"钢筋间距"}, "钢筋间距模数不大于零", "钢筋间距模数输入为0或负数");
    double Areq = options.AlfaAs * As;
    const double minimum = options.rhomin * 10000 * h0;
    if (minimum > Areq)
        Areq = minimum;
    if (!(Areq > 0))
        ThrowCalcError({"钢筋间距"}, "所需钢筋面积不大于零",
                       "弯矩为零且最小配筋率为0，或钢筋实配增大系数为0或负数");
    if (options.smin > options.smax)
        noSpacing(direction, Areq,
                  "钢筋最小间距" + std::to_string(options.smin) + "mm大于钢筋最大间距" +
                      std::to_string(options.smax) + "mm（含规范限值）",
                  "调整钢筋最小间距或最大间距");
    // The spacing is a multiple of the modulus within [smin, smax] (8.2.1-3 sets
    // 100 … 200 mm under GB 50007-2011): rounding down must not leave the range.
    const long long top =
        static_cast<long long>(options.smax / options.sPrecision) * options.sPrecision;
    if (top < options.smin || top <= 0)
        noSpacing(direction, Areq,
                  "钢筋间距范围" + std::to_string(std::max(options.smin, 0)) + "～" +
                      std::to_string(options.smax) + "mm内没有钢筋间距模数" +
                      std::to_string(options.sPrecision) + "mm的整倍数",
                  "调整钢筋最大间距、最小间距或减小钢筋间距模数");
    int d = options.dmin - 2;
    double s = 0;
    for (;;) {
        d = d + 2;
        if (d >= 24)
            d = 25;
        s = CheckedDiv(d * (d * 785.3981633974483), Areq, {"钢筋间距"}, "所需钢筋面积过小");
        if (s >= options.smin) {
            if (s > options.smax)
                s = options.smax;
            // s lies in [smin, smax] here, so the count of moduli fits an int.
            const int moduli = static_cast<int>(std::trunc(s / options.sPrecision));
            const long long spacing = static_cast<long long>(moduli) * options.sPrecision;
            if (spacing >= options.smin && spacing > 0) {
                // "14@150", written without temporaries.
                char text[48];
                char* end = std::to_chars(text, text + sizeof text, d).ptr;
                *end++ = '@';
                end = std::to_chars(end, text + sizeof text, spacing).ptr;
                return std::string(text, end);
            }
            // No multiple of the modulus between smin and s: a larger bar.
        }
        if (d == 25)
            break;
    }
    const double provided =
        25 * (25 * 785.3981633974483) / std::max(options.smin, options.sPrecision);
    noSpacing(direction, Areq,
              "直径25mm的钢筋在最小间距" +
                  std::to_string(std::max(options.smin, options.sPrecision)) + "mm时仅能提供" +
                  FormatFixed(provided, 1) + "mm²/m",
              "增大基础高度（基础最小高度或高度放大系数），或减小钢筋最小间距");
}
