#include "seismic_bearing.h"

#include "base_pressure.h"
#include "checked_math.h"
#include "combination_rules.h"
#include "lifted_base.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Point {
    double x, y;
};

// The area of the part of the base where the plane is above zero: the rectangle
// clipped by one half-plane, then the shoelace formula.
double contactArea(const LiftedPressure& p, double Bx, double By) {
    const auto q = [&](const Point& a) {
        return p.pmax + p.bx * (a.x - Bx / 2) + p.by * (a.y - By / 2);
    };
    const Point corners[] = {
        {-Bx / 2, -By / 2}, {Bx / 2, -By / 2}, {Bx / 2, By / 2}, {-Bx / 2, By / 2}};
    std::vector<Point> kept;
    for (int i = 0; i < 4; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % 4];
        const double qa = q(a), qb = q(b);
        if (qa >= 0)
            kept.push_back(a);
        if ((qa >= 0) != (qb >= 0)) {
            const double t = qa / (qa - qb);
            kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    double twice = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Point& a = kept[i];
        const Point& b = kept[(i + 1) % kept.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

} // namespace

double LiftedShare(double N, double ex, double ey, double Bx, double By, int loadSet) {
    if (6 * ex / Bx + 6 * ey / By <= 1)
        return 0;
    const LiftedPressure p = ExactLiftedPressure(N, ex, ey, Bx, By, loadSet);
    return std::max(0.0, 1 - contactArea(p, Bx, By) / (Bx * By));
}

std::vector<CheckFigures> SeismicBearingChecks(const TBaseRec& rec, const DesignCode& code) {
    if (EditionEntry(code.edition).loads != EnteredLoads::LoadCases)
        return {};
    const FormedCombinations formed = FormCombinations(rec.Cases);
    const CombinationList& seismic = formed.seismicBearing;
    if (seismic.empty())
        return {};
    // In the standard list the seismic bearing combinations follow the others.
    const int first = static_cast<int>(formed.standard.size());
    const char* noBase = "基础底面尺寸为零";
    double value[3] = {0, 0, 0}; // p, pmax, lifted share
    int governing[3] = {first, first, first};
    for (int k = 0; k < static_cast<int>(seismic.size()); ++k) {
        const LoadSet& s = seismic[static_cast<std::size_t>(k)].loads;
        const LoadSetEccentricity e = LoadEccentricity(rec, s, k, rec.H[0]);
        const double v[3] = {CheckedDiv(e.N, rec.A, {"抗震平均基底压力", k}, noBase),
                             EdgePressure(rec, s, e, k).pmax,
                             LiftedShare(e.N, e.ex, e.ey, rec.Bx[0], rec.By[0], k)};
        for (int i = 0; i < 3; ++i)
            if (v[i] > value[i]) {
                value[i] = v[i];
                governing[i] = first + k;
            }
    }
    const double faE = rec.Cases.factors.zetaA * rec.f;
    const char* clause = "GB 50011-2010 4.2.3、4.2.4";
    std::vector<CheckFigures> checks(3);
    checks[0] = {true, "seismic-bearing-mean", "抗震平均基底压力", clause, "kPa", value[0], faE};
    checks[1] = {true,     "seismic-bearing-edge", "抗震最大基底压力", clause, "kPa", value[1],
                 1.2 * faE};
    checks[2] = {true, "seismic-zero-pressure", "抗震基底零应力区面积比", clause, "", value[2],
                 0.15};
    for (int i = 0; i < 3; ++i) {
        checks[static_cast<std::size_t>(i)].combination = governing[i];
        checks[static_cast<std::size_t>(i)].standardList = true;
    }
    return checks;
}
