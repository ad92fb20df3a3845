#include "footing_geometry.h"

#include "sheet_primitives.h"

#include "sheet_state.h"

#include "calc/construction_rules.h"
#include "model/design_error.h"
#include "model/footing_shape.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Half the difference of two widths: the set-back of a step on each side.
long long setback(const Length& below, const Length& above) {
    return WholeMm((below.m - above.m) / 2);
}

// Set-backs on the low side, the column (its text from `column`), set-backs on
// the high side.
std::vector<Dimension> symmetricChain(const std::vector<Length>& widths, double column) {
    const std::size_t n = widths.size() - 1;
    std::vector<Dimension> chain;
    for (std::size_t k = 1; k <= n; ++k)
        chain.push_back(
            {-widths[k - 1].mm() / 2, -widths[k].mm() / 2, setback(widths[k - 1], widths[k])});
    chain.push_back({-widths[n].mm() / 2, widths[n].mm() / 2, WholeMm(column)});
    for (std::size_t k = n; k >= 1; --k)
        chain.push_back(
            {widths[k].mm() / 2, widths[k - 1].mm() / 2, setback(widths[k - 1], widths[k])});
    return chain;
}

void addPoint(std::vector<Point>& points, Point p) {
    if (points.empty() || !(points.back() == p))
        points.push_back(p);
}

// What a sloped footing's drawing cannot show: a platform reaching the base's
// edge (no slope left to draw) or an edge height outside 0 … H.
void checkSlopedShape(const TBaseRec& rec, double px, double py) {
    const auto mmText = [](double m) { return FormatInt(WholeMm(m)) + "mm"; };
    if (!(px < rec.Bx[0]) || !(py < rec.By[0]))
        throw CalcError("锥形基础无法绘制：柱边平台" + mmText(px) + "×" + mmText(py) +
                        "不小于基础底面" + mmText(rec.Bx[0]) + "×" + mmText(rec.By[0]) +
                        "，请减小柱边台宽或加大基础底面。");
    if (!(rec.Slope.EdgeHeight > 0) || !(rec.Slope.EdgeHeight < rec.H[0]))
        throw CalcError("锥形基础无法绘制：边缘高度h1=" + mmText(rec.Slope.EdgeHeight) +
                        "应大于零且小于基础高度H=" + mmText(rec.H[0]) + "。");
}

// The sheet's distances of a chain from the outline (sheet units): its line, the
// ends of the steps' extension lines, the overall line and the ends of the
// base's extension lines, and on which side of its line a text stands.
struct ChainSides {
    double chainLine, tickEnd, overallLine, baseTickEnd;
    bool textBeyondLine; // rotated texts stand outside their line, upright ones inside
};

constexpr ChainSides kWidthSides{70, 80, 110, 120, false};
constexpr ChainSides kDepthSides{50, 60, 90, 100, true};
constexpr ChainSides kHeightSides{50, 60, 90, 100, true};
constexpr ChainSides kOneStepHeightSides{50, 60, 60, 60, true};

// The bar labels on the sheet: X ends 50 units left of the middle, Y starts 30
// units right of it.
constexpr double kBarsXEnd = 50;
constexpr double kBarsYStart = 30;

ChainPlaces placeChain(const std::vector<Dimension>& chain, const std::optional<Dimension>& overall,
                       double lo, double hi, const ChainSides& sides, const AnnotationFont& font) {
    const double mmPerUnit = font.scaleDenom / kSheetUnitsPerMm;
    const double h = font.height;
    const double gap = kAnnotationGap;
    const double gapMm = gap * mmPerUnit;
    const auto widthMm = [&](long long text) {
        return font.width(std::to_string(text)) * mmPerUnit;
    };
    // The line a text's bottom stands on, for a text whose box starts `near` from the outline.
    const auto bottomAt = [&](double near) { return sides.textBeyondLine ? near : near + h; };

    // The rows start past the ticks' ends and past the texts on the chain line,
    // which stand out beyond the ticks where they stand outside their line.
    const double rowsFrom =
        std::max(sides.tickEnd, sides.textBeyondLine ? sides.chainLine + h : sides.chainLine);

    ChainPlaces p;
    p.chainLine = sides.chainLine;
    p.tickEnd = sides.tickEnd;
    struct Span {
        double from, to;
    };
    std::vector<std::vector<Span>> rows;
    std::vector<std::size_t> tooWide; // wider than the whole chain: beyond the base's ticks
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Dimension& d = chain[i];
        const double w = widthMm(d.text);
        TextPlace t{(d.from + d.to) / 2, sides.chainLine, false};
        if (w + 2 * gapMm <= std::fabs(d.to - d.from)) {
            p.chain.push_back(t);
            continue;
        }
        t.moved = true;
        if (w + 2 * gapMm > hi - lo) {
            tooWide.push_back(i);
            p.chain.push_back(t);
            continue;
        }
        // Centred on its span where the base's ticks allow it; the first row where
        // it keeps clear of the texts already there.
        t.at = std::clamp(t.at, lo + gapMm + w / 2, hi - gapMm - w / 2);
        const Span span{t.at - w / 2 - gapMm, t.at + w / 2 + gapMm};
        std::size_t r = 0;
        while (r < rows.size() && std::any_of(rows[r].begin(), rows[r].end(), [&](const Span& o) {
                   return span.from < o.to && o.from < span.to;
               }))
            ++r;
        if (r == rows.size())
            rows.emplace_back();
        rows[r].push_back(span);
        t.across = bottomAt(rowsFrom + gap + static_cast<double>(r) * (h + gap));
        p.chain.push_back(t);
    }
    const double rowsEnd = rowsFrom + static_cast<double>(rows.size()) * (h + gap);
    if (overall) {
        p.overallLine = rows.empty() ? sides.overallLine
                                     : std::max(sides.overallLine,
                                                rowsEnd + gap + (sides.textBeyondLine ? 0 : h));
        p.baseTickEnd = p.overallLine + (sides.baseTickEnd - sides.overallLine);
    } else {
        p.overallLine = sides.overallLine;
        p.baseTickEnd =
            rows.empty() ? sides.baseTickEnd : std::max(sides.baseTickEnd, rowsEnd + gap);
    }
    // Beyond the base's ticks, one row each: an overall text wider than the base,
    // then chain texts wider than the whole chain.
    double beyond = p.baseTickEnd + gap;
    if (overall) {
        const double w = widthMm(overall->text);
        TextPlace t{(overall->from + overall->to) / 2, p.overallLine,
                    p.overallLine != sides.overallLine};
        if (w + 2 * gapMm > hi - lo) {
            t.across = bottomAt(beyond);
            t.moved = true;
            beyond += h + gap;
        }
        p.overall = t;
    }
    for (const std::size_t i : tooWide) {
        p.chain[i].across = bottomAt(beyond);
        beyond += h + gap;
    }
    return p;
}

} // namespace

AnnotationPlaces PlaceAnnotations(const FootingGeometry& g, const AnnotationFont& font) {
    AnnotationPlaces a;
    a.width = placeChain(g.widthChain, g.width, g.width.from, g.width.to, kWidthSides, font);
    a.depth = placeChain(g.depthChain, g.depth, g.depth.from, g.depth.to, kDepthSides, font);
    a.height = placeChain(g.heightChain, g.height, 0, g.levels[0].mm(),
                          g.height ? kHeightSides : kOneStepHeightSides, font);
    // The labels between the faces need their width and the gap inside half the base.
    const double halfBase = g.width.to / font.scaleDenom * kSheetUnitsPerMm;
    a.bars.outside = kBarsXEnd + font.width(g.barsX) + kAnnotationGap > halfBase ||
                     kBarsYStart + font.width(g.barsY) + kAnnotationGap > halfBase;
    return a;
}

double Length::mm() const {
    return RoundHalfEven(m * 1.0e6) / 1000;
}

namespace {

// The bottom bars, as for every shape.
void addBars(FootingGeometry& g, const TBaseRec& rec) {
    g.barLevel = Length{rec.aas}.mm();
    g.barCover = BarCoverMm(rec);
    g.barHalfLength = g.width.to - g.barCover;
    g.barsX = rec.BarsX;
    g.barsY = rec.BarsY;
}

// A sloped footing: base, platform (where the ledge is not 0) and column in the
// plan, the slope's four lines between the platform's corners and the base's;
// the section's edge h1 high, the slope up to the platform at H.
FootingGeometry buildSlopedGeometry(const TBaseRec& rec) {
    const double px = PlatformX(rec), py = PlatformY(rec);
    checkSlopedShape(rec, px, py);
    FootingGeometry g;
    g.steps = 1;
    g.sloped = true;
    std::vector<Length> xs{{rec.Bx[0]}}, ys{{rec.By[0]}};
    if (rec.Slope.Ledge > 0) {
        xs.push_back({px});
        ys.push_back({py});
    }
    // The column, [1] of the one step a sloped footing's record has.
    const auto column = static_cast<std::size_t>(rec.BaseStep);
    xs.push_back({rec.Bx[column]});
    ys.push_back({rec.By[column]});
    for (std::size_t k = 0; k < xs.size(); ++k)
        g.outlines.push_back({xs[k], ys[k]});

    const Length H{rec.H[0]}, h1{rec.Slope.EdgeHeight};
    g.levels = {H, h1};
    g.widthChain = symmetricChain(xs, rec.Bc);
    g.width = {-xs[0].mm() / 2, xs[0].mm() / 2, WholeMm(rec.Bx[0])};
    g.depthChain = symmetricChain(ys, rec.Hc);
    g.depth = {-ys[0].mm() / 2, ys[0].mm() / 2, WholeMm(rec.By[0])};
    g.heightChain = {{0, h1.mm(), WholeMm(h1.m)}, {h1.mm(), H.mm(), WholeMm(H.m - h1.m)}};
    g.height = Dimension{0, H.mm(), WholeMm(H.m)};

    const double b = xs[0].mm() / 2, d = ys[0].mm() / 2;
    const double p = xs[1].mm() / 2, q = ys[1].mm() / 2; // the platform's (or column's) half
    const double c = xs.back().mm() / 2;
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0})
            g.slopeLines.push_back({{sx * p, sy * q}, {sx * b, sy * d}});
    for (const Point pt : {Point{-b, 0}, Point{-b, h1.mm()}, Point{-p, H.mm()}, Point{-c, H.mm()},
                           Point{c, H.mm()}, Point{p, H.mm()}, Point{b, h1.mm()}, Point{b, 0}})
        addPoint(g.profile, pt);
    addBars(g, rec);
    return g;
}

} // namespace

FootingGeometry BuildFootingGeometry(const TBaseRec& rec) {
    if (rec.Shape == FootingShape::Sloped)
        return buildSlopedGeometry(rec);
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
    g.width = {-xs[0].mm() / 2, xs[0].mm() / 2, WholeMm(rec.Bx[0])};
    g.depthChain = symmetricChain(ys, rec.Hc);
    g.depth = {-ys[0].mm() / 2, ys[0].mm() / 2, WholeMm(rec.By[0])};

    // Step j from the bottom has its top at H[n − 1 − j].
    const auto top = [&](int j) { return g.levels[at(n - 1 - j)]; };
    for (int j = 0; j < n; ++j) {
        const double h = j == 0 ? top(0).m : top(j).m - top(j - 1).m;
        g.heightChain.push_back({j == 0 ? 0.0 : top(j - 1).mm(), top(j).mm(), WholeMm(h)});
    }
    if (n > 1)
        g.height = Dimension{0, g.levels[0].mm(), WholeMm(rec.H[0])};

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

    addBars(g, rec);
    return g;
}
