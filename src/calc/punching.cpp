#include "punching.h"

#include <cmath>

double PunchingArea(double B, double c, double cAlong, double excess) {
    const double area = (B - c) * (B - c + 2 * cAlong) / 4;
    return excess > 0 ? area - excess * excess / 4 : area;
}

std::optional<double> PunchingDepthRoot(double side, double area, double s) {
    const double radicand = side * side + 4 * area * s / (1 + s);
    if (!(radicand >= 0))
        return std::nullopt;
    return (std::sqrt(radicand) - side) / 2;
}
