#include "whole_number.h"

#include "number_text.h"

#include <cmath>
#include <limits>

std::optional<long long> ToWhole(double x, double limit) {
    if (!std::isfinite(x) || !(std::fabs(x) <= limit))
        return std::nullopt;
    return static_cast<long long>(x);
}

std::optional<int> ToInt(double x) {
    const std::optional<long long> n = ToWhole(x, std::numeric_limits<int>::max());
    if (!n)
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<long long> RoundedShownWhole(double x) {
    return ToWhole(RoundHalfEven(x), kShownWholeLimit);
}

std::optional<long long> WholeMillimetres(double metres) {
    return RoundedShownWhole(metres * 1000);
}
