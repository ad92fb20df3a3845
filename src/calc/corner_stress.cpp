#include "corner_stress.h"

#include "checked_math.h"

#include <cmath>
#include <numbers>

// With R = √(l²+b²+z²), R0 = √(l²+b²), the corner stress factor
// α = [lbz(l²+b²+2z²)/((l²+z²)(b²+z²)R) + arctan(lb/(zR))]/2π integrates to
// 2π·∫α dz = z·arctan(lb/(zR)) + l·ln[(R−b)(R0+b)/((R+b)(R0−b))]
//                             + b·ln[(R−l)(R0+l)/((R+l)(R0−l))].
// (R−b)/(R+b) = (l²+z²)/(R+b)² keeps the logarithms free of cancellation at depth,
// and log1p with R − R0 = z²/(R + R0) near the base (where ᾱ must not pass 0.25).
double MeanCornerCoefficient(double l, double b, double z) {
    constexpr const char* kCause = "基础底面尺寸为零或负数，或计算深度为负数";
    if (!(l > 0) || !(b > 0) || !std::isfinite(l) || !std::isfinite(b))
        ThrowCalcError({"平均附加应力系数ᾱ"}, "矩形荷载面的边长不大于零", kCause);
    if (!(z >= 0) || !std::isfinite(z))
        ThrowCalcError({"平均附加应力系数ᾱ"}, "计算深度为负数或不是有限数", kCause);
    // Scale by the shorter side so the terms stay of order one.
    const double s = std::fmin(l, b);
    const double m = l / s;
    const double n = b / s;
    const double t = z / s;
    // The average falls from 0.25 in proportion to t: below 1e-12 it is 0.25.
    if (t < 1e-12)
        return 0.25;
    const double R = std::sqrt(m * m + n * n + t * t);
    const double R0 = std::sqrt(m * m + n * n);
    const double rise = t * t / (R + R0); // R − R0
    const double logB = std::log1p(t * t / (m * m)) - 2 * std::log1p(rise / (R0 + n));
    const double logL = std::log1p(t * t / (n * n)) - 2 * std::log1p(rise / (R0 + m));
    const double integral = t * std::atan(m * n / (t * R)) + m * logB + n * logL;
    return CheckedFinite(integral / (2 * std::numbers::pi * t), {"平均附加应力系数ᾱ"},
                         "计算深度与基础尺寸之比过大");
}

double MeanCentreCoefficient(double L, double B, double z) {
    return 4 * MeanCornerCoefficient(L / 2, B / 2, z);
}
