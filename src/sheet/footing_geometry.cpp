#include "footing_geometry.h"

#include "sheet_primitives.h"

#include "model/number_text.h"

namespace {

// The bars stop this far from the faces of the base.
constexpr double kBarEndCover = 50; // mm

long long wholeMm(double metres) {
    return RoundToWhole(metres * 1000);
}

// Half the difference of two widths: the set-back of a step on each side.
long long setback(const Length& below, const Length& above) {
    return RoundToWhole((below.m - above.m) * 500);
}

// Set-backs on the low side, the column (its text from `column`), set-backs on
// the high side.
std::vector<Dimension> symmetricChain(const std::vector<Length>& widths, double column) {
    const std::size_t n = widths.size() - 1;
    std::vector<Dimension> chain;
    for (std::size_t k = 1; k <= n; ++k)
        chain.push_back(
            {-widths[k - 1].mm() / 2, -widths[k].mm() / 2, setback(widths[k - 1], widths[k])});
    chain.push_back({-widths[n].mm() / 2, widths[n].mm() / 2, wholeMm(column)});
    for (std::size_t k = n; k >= 1; --k)
        chain.push_back(
            {widths[k].mm() / 2, widths[k - 1].mm() / 2, setback(widths[k - 1], widths[k])});
    return chain;
}

void addPoint(std::vector<Point>& points, Point p) {
    if (points.empty() || !(points.back() == p))
        points.push_back(p);
}

} // namespace

double Length::mm() const {
    return RoundHalfEven(m * 1.0e6) / 1000;
}

FootingGeometry BuildFootingGeometry(const TBaseRec& rec) {
    FootingGeometry g;
    const int n = rec.BaseStep;
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    g.steps = n;
    std::vector<Length> xs, ys;
    for (int k = 0; k <= n; ++k) {
        g.outlines.push_back({{rec.Bx[at(k)]}, {rec.By[at(k)]}});
        xs.push_back({rec.Bx[at(k)]});
        ys.push_back({rec.By[at(k)]});
    }
    for (int k = 0; k < n; ++k)
        g.levels.push_back({rec.H[at(k)]});

    g.widthChain = symmetricChain(xs, rec.Bc);
    g.width = {-xs[0].mm() / 2, xs[0].mm() / 2, wholeMm(rec.Bx[0])};
    g.depthChain = symmetricChain(ys, rec.Hc);
    g.depth = {-ys[0].mm() / 2, ys[0].mm() / 2, wholeMm(rec.By[0])};

    // Step j from the bottom has its top at H[n − 1 − j].
    const auto top = [&](int j) { return g.levels[at(n - 1 - j)]; };
    for (int j = 0; j < n; ++j) {
        const double h = j == 0 ? top(0).m : top(j).m - top(j - 1).m;
        g.heightChain.push_back({j == 0 ? 0.0 : top(j - 1).mm(), top(j).mm(), wholeMm(h)});
    }
    if (n > 1)
        g.height = Dimension{0, g.levels[0].mm(), wholeMm(rec.H[0])};

    const auto half = [&](int k) { return xs[at(k)].mm() / 2; };
    addPoint(g.profile, {-half(0), 0});
    for (int j = 0; j < n; ++j) {
        addPoint(g.profile, {-half(j), top(j).mm()});
        addPoint(g.profile, {-half(j + 1), top(j).mm()});
    }
    for (int j = n - 1; j >= 0; --j) {
        addPoint(g.profile, {half(j + 1), top(j).mm()});
        addPoint(g.profile, {half(j), top(j).mm()});
    }
    addPoint(g.profile, {half(0), 0});

    g.barLevel = Length{rec.aas}.mm();
    g.barHalfLength = half(0) - kBarEndCover;
    g.barsX = rec.BarsX;
    g.barsY = rec.BarsY;
    return g;
}
