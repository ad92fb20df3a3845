// Guarded arithmetic of the calculation: a division by zero, the square root of a
// negative number or a result that is not finite stops Calculate with a message.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

// What a guarded operation computes, for the message: the quantity's name and,
// where it belongs to one load set, that set's index (0-based; -1: none); where it
// belongs to one step, that step's number ("第2阶" before the name; 0: none), so
// that no name is built unless a message is.
struct Quantity {
    std::string_view name;
    int loadSet = -1;
    int step = 0;
};

// "第2组荷载" for index 1.
std::string LoadSetText(int loadSet);

// Throws CalcError: "无法计算<quantity>：<problem>。可能的原因：<cause>。"
[[noreturn]] void ThrowCalcError(Quantity quantity, std::string_view problem,
                                 std::string_view cause);

inline double CheckedFinite(double value, Quantity quantity, std::string_view cause) {
    if (!std::isfinite(value))
        ThrowCalcError(quantity, "结果不是有限数（数值溢出或无效）", cause);
    return value;
}

// The cause given is the likely one for a zero divisor or a negative radicand; a
// result that overflows is put down to values too large.
inline constexpr std::string_view kOverflowCause = "输入的荷载、尺寸或参数数值过大";

inline double CheckedDiv(double numerator, double denominator, Quantity quantity,
                         std::string_view cause) {
    if (denominator == 0.0)
        ThrowCalcError(quantity, "除数为零", cause);
    return CheckedFinite(numerator / denominator, quantity, kOverflowCause);
}

inline double CheckedSqrt(double value, Quantity quantity, std::string_view cause) {
    if (!(value >= 0.0)) // NaN included
        ThrowCalcError(quantity, "对负数开平方", cause);
    return CheckedFinite(std::sqrt(value), quantity, kOverflowCause);
}

// Backstop for faults no single guard sees (an overflow inside a product, inf - inf):
// clear the floating-point exception flags before a stage, test them after it.
// Only the flags CheckFloatFlags tests are cleared, and only where one is set:
// clearing costs far more than testing.
void ClearFloatFlags();
void CheckFloatFlags(std::string_view stage);
