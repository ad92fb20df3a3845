#include "shear.h"

#include "checked_math.h"
#include "lifted_base.h"
#include "load_combinations.h"
#include "net_pressure.h"
#include "sloped_footing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// a + bx·x + by·y over the plan, x and y from the centre of the base with the most
// loaded corner at (+Bx/2, +By/2).
struct Plane {
    double a, bx, by;
    double at(double x, double y) const { return a + bx * x + by * y; }
};

// The plane of one basic combination and the factor its integral takes (γRE
// for shear included).
struct NetPlane {
    Plane plane;
    double factor;
};

struct Point {
    double x, y;
};

// ∫ max(0, plane) over the rectangle [x0, x1] × [y0, y1]: the rectangle cut to the
// half-plane where the plane is not negative (a convex polygon of up to five
// corners), then the linear function over its triangles, exactly.
double positivePartIntegral(const Plane& q, double x0, double x1, double y0, double y1) {
    if (!(x1 > x0) || !(y1 > y0))
        return 0;
    const Point rect[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Point poly[8];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const Point a = rect[i];
        const Point b = rect[i == 3 ? 0 : i + 1];
        const double qa = q.at(a.x, a.y);
        const double qb = q.at(b.x, b.y);
        if (qa >= 0)
            poly[n++] = a;
        if ((qa > 0 && qb < 0) || (qa < 0 && qb > 0)) {
            const double u = qa / (qa - qb);
            poly[n++] = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
        }
    }
    double sum = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const Point a = poly[0], b = poly[i], c = poly[i + 1];
        const double area = 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        sum += area * (q.at(a.x, a.y) + q.at(b.x, b.y) + q.at(c.x, c.y)) / 3;
    }
    return sum;
}

// The net pressure plane of every basic combination: contact pressure less G/A
// (G/A not below zero), before the factor and the cut at zero.
std::vector<NetPlane> netPlanes(const TBaseRec& rec, const DesignCode& code) {
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    const double A = Bx * By;
    const char* cause = "基础底面尺寸为零";
    const double g = std::max(0.0, CheckedDiv(rec.G, A, {"受剪验算的基底净反力"}, cause));
    std::vector<NetPlane> planes;
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    for (int k = 0; k < static_cast<int>(basic.size()); ++k) {
        const LoadSet& s = basic[static_cast<std::size_t>(k)].loads;
        const double N = s.F + rec.G;
        const char* zeroN = "该组轴力F与基础及其上土重G之和为零";
        const double ex = CheckedDiv(std::fabs(s.My + rec.H[0] * s.Qx), N, {"偏心距ex", k}, zeroN);
        const double ey = CheckedDiv(std::fabs(s.Mx - rec.H[0] * s.Qy), N, {"偏心距ey", k}, zeroN);
        const double tx = CheckedDiv(6 * ex, Bx, {"受剪验算的基底净反力", k}, cause);
        const double ty = CheckedDiv(6 * ey, By, {"受剪验算的基底净反力", k}, cause);
        Plane p{};
        if (1 - tx - ty >= 0) {
            const double mean = N / A;
            p = {mean, 2 * tx * mean / Bx, 2 * ty * mean / By};
        } else {
            const LiftedPressure l = ExactLiftedPressure(N, ex, ey, Bx, By, k);
            p = {l.pmax - l.bx * Bx / 2 - l.by * By / 2, l.bx, l.by};
        }
        p.a -= g;
        planes.push_back(
            {p, basic[static_cast<std::size_t>(k)].StrengthFactor(StrengthAction::Shear)});
    }
    return planes;
}

struct SectionGeometry {
    double along;  // block side along the direction (column or step)
    double across; // block side across it
    double h0;     // effective depth of the section
};

SectionGeometry sectionGeometry(const TBaseRec& rec, bool alongX, int section) {
    const int n = rec.BaseStep;
    const double bx = section == 1 ? rec.Bc : rec.Bx[n - section + 1];
    const double by = section == 1 ? rec.Hc : rec.By[n - section + 1];
    return {alongX ? bx : by, alongX ? by : bx, rec.H[section - 1] - rec.aas};
}

// The largest shear beyond the offset; `governing`, where given, receives the index
// of the combination that gives it.
double forceBeyond(const std::vector<NetPlane>& planes, const TBaseRec& rec, bool alongX,
                   double offset, int* governing = nullptr) {
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    double Vs = 0;
    for (std::size_t k = 0; k < planes.size(); ++k) {
        const auto& [p, factor] = planes[k];
        const double v = alongX ? positivePartIntegral(p, offset, Bx / 2, -By / 2, By / 2)
                                : positivePartIntegral(p, -Bx / 2, Bx / 2, offset, By / 2);
        if (factor * v > Vs) {
            Vs = factor * v;
            if (governing)
                *governing = static_cast<int>(k);
        }
    }
    return Vs;
}

} // namespace

double ShearHeightFactor(double h0) {
    const double mm = std::clamp(1000 * h0, 800.0, 2000.0);
    return std::pow(800 / mm, 0.25);
}

double ShearResistance(double ft, double b0, double h0) {
    return 0.7 * ShearHeightFactor(h0) * 1000 * ft * b0 * h0;
}

bool ShearApplies(const TBaseRec& rec, bool alongX) {
    const double across = alongX ? rec.By[0] : rec.Bx[0];
    const double column = alongX ? rec.Hc : rec.Bc;
    return across <= column + 2 * (rec.H[0] - rec.aas);
}

double ShearSectionWidth(const TBaseRec& rec, bool alongX, int section) {
    const auto& widths = alongX ? rec.By : rec.Bx;
    const int n = rec.BaseStep;
    if (section >= 2)
        return widths[static_cast<std::size_t>(n - section)];
    // A sloped footing's one section: Appendix U.0.2.
    if (IsSloped(rec))
        return SlopedShearWidthOf(rec, alongX);
    if (n == 1)
        return widths[0];
    // Layer 0 on the base up to the lowest step face, layer m the step m.
    double weighted = 0;
    double total = 0;
    for (int m = 0; m < n; ++m) {
        const double h = m == 0 ? rec.H[static_cast<std::size_t>(n - 1)] - rec.aas
                                : rec.H[static_cast<std::size_t>(n - 1 - m)] -
                                      rec.H[static_cast<std::size_t>(n - m)];
        weighted += widths[static_cast<std::size_t>(m)] * h;
        total += h;
    }
    return CheckedDiv(weighted, total, {"受剪截面折算宽度b0"},
                      "基础高度等于钢筋合力点至底面距离as");
}

double ShearForceBeyond(const TBaseRec& rec, const DesignCode& code, bool alongX, double offset) {
    return forceBeyond(netPlanes(rec, code), rec, alongX, offset);
}

CheckFigures ShearCheck(const TBaseRec& rec, const DesignCode& code, bool alongX, int section) {
    CheckFigures f;
    const char* axis = alongX ? "x" : "y";
    f.id = std::string("shear-") + axis + "-" + std::to_string(section);
    f.title = section == 1 ? std::string("柱与基础交接处") + axis + "向受剪"
                           : "基础变阶处（截面" + std::to_string(section) + "）" + axis + "向受剪";
    f.clause = "GB 50007-2011 8.2.9、附录U";
    f.unit = "kN";
    f.applies = code.footingChecks && ShearApplies(rec, alongX);
    if (!f.applies)
        return f;
    const SectionGeometry s = sectionGeometry(rec, alongX, section);
    if (!(s.h0 > 0))
        ThrowCalcError({"受剪验算截面有效高度"}, "截面高度不大于钢筋合力点至底面距离as",
                       "台阶高度过小或as过大");
    f.combination = 0;
    f.demand = forceBeyond(netPlanes(rec, code), rec, alongX, s.along / 2, &f.combination);
    f.capacity = ShearResistance(rec.ft, ShearSectionWidth(rec, alongX, section), s.h0);
    CheckedFinite(f.demand, {"剪力设计值Vs"}, kOverflowCause);
    CheckedFinite(f.capacity, {"受剪承载力"}, kOverflowCause);
    return f;
}

std::vector<CheckFigures> ShearChecks(const TBaseRec& rec, const DesignCode& code) {
    std::vector<CheckFigures> checks;
    for (const bool alongX : {true, false}) {
        if (!code.footingChecks || !ShearApplies(rec, alongX))
            continue;
        for (int i = 1; i <= rec.BaseStep; ++i)
            checks.push_back(ShearCheck(rec, code, alongX, i));
    }
    return checks;
}

bool ShearHolds(const TBaseRec& rec, const DesignCode& code) {
    const std::vector<CheckFigures> checks = ShearChecks(rec, code);
    return std::all_of(checks.begin(), checks.end(), [](const CheckFigures& c) { return c.Met(); });
}

double ShearStepWidth(const TBaseRec& rec, const DesignCode& code, bool alongX, double h0,
                      double b0Base, double b0Slope, double lo) {
    const std::vector<NetPlane> planes = netPlanes(rec, code);
    const double B = alongX ? rec.Bx[0] : rec.By[0];
    const auto holds = [&](double x) {
        return forceBeyond(planes, rec, alongX, x / 2) <=
               ShearResistance(rec.ft, b0Base + b0Slope * x, h0);
    };
    if (holds(lo))
        return lo;
    // The load beyond the face falls and the resistance does not fall as x grows.
    double a = lo, b = B;
    for (int i = 0; i < 60 && b - a > 1e-9; ++i) {
        const double m = (a + b) / 2;
        (holds(m) ? b : a) = m;
    }
    return b;
}
