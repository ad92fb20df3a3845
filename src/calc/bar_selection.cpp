#include "bar_selection.h"

#include "checked_math.h"

#include <cmath>

std::string SelectBars(const TBaseRec& rec, double As, double h0) {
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
    const long long spacing =
        static_cast<long long>(std::trunc(s / rec.sPrecision)) * rec.sPrecision;
    return std::to_string(d) + "@" + std::to_string(spacing);
}
