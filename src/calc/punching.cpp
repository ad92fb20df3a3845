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

PunchingSection PunchingSectionAt(double B, double c, double L, double face, double h0) {
    PunchingSection s;
    const double beyond = (B - c) / 2 - h0; // from the pyramid's foot to the base edge
    const double foot = face + 2 * h0;      // the pyramid's foot across the direction
    if (foot > L) {
        s.baseSide = true;
        s.am = (face + L) / 2;
        s.Al = beyond > 0 ? beyond * L : 0;
        return s;
    }
    s.am = face + h0;
    if (beyond > 0)
        s.Al = PunchingArea(B, c, face, B + face - L - c) - (face + h0) * h0;
    return s;
}

std::optional<double> PunchingDepthAt(double B, double c, double L, double face, double s,
                                      bool baseSide) {
    const std::optional<double> root =
        PunchingDepthRoot(face, PunchingArea(B, c, face, B + face - L - c), s);
    if (!baseSide || !root || face + 2 * *root <= L)
        return root;
    // The load and the resistance change monotonically with h and meet at
    // face + 2h = L, so a root beyond that lies on the base-side rule:
    // s L ((B - c)/2 - h) = (face + L)/2 h.
    return s * L * (B - c) / (face + L + 2 * s * L);
}

CheckFigures PunchingCheck(double B, double c, double L, double face, double h0, double pj,
                           double resistance) {
    const PunchingSection section = PunchingSectionAt(B, c, L, face, h0);
    CheckFigures f;
    f.applies = section.Al > 0;
    f.clause = "GB 50007-2011 8.2.8";
    f.unit = "kN";
    f.demand = pj * section.Al;
    f.capacity = resistance * section.am * h0;
    return f;
}
