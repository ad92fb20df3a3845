// Net soil pressure of one load set (the column loads alone, without the weight of
// footing and soil) in one direction: edge pressure and pressure at a section.
#pragma once

#include "checked_math.h"
#include "model/base_rec.h"
#include "model/load_set.h"

struct NetPressures {
    double pjmax = 0;   // at the more loaded edge
    double pjmin = 0;   // at the other edge; only inside the kern
    double pjI = 0;     // at the section c/2 from the centre, on the loaded side
    bool inKern = true; // 6 e <= B
};

// Eccentricities of the net load F alone, the shears acting at the footing height
// H[0]: x from My and Qx, y from Mx and Qy. k names the set in messages.
double NetEccentricityX(const TBaseRec& rec, const LoadSet& s, int k);
double NetEccentricityY(const TBaseRec& rec, const LoadSet& s, int k);

// Every pressure below is formed from a combination's loads and then multiplied by
// `factor`, the combination's factor for strength (LoadCombination::factor).
// `loadSet` (0-based, -1: none) only names the load set in an error message.

// The straight-line (kern) distribution: pjmax = (1 + 6e/B) F/A,
// pjmin = (1 - 6e/B) F/A, pjI interpolated at the section of width c.
NetPressures KernNetPressures(double F, double A, double B, double e, double c, double factor,
                              int loadSet = -1);

// KernNetPressures in two parts, likewise: the kern edge pressures (before the
// factor), then NetPressuresAtSection at each section.
NetPressures KernEdgePressures(double F, double A, double B, double e, int loadSet = -1);

// The full rule. Inside the kern as above. Outside it (6e > B) the edge pressure of
// the rigid base under the gross load N = F + G, less G/A: with e' = e F / N,
// full contact (6e' <= B) keeps the kern pjmax, otherwise the no-tension triangle
// 2N / (3L (B/2 - e')) - G/A; pjI falls linearly to zero at 2B - 4e from the
// loaded edge, and pjmin is not computed. B across the section, L along it.
NetPressures NetPressureRule(double F, double G, double A, double B, double L, double e, double c,
                             double factor, int loadSet = -1);

// NetPressureRule in two parts, for a search over the section width c: the edge
// pressures, which do not depend on c (before the factor, pjI not set), then the
// pressure at the section and the factor. The two give NetPressureRule's figures
// bit for bit.
NetPressures NetEdgePressures(double F, double G, double A, double B, double L, double e,
                              int loadSet = -1);
// Inline: the bending widths evaluate it for every combination in every pass.
inline NetPressures NetPressuresAtSection(NetPressures edges, double B, double e, double c,
                                          double factor, int loadSet = -1);

// The kern interpolation's factor at the section of width c, c/2 over B plus 1/2:
// the same for every combination at one section. `loadSet` names the first
// combination that needs it in the message.
inline double KernSectionFactor(double B, double c, int loadSet = -1);
// NetPressuresAtSection with that factor already worked out for B and c (unused
// outside the kern): the same figures, bit for bit.
inline NetPressures NetPressuresAtKnownSection(NetPressures edges, double B, double e, double c,
                                               double factor, double kernFactor, int loadSet = -1);

// Net pressure at the most loaded corner, both eccentricities of one load set
// taken with the kern formula: (1 + 6 ex/Bx + 6 ey/By) F / A.
double CornerNetPressure(double F, double A, double Bx, double ex, double By, double ey,
                         double factor, int loadSet = -1);

namespace net_pressure_detail {

inline NetPressures scaled(NetPressures net, double factor) {
    net.pjmax = factor * net.pjmax;
    net.pjmin = factor * net.pjmin;
    net.pjI = factor * net.pjI;
    return net;
}

inline NetPressures kernWithFactor(NetPressures net, double kernFactor) {
    net.pjI = net.pjmin + (net.pjmax - net.pjmin) * kernFactor;
    return net;
}

inline NetPressures kernAtSection(NetPressures net, double B, double c, int loadSet) {
    return kernWithFactor(net, KernSectionFactor(B, c, loadSet));
}

inline NetPressures liftedAtSection(NetPressures net, double B, double e, double c, int loadSet) {
    const double pjI =
        CheckedDiv((1.5 * B - 4 * e + 0.5 * c) * net.pjmax, 2 * B - 4 * e,
                   {"柱边处基底净反力pjI", loadSet}, "该组净偏心距恰为基础宽度的一半（2B = 4e）");
    net.pjI = pjI < 0 ? 0 : pjI;
    return net;
}

} // namespace net_pressure_detail

inline double KernSectionFactor(double B, double c, int loadSet) {
    return CheckedDiv(0.5 * c, B, {"基底净反力pjI", loadSet}, "基础底面尺寸为零") + 0.5;
}

inline NetPressures NetPressuresAtSection(NetPressures net, double B, double e, double c,
                                          double factor, int loadSet) {
    using namespace net_pressure_detail;
    if (net.inKern)
        return scaled(kernAtSection(net, B, c, loadSet), factor);
    return scaled(liftedAtSection(net, B, e, c, loadSet), factor);
}

inline NetPressures NetPressuresAtKnownSection(NetPressures net, double B, double e, double c,
                                               double factor, double kernFactor, int loadSet) {
    using namespace net_pressure_detail;
    if (net.inKern)
        return scaled(kernWithFactor(net, kernFactor), factor);
    return scaled(liftedAtSection(net, B, e, c, loadSet), factor);
}
