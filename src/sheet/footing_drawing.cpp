#include "footing_drawing.h"

#include "sheet_primitives.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sheet units per metre of footing at the drawing scale, and half of it.
constexpr double kFull = kSheetUnitsPerMm; // × 1000 / ScaleDenom
constexpr double kHalf = 3.5425;           // × 1000 / ScaleDenom

class Pen {
  public:
    Pen(const SheetState& s, SheetCanvas& c) : s_(s), c_(c) {}
    void line(double x1, double y1, double x2, double y2) {
        SheetMoveTo(s_, c_, x1, y1);
        SheetLineTo(s_, c_, x2, y2);
    }
    void lineTo(double x, double y) { SheetLineTo(s_, c_, x, y); }
    void text(long long value, double x, double y) {
        SheetTextOut(s_, c_, std::to_string(value), x, y);
    }
    void text(const std::string& t, double x, double y) { SheetTextOut(s_, c_, t, x, y); }

  private:
    const SheetState& s_;
    SheetCanvas& c_;
};

int R(double v) {
    return RoundToDevice(v);
}

} // namespace

void DrawFootingDrawings(SheetState& s, SheetCanvas& c, const TBaseRec& rec) {
    DrawFootingDrawings(s, c, BuildFootingGeometry(rec));
}

void DrawFootingDrawings(SheetState& s, SheetCanvas& c, const FootingGeometry& g) {
    Pen pen(s, c);
    const int n = g.steps;
    // The outlines above the base: the steps and the column, or a sloped
    // footing's platform and column.
    const int top = g.rises();
    const double sd = s.ScaleDenom;
    // The record's metres: every position below is computed from them.
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    std::vector<double> Bx, By, H;
    for (const PlanOutline& o : g.outlines) {
        Bx.push_back(o.bx.m);
        By.push_back(o.by.m);
    }
    for (const Length& level : g.levels)
        H.push_back(level.m);
    // The chains from the low side: the set-back of outline k from the one below
    // it at k − 1, the column at `top`, the set-backs of the high side mirrored.
    const auto low = [](int k) { return static_cast<std::size_t>(k - 1); };
    const auto high = [top](int k) { return static_cast<std::size_t>(2 * top + 1 - k); };

    const double P = s.PivotY;
    const int W = R(kFull * Bx[0] * 1000 / sd);
    const int D = R(kFull * By[0] * 1000 / sd);
    const int T = R(kFull * H[0] * 1000 / sd);
    const double Yb = P + D;
    const double X2 = 350 + W;
    const double X3 = 350 + 2 * W;
    const int planMid = R(kFull * Bx[0] * 1000 / sd * 0.5 + 150);
    const int depthMid = R(kFull * By[0] * 500 / sd);

    // 1. Annotation font.
    s.TextSize = R(0.8 * s.TextSize);
    c.SetCanvasFont({"Arial Narrow", -s.TextSize, 0});
    c.SetPenColor(kBlack);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Center);

    // Where the texts go, for the texts as this canvas measures them (the rotated
    // fonts below are this one turned). A text in its usual place is drawn where
    // the sheet always drew it; a moved one at its place from the layout.
    const AnnotationPlaces places =
        PlaceAnnotations(g, {s.ScaleDenom, s.TextSize / s.SheetScale,
                             [&](std::string_view t) { return c.TextWidth(t) / s.SheetScale; }});
    const ChainPlaces& wp = places.width;
    const ChainPlaces& dp = places.depth;
    const ChainPlaces& hp = places.height;
    const double halfBx = g.width.to, halfBy = g.depth.to; // mm
    const auto along = [&](double mm) { return mm * kFull / sd; };
    const auto planX = [&](const TextPlace& t) { return 150 + along(t.at + halfBx); };
    const auto planY = [&](const TextPlace& t) { return Yb - along(t.at + halfBy); };
    const auto sectionX = [&](const TextPlace& t) { return X2 + along(t.at + halfBx); };
    const auto sectionY = [&](const TextPlace& t) { return Yb - along(t.at); };
    // A width text of the plan (atX = planX) or of the section (sectionX) below the view.
    const auto widthText = [&](const TextPlace& t, long long v, double x, double y, auto atX) {
        if (t.moved)
            pen.text(v, atX(t), Yb + t.across);
        else
            pen.text(v, x, y);
    };
    const auto depthText = [&](const TextPlace& t, long long v, double x, double y) {
        if (t.moved)
            pen.text(v, 150 - t.across, planY(t));
        else
            pen.text(v, x, y);
    };
    const auto heightText = [&](const TextPlace& t, long long v, double x, double y) {
        if (t.moved)
            pen.text(v, X2 - t.across, sectionY(t));
        else
            pen.text(v, x, y);
    };

    // 2. Plan: depth dimension lines at the left.
    pen.line(150 - dp.baseTickEnd, P, 130, P);
    pen.line(150 - dp.baseTickEnd, Yb, 130, Yb);
    pen.line(100, Yb, 100, P);
    pen.line(150 - dp.overallLine, Yb, 150 - dp.overallLine, P);

    // 3. Plan: width dimension at the bottom.
    widthText(*wp.overall, g.width.text, planMid, Yb + 110, planX);
    pen.line(150, Yb + 20, 150, Yb + wp.baseTickEnd);
    pen.line(150 + W, Yb + 20, 150 + W, Yb + wp.baseTickEnd);
    pen.line(150, Yb + 70, 150 + W, Yb + 70);
    pen.line(150, Yb + wp.overallLine, 150 + W, Yb + wp.overallLine);

    // 4. Plan outline.
    SheetRectangle(s, c, 150, P, 150 + W, Yb);

    // 5. Every step and the column, nested and centred.
    auto yTop = [&](int k) { return P + R((By[0] - By[at(k)]) * kHalf * 1000 / sd); };
    auto yBottom = [&](int k) { return P + R((By[0] + By[at(k)]) * kHalf * 1000 / sd); };
    auto xLeft = [&](int k) { return 150 + R((Bx[0] - Bx[at(k)]) * kHalf * 1000 / sd); };
    auto xRight = [&](int k) { return 150 + R((Bx[0] + Bx[at(k)]) * kHalf * 1000 / sd); };
    for (int k = 1; k <= top; ++k) {
        const double xL = xLeft(k);
        const double xR = xRight(k);
        const double yT = yTop(k);
        const double yB = yBottom(k);
        const int e = R((Bx[at(k - 1)] - Bx[at(k)]) * kFull * 250 / sd);
        const long long t = g.widthChain[low(k)].text;
        pen.line(90, yT, 130, yT);
        widthText(wp.chain[low(k)], t, xL - e, Yb + 70, planX);
        widthText(wp.chain[high(k)], t, xR + e, Yb + 70, planX);
        pen.line(90, yB, 130, yB);
        pen.line(xL, Yb + 20, xL, Yb + 80);
        pen.line(xR, Yb + 20, xR, Yb + 80);
        SheetRectangle(s, c, xL, yT, xR, yB);
    }

    // The slope of a sloped footing: from the platform's corners (outline 1) to
    // the base's.
    if (g.sloped) {
        pen.line(xLeft(1), yTop(1), 150, P);
        pen.line(xRight(1), yTop(1), 150 + W, P);
        pen.line(xLeft(1), yBottom(1), 150, Yb);
        pen.line(xRight(1), yBottom(1), 150 + W, Yb);
    }

    // 6. Column width in the middle of the chain line.
    widthText(wp.chain[at(top)], g.widthChain[at(top)].text, planMid, Yb + 70, planX);

    // 7. Rotated font A; the canvas font is selected back at the end.
    const FontHandle fontA = c.CreateFont({"Arial Narrow", -s.TextSize, 900});
    const FontHandle saved = c.SelectFont(fontA);

    // 8. Plan: depth texts, reading upward.
    depthText(*dp.overall, g.depth.text, 60, Yb - depthMid);
    for (int k = 1; k <= top; ++k) {
        const int e = R((By[at(k - 1)] - By[at(k)]) * kFull * 250 / sd);
        const long long t = g.depthChain[low(k)].text;
        // The top of the plan is the high side of the depth.
        depthText(dp.chain[high(k)], t, 100, yTop(k) - e);
        depthText(dp.chain[low(k)], t, 100, yBottom(k) + e);
    }
    depthText(dp.chain[at(top)], g.depthChain[at(top)].text, 100, Yb - depthMid);

    // 9. Font B, upright.
    const FontHandle fontB = c.CreateFont({"Arial Narrow", -s.TextSize, 0});
    c.SelectFont(fontB);
    c.DeleteFont(fontA);

    // 10. Section: height dimension lines at the left.
    const double Yt = Yb - T;
    pen.line(X2 - hp.baseTickEnd, Yt, X2 - 20, Yt);
    pen.line(X2 - hp.baseTickEnd, Yb, X2 - 20, Yb);
    if (hp.overall)
        pen.line(X2 - hp.overallLine, Yb, X2 - hp.overallLine, Yt);
    pen.line(X2 - 50, Yb, X2 - 50, Yt);

    // 11. Section width.
    widthText(*wp.overall, g.width.text, R(kFull * Bx[0] * 1000 / sd * 0.5 + X2), Yb + 110,
              sectionX);

    // 12. Bottom bars: two lines 50 and 45 mm above the underside, ending at the
    // cover from each face as the bar schedule cuts them; dots and the two labels.
    const int a = R(354.25 / sd);
    const int b = R(318.825 / sd);
    const int e = R(kFull * g.barCover / sd);
    pen.line(X2 + e, Yb - a, X3 - e, Yb - a);
    pen.line(X2 + e, Yb - b, X3 - e, Yb - b);
    const double m = R(kFull * Bx[0] * 500 / sd) + X2;
    const double m1 = m - 20;
    // Too wide to stand between the faces: outside them, 10 units off them and off
    // the leaders (which stand outside a very narrow section), with the shoulders
    // run out under the labels.
    const bool outside = places.bars.outside;
    const double xEnd = outside ? std::min(X2 - 10, m - 50) : m - 50;
    const double yStart = outside ? std::max(X3 + 10, m + 30) : m + 30;
    SheetEllipse(s, c, m1 + 3, Yb - a, m1 - 3, Yb - a - 6);
    pen.line(m1, Yb - a, m1, Yb + 30);
    pen.lineTo(outside ? xEnd - c.TextWidth(g.barsX) / s.SheetScale : m1 - 100, Yb + 30);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Right);
    const double m2 = m - 40;
    SheetEllipse(s, c, m2 + 3, Yb - a, m2 - 3, Yb - a - 6);
    pen.line(m2, Yb - a, m2, Yb + 30);
    pen.text(g.barsX, xEnd, Yb + 30);
    const double m3 = m + 20;
    pen.line(m3, Yb - a, m3, Yb + 30);
    pen.lineTo(outside ? yStart + c.TextWidth(g.barsY) / s.SheetScale : m3 + 80, Yb + 30);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Left);
    pen.text(g.barsY, yStart, Yb + 30);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Center);

    // 13. Section underside and width dimension.
    pen.line(X2, Yb, X3, Yb);
    pen.line(X2, Yb + 20, X2, Yb + wp.baseTickEnd);
    pen.line(X3, Yb + 20, X3, Yb + wp.baseTickEnd);
    pen.line(X2, Yb + 70, X3, Yb + 70);
    pen.line(X2, Yb + wp.overallLine, X3, Yb + wp.overallLine);

    // 14. Section profile, step by step from the bottom.
    double y0 = Yb;
    double xbRight = X2;
    for (int j = 0; j < (g.sloped ? 0 : n); ++j) {
        const double xa = X2 + R((Bx[0] - Bx[at(j)]) * kHalf * 1000 / sd);
        const double xb = X2 + R((Bx[0] - Bx[at(j + 1)]) * kHalf * 1000 / sd);
        const double xa2 = X2 + R((Bx[0] + Bx[at(j)]) * kHalf * 1000 / sd);
        const double xb2 = X2 + R((Bx[0] + Bx[at(j + 1)]) * kHalf * 1000 / sd);
        const double yt = Yb - R(kFull * H[at(n - 1 - j)] * 1000 / sd);
        const int half = R((Bx[at(j)] - Bx[at(j + 1)]) * kFull * 250 / sd);
        const long long v = g.widthChain[low(j + 1)].text;
        pen.line(xa, y0, xa, yt);
        pen.line(xa, yt, xb, yt);
        pen.line(X2 - 60, yt, X2 - 20, yt);
        pen.line(xb, Yb + 40, xb, Yb + 80);
        widthText(wp.chain[low(j + 1)], v, xa + half, Yb + 70, sectionX);
        pen.line(xa2, y0, xa2, yt);
        pen.line(xa2, yt, xb2, yt);
        pen.line(xb2, Yb + 40, xb2, Yb + 80);
        widthText(wp.chain[high(j + 1)], v, xa2 - half, Yb + 70, sectionX);
        y0 = yt;
        xbRight = xb2;
    }
    // A sloped footing: the edges h1 high, the slope up to the platform, the
    // platform to the column; the widths below as for steps.
    if (g.sloped) {
        const auto sectionLeft = [&](int k) { return xLeft(k) - 150 + X2; };
        const auto sectionRight = [&](int k) { return xRight(k) - 150 + X2; };
        const double yEdge = Yb - R(kFull * H[1] * 1000 / sd);
        pen.line(X2, Yb, X2, yEdge);
        pen.line(X2, yEdge, sectionLeft(1), Yt);
        pen.line(X3, Yb, X3, yEdge);
        pen.line(X3, yEdge, sectionRight(1), Yt);
        if (top > 1) {
            pen.line(sectionLeft(1), Yt, sectionLeft(top), Yt);
            pen.line(sectionRight(1), Yt, sectionRight(top), Yt);
        }
        for (const double y : {yEdge, Yt})
            pen.line(X2 - 60, y, X2 - 20, y);
        for (int k = 1; k <= top; ++k) {
            const int half = R((Bx[at(k - 1)] - Bx[at(k)]) * kFull * 250 / sd);
            const long long v = g.widthChain[low(k)].text;
            pen.line(sectionLeft(k), Yb + 40, sectionLeft(k), Yb + 80);
            widthText(wp.chain[low(k)], v, sectionLeft(k - 1) + half, Yb + 70, sectionX);
            pen.line(sectionRight(k), Yb + 40, sectionRight(k), Yb + 80);
            widthText(wp.chain[high(k)], v, sectionRight(k - 1) - half, Yb + 70, sectionX);
        }
        xbRight = sectionRight(top);
    }

    // 15. Column stub: two faces and a broken top line about the centre line.
    const double xr = xbRight;
    const double xl = X2 + R((Bx[0] - Bx[at(top)]) * kHalf * 1000 / sd);
    const double cx = R(kFull * Bx[0] * 1000 / sd * 0.5 + X2);
    pen.line(xr, Yt, xr, Yt - 30);
    pen.line(xr + 10, Yt - 30, cx + 8, Yt - 30);
    pen.line(cx + 4, Yt - 30, cx + 2, Yt - 30);
    pen.line(xl, Yt, xl, Yt - 30);
    pen.line(xl - 10, Yt - 30, cx - 8, Yt - 30);
    pen.line(cx - 4, Yt - 30, cx - 2, Yt - 30);
    widthText(wp.chain[at(top)], g.widthChain[at(top)].text, cx, Yb + 70, sectionX);

    // 16. Rotated font C.
    const FontHandle fontC = c.CreateFont({"Arial Narrow", -s.TextSize, 900});
    c.SelectFont(fontC);
    c.DeleteFont(fontB);

    // 17. Section heights, reading upward.
    if (g.height)
        heightText(*hp.overall, g.height->text, X2 - 90, Yb - R(kFull * H[0] * 500 / sd));
    // Stepped: H[n − 1 − j] the top of step j; sloped: h1 and H (levels 1 and 0).
    const int tiers = static_cast<int>(H.size());
    for (int j = 0; j < tiers; ++j) {
        const double tierTop = H[at(tiers - 1 - j)];
        const double h = j == 0 ? tierTop : tierTop - H[at(tiers - j)];
        heightText(hp.chain[at(j)], g.heightChain[at(j)].text, X2 - 50,
                   Yb - R((tierTop - 0.5 * h) * 7085 / sd));
    }

    // 18. The canvas font again.
    c.SelectFont(saved);
    c.DeleteFont(fontC);
}
