#include "footing_drawing.h"

#include "sheet_primitives.h"

#include <string>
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
    // The texts of the chains: the set-back of step k from the one below it.
    const auto widthText = [&](int k) { return g.widthChain[at(k - 1)].text; };
    const auto depthText = [&](int k) { return g.depthChain[at(k - 1)].text; };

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

    // 2. Plan: depth dimension lines at the left.
    pen.line(50, P, 130, P);
    pen.line(50, Yb, 130, Yb);
    pen.line(100, Yb, 100, P);
    pen.line(60, Yb, 60, P);

    // 3. Plan: width dimension at the bottom.
    pen.text(g.width.text, planMid, Yb + 110);
    pen.line(150, Yb + 20, 150, Yb + 120);
    pen.line(150 + W, Yb + 20, 150 + W, Yb + 120);
    pen.line(150, Yb + 70, 150 + W, Yb + 70);
    pen.line(150, Yb + 110, 150 + W, Yb + 110);

    // 4. Plan outline.
    SheetRectangle(s, c, 150, P, 150 + W, Yb);

    // 5. Every step and the column, nested and centred.
    auto yTop = [&](int k) { return P + R((By[0] - By[at(k)]) * kHalf * 1000 / sd); };
    auto yBottom = [&](int k) { return P + R((By[0] + By[at(k)]) * kHalf * 1000 / sd); };
    for (int k = 1; k <= n; ++k) {
        const double xL = 150 + R((Bx[0] - Bx[at(k)]) * kHalf * 1000 / sd);
        const double xR = 150 + R((Bx[0] + Bx[at(k)]) * kHalf * 1000 / sd);
        const double yT = yTop(k);
        const double yB = yBottom(k);
        const int e = R((Bx[at(k - 1)] - Bx[at(k)]) * kFull * 250 / sd);
        const long long t = widthText(k);
        pen.line(90, yT, 130, yT);
        pen.text(t, xL - e, Yb + 70);
        pen.text(t, xR + e, Yb + 70);
        pen.line(90, yB, 130, yB);
        pen.line(xL, Yb + 20, xL, Yb + 80);
        pen.line(xR, Yb + 20, xR, Yb + 80);
        SheetRectangle(s, c, xL, yT, xR, yB);
    }

    // 6. Column width in the middle of the chain line.
    pen.text(g.widthChain[at(n)].text, planMid, Yb + 70);

    // 7. Rotated font A; the canvas font is selected back at the end.
    const FontHandle fontA = c.CreateFont({"Arial Narrow", -s.TextSize, 900});
    const FontHandle saved = c.SelectFont(fontA);

    // 8. Plan: depth texts, reading upward.
    pen.text(g.depth.text, 60, Yb - depthMid);
    for (int k = 1; k <= n; ++k) {
        const int e = R((By[at(k - 1)] - By[at(k)]) * kFull * 250 / sd);
        const long long t = depthText(k);
        pen.text(t, 100, yTop(k) - e);
        pen.text(t, 100, yBottom(k) + e);
    }
    pen.text(g.depthChain[at(n)].text, 100, Yb - depthMid);

    // 9. Font B, upright.
    const FontHandle fontB = c.CreateFont({"Arial Narrow", -s.TextSize, 0});
    c.SelectFont(fontB);
    c.DeleteFont(fontA);

    // 10. Section: height dimension lines at the left.
    const double Yt = Yb - T;
    if (n > 1) {
        pen.line(X2 - 100, Yt, X2 - 20, Yt);
        pen.line(X2 - 100, Yb, X2 - 20, Yb);
        pen.line(X2 - 90, Yb, X2 - 90, Yt);
    } else {
        pen.line(X2 - 60, Yt, X2 - 20, Yt);
        pen.line(X2 - 60, Yb, X2 - 20, Yb);
    }
    pen.line(X2 - 50, Yb, X2 - 50, Yt);

    // 11. Section width.
    pen.text(g.width.text, R(kFull * Bx[0] * 1000 / sd * 0.5 + X2), Yb + 110);

    // 12. Bottom bars: the layer 50 mm in from each face, dots and the two labels.
    const int a = R(354.25 / sd);
    const int b = R(318.825 / sd);
    pen.line(X2 + a, Yb - a, X3 - a, Yb - a);
    pen.line(X2 + a, Yb - b, X3 - a, Yb - b);
    const double m = R(kFull * Bx[0] * 500 / sd) + X2;
    const double m1 = m - 20;
    SheetEllipse(s, c, m1 + 3, Yb - a, m1 - 3, Yb - a - 6);
    pen.line(m1, Yb - a, m1, Yb + 30);
    pen.lineTo(m1 - 100, Yb + 30);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Right);
    const double m2 = m - 40;
    SheetEllipse(s, c, m2 + 3, Yb - a, m2 - 3, Yb - a - 6);
    pen.line(m2, Yb - a, m2, Yb + 30);
    pen.text(g.barsX, m2 - 10, Yb + 30);
    const double m3 = m + 20;
    pen.line(m3, Yb - a, m3, Yb + 30);
    pen.lineTo(m3 + 80, Yb + 30);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Left);
    pen.text(g.barsY, m3 + 10, Yb + 30);
    c.SetTextAlign(TextAlign::Bottom | TextAlign::Center);

    // 13. Section underside and width dimension.
    pen.line(X2, Yb, X3, Yb);
    pen.line(X2, Yb + 20, X2, Yb + 120);
    pen.line(X3, Yb + 20, X3, Yb + 120);
    pen.line(X2, Yb + 70, X3, Yb + 70);
    pen.line(X2, Yb + 110, X3, Yb + 110);

    // 14. Section profile, step by step from the bottom.
    double y0 = Yb;
    double xbRight = X2;
    for (int j = 0; j < n; ++j) {
        const double xa = X2 + R((Bx[0] - Bx[at(j)]) * kHalf * 1000 / sd);
        const double xb = X2 + R((Bx[0] - Bx[at(j + 1)]) * kHalf * 1000 / sd);
        const double xa2 = X2 + R((Bx[0] + Bx[at(j)]) * kHalf * 1000 / sd);
        const double xb2 = X2 + R((Bx[0] + Bx[at(j + 1)]) * kHalf * 1000 / sd);
        const double yt = Yb - R(kFull * H[at(n - 1 - j)] * 1000 / sd);
        const int g = R((Bx[at(j)] - Bx[at(j + 1)]) * kFull * 250 / sd);
        const long long v = widthText(j + 1);
        pen.line(xa, y0, xa, yt);
        pen.line(xa, yt, xb, yt);
        pen.line(X2 - 60, yt, X2 - 20, yt);
        pen.line(xb, Yb + 40, xb, Yb + 80);
        pen.text(v, xa + g, Yb + 70);
        pen.line(xa2, y0, xa2, yt);
        pen.line(xa2, yt, xb2, yt);
        pen.line(xb2, Yb + 40, xb2, Yb + 80);
        pen.text(v, xa2 - g, Yb + 70);
        y0 = yt;
        xbRight = xb2;
    }

    // 15. Column stub: two faces and a broken top line about the centre line.
    const double xr = xbRight;
    const double xl = X2 + R((Bx[0] - Bx[at(n)]) * kHalf * 1000 / sd);
    const double cx = R(kFull * Bx[0] * 1000 / sd * 0.5 + X2);
    pen.line(xr, Yt, xr, Yt - 30);
    pen.line(xr + 10, Yt - 30, cx + 8, Yt - 30);
    pen.line(cx + 4, Yt - 30, cx + 2, Yt - 30);
    pen.line(xl, Yt, xl, Yt - 30);
    pen.line(xl - 10, Yt - 30, cx - 8, Yt - 30);
    pen.line(cx - 4, Yt - 30, cx - 2, Yt - 30);
    pen.text(g.widthChain[at(n)].text, cx, Yb + 70);

    // 16. Rotated font C.
    const FontHandle fontC = c.CreateFont({"Arial Narrow", -s.TextSize, 900});
    c.SelectFont(fontC);
    c.DeleteFont(fontB);

    // 17. Section heights, reading upward.
    if (g.height)
        pen.text(g.height->text, X2 - 90, Yb - R(kFull * H[0] * 500 / sd));
    for (int j = 0; j < n; ++j) {
        const double h = j == 0 ? H[at(n - 1)] : H[at(n - 1 - j)] - H[at(n - j)];
        pen.text(g.heightChain[at(j)].text, X2 - 50,
                 Yb - R((H[at(n - 1 - j)] - 0.5 * h) * 7085 / sd));
    }

    // 18. The canvas font again.
    c.SelectFont(saved);
    c.DeleteFont(fontC);
}
