#include "net_pressure.h"

#include "checked_math.h"

#include <cmath>

using net_pressure_detail::kernAtSection;
using net_pressure_detail::scaled;

namespace {

constexpr const char* kZeroF = "该组轴力F为零";

} // namespace

double NetEccentricityX(const TBaseRec& rec, const LoadSet& s, int k) {
    return std::fabs(CheckedDiv(s.My + s.Qx * rec.H[0], s.F, {"净偏心距ex", k}, kZeroF));
}

double NetEccentricityY(const TBaseRec& rec, const LoadSet& s, int k) {
    return std::fabs(CheckedDiv(s.Mx - s.Qy * rec.H[0], s.F, {"净偏心距ey", k}, kZeroF));
}

NetPressures KernNetPressures(double F, double A, double B, double e, double c, double factor,
                              int loadSet) {
    return scaled(kernAtSection(KernEdgePressures(F, A, B, e, loadSet), B, c, loadSet), factor);
}

NetPressures KernEdgePressures(double F, double A, double B, double e, int loadSet) {
    const char* cause = "基础底面尺寸为零";
    const double r = CheckedDiv(6 * e, B, {"基底净反力", loadSet}, cause);
    NetPressures net;
    net.pjmax = CheckedDiv((1 + r) * F, A, {"基底净反力pjmax", loadSet}, cause);
    net.pjmin = CheckedDiv((1 - r) * F, A, {"基底净反力pjmin", loadSet}, cause);
    return net;
}

NetPressures NetEdgePressures(double F, double G, double A, double B, double L, double e,
                              int loadSet) {
    if (6 * e <= B)
        return KernEdgePressures(F, A, B, e, loadSet);
    NetPressures net;
    net.inKern = false;
    const char* cause = "基础底面尺寸为零";
    const double N = F + G;
    const double e1 =
        CheckedDiv(e * F, N, {"总荷载偏心距e′", loadSet}, "该组轴力F与基础及其上土重G之和为零");
    if (6 * e1 <= B) {
        net.pjmax = CheckedDiv((1 + CheckedDiv(6 * e, B, {"基底净反力pjmax", loadSet}, cause)) * F,
                               A, {"基底净反力pjmax", loadSet}, cause);
    } else {
        const double arm = B / 2 - e1;
        if (!(arm > 0))
            ThrowCalcError({"基底净反力pjmax", loadSet},
                           "总荷载的合力作用点位于基础底面边缘或以外（B/2 − e′ ≤ 0）",
                           "基础底面尺寸过小，或该组弯矩、剪力过大");
        net.pjmax = CheckedDiv(2 * N, 3 * L * arm, {"基底净反力pjmax", loadSet}, cause) -
                    CheckedDiv(G, A, {"基底净反力pjmax", loadSet}, cause);
    }
    return net;
}

NetPressures NetPressureRule(double F, double G, double A, double B, double L, double e, double c,
                             double factor, int loadSet) {
    return NetPressuresAtSection(NetEdgePressures(F, G, A, B, L, e, loadSet), B, e, c, factor,
                                 loadSet);
}

double CornerNetPressure(double F, double A, double Bx, double ex, double By, double ey,
                         double factor, int loadSet) {
    const char* cause = "基础底面尺寸为零";
    return factor * CheckedDiv((1 + CheckedDiv(6 * ex, Bx, {"基底净反力pjc", loadSet}, cause) +
                                CheckedDiv(6 * ey, By, {"基底净反力pjc", loadSet}, cause)) *
                                   F,
                               A, {"基底净反力pjc", loadSet}, cause);
}
