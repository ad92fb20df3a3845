// The plan and section drawings, checked primitive by primitive.
#include "sheet_fixtures.h"

#include "sheet/footing_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

std::string show(const CanvasOp& op) {
    using K = CanvasOp::Kind;
    std::ostringstream o;
    switch (op.kind) {
    case K::MoveTo:
        o << "M " << op.x1 << ' ' << op.y1;
        break;
    case K::LineTo:
        o << "L " << op.x2 << ' ' << op.y2;
        break;
    case K::Rectangle:
        o << "R " << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2;
        break;
    case K::Ellipse:
        o << "E " << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2;
        break;
    case K::Text:
        o << "T " << op.text << ' ' << op.x1 << ' ' << op.y1 << " h" << op.font.height << " e"
          << op.font.escapement << " a" << op.align << ' ' << op.font.face;
        break;
    case K::SetTextAlign:
        o << "A " << op.align;
        break;
    case K::SetPenColor:
        o << "P " << int(op.colour.r) << ' ' << int(op.colour.g) << ' ' << int(op.colour.b);
        break;
    case K::SetBrushColor:
        o << "B " << int(op.colour.r) << ' ' << int(op.colour.g) << ' ' << int(op.colour.b);
        break;
    case K::SetCanvasFont:
        o << "F " << op.font.face << ' ' << op.font.height << ' ' << op.font.escapement;
        break;
    case K::CreateFont:
        o << "C " << op.handle << ' ' << op.font.face << ' ' << op.font.height << ' '
          << op.font.escapement;
        break;
    case K::SelectFont:
        o << "S " << op.handle;
        break;
    case K::DeleteFont:
        o << "D " << op.handle;
        break;
    case K::SetTransparentBackground:
        o << "transparent";
        break;
    }
    return o.str();
}

std::vector<std::string> shown(const RecordingCanvas& rc) {
    std::vector<std::string> out;
    for (const auto& op : rc.Ops())
        out.push_back(show(op));
    return out;
}

// The expected calls, written as the drawing's items list them.
struct Expected {
    std::vector<std::string> ops;
    int esc = 0;
    int align = 14;
    void add(const std::string& s) { ops.push_back(s); }
    void line(int x1, int y1, int x2, int y2) {
        add("M " + std::to_string(x1) + ' ' + std::to_string(y1));
        add("L " + std::to_string(x2) + ' ' + std::to_string(y2));
    }
    void lineTo(int x, int y) { add("L " + std::to_string(x) + ' ' + std::to_string(y)); }
    void text(const std::string& t, int x, int y) {
        add("T " + t + ' ' + std::to_string(x) + ' ' + std::to_string(y) + " h-20 e" +
            std::to_string(esc) + " a" + std::to_string(align) + " Arial Narrow");
    }
    void rect(int x1, int y1, int x2, int y2) {
        add("R " + std::to_string(x1) + ' ' + std::to_string(y1) + ' ' + std::to_string(x2) + ' ' +
            std::to_string(y2));
    }
    void ellipse(int x1, int y1, int x2, int y2) {
        add("E " + std::to_string(x1) + ' ' + std::to_string(y1) + ' ' + std::to_string(x2) + ' ' +
            std::to_string(y2));
    }
    void setAlign(int a) {
        align = a;
        add("A " + std::to_string(a));
    }
};

// Figures a quarter of the font's height wide: every text of these footings fits
// between its ticks at 1:20 to 1:100, so the drawing is the sheet's usual one.
double narrowFigures(const FontSpec& font, std::string_view text) {
    return 0.25 * std::abs(font.height) * static_cast<double>(text.size());
}

RecordingCanvas draw(const TBaseRec& rec, int scaleDenom,
                     RecordingCanvas::Measure measure = narrowFigures) {
    SheetState s;
    s.SheetScale = 1; // device pixels = sheet units: the figures read as the items give them
    s.ScaleDenom = scaleDenom;
    s.PivotY = 580;
    s.TextSize = 25;
    RecordingCanvas rc(2000, 2000, std::move(measure));
    DrawFootingDrawings(s, rc, rec);
    return rc;
}

// Three-step footing at 1:100, P = 580. By hand:
// W = D = round(7.085·3000/100 = 212.55) = 213, T = round(70.85) = 71,
// Yb = 793, X2 = 563, X3 = 776, Yt = 722; half-widths ·35.425 per metre.
TEST(FootingDrawing, ThreeStepFootingPrimitiveByPrimitive) {
    Expected x;
    // 1. Annotation font: TextSize round(0.8 · 25) = 20.
    x.add("F Arial Narrow -20 0");
    x.add("P 0 0 0");
    x.add("A 14");
    // 2. Plan depth dimension lines.
    x.line(50, 580, 130, 580);
    x.line(50, 793, 130, 793);
    x.line(100, 793, 100, 580);
    x.line(60, 793, 60, 580);
    // 3. Plan width: text at round(106.275 + 150) = 256.
    x.text("3000", 256, 903);
    x.line(150, 813, 150, 913);
    x.line(363, 813, 363, 913);
    x.line(150, 863, 363, 863);
    x.line(150, 903, 363, 903);
    // 4. Outline.
    x.rect(150, 580, 363, 793);
    // 5. k = 1 (1.7 m): xL = 150 + round(46.05) = 196, xR = 150 + round(166.50) = 316,
    //    e = round(1.3 · 17.7125 = 23.03) = 23, t = 650.
    x.line(90, 626, 130, 626);
    x.text("650", 173, 863);
    x.text("650", 339, 863);
    x.line(90, 746, 130, 746);
    x.line(196, 813, 196, 873);
    x.line(316, 813, 316, 873);
    x.rect(196, 626, 316, 746);
    //    k = 2 (1.0 m): 150 + round(70.85) = 221, 150 + round(141.7) = 292, e = round(12.40) = 12.
    x.line(90, 651, 130, 651);
    x.text("350", 209, 863);
    x.text("350", 304, 863);
    x.line(90, 722, 130, 722);
    x.line(221, 813, 221, 873);
    x.line(292, 813, 292, 873);
    x.rect(221, 651, 292, 722);
    //    k = 3 (column 0.4 m): 150 + round(92.105) = 242, 150 + round(120.445) = 270,
    //    e = round(10.63) = 11.
    x.line(90, 672, 130, 672);
    x.text("300", 231, 863);
    x.text("300", 281, 863);
    x.line(90, 700, 130, 700);
    x.line(242, 813, 242, 873);
    x.line(270, 813, 270, 873);
    x.rect(242, 672, 270, 700);
    // 6. Column width.
    x.text("400", 256, 863);
    // 7. Rotated font A.
    x.add("C 1 Arial Narrow -20 900");
    x.add("S 1");
    x.esc = 900;
    // 8. Depth texts: middle Yb − round(106.275) = 687.
    x.text("3000", 60, 687);
    x.text("650", 100, 603);
    x.text("650", 100, 769);
    x.text("350", 100, 639);
    x.text("350", 100, 734);
    x.text("300", 100, 661);
    x.text("300", 100, 711);
    x.text("400", 100, 687);
    // 9. Font B.
    x.add("C 2 Arial Narrow -20 0");
    x.add("S 2");
    x.add("D 1");
    x.esc = 0;
    // 10. Height dimension lines, more than one step.
    x.line(463, 722, 543, 722);
    x.line(463, 793, 543, 793);
    x.line(473, 793, 473, 722);
    x.line(513, 793, 513, 722);
    // 11. Section width at round(106.275 + 563) = 669.
    x.text("3000", 669, 903);
    // 12. Bars: a = round(3.5425) = 4, b = round(3.18825) = 3, m = 106 + 563 = 669;
    //     the ends at the 40 mm cover, round(7.085 · 40 / 100) = round(2.834) = 3.
    x.line(566, 789, 773, 789);
    x.line(566, 790, 773, 790);
    x.ellipse(652, 789, 646, 783);
    x.line(649, 789, 649, 823);
    x.lineTo(549, 823);
    x.setAlign(10);
    x.ellipse(632, 789, 626, 783);
    x.line(629, 789, 629, 823);
    x.text("12@150", 619, 823);
    x.line(689, 789, 689, 823);
    x.lineTo(769, 823);
    x.setAlign(8);
    x.text("14@200", 699, 823);
    x.setAlign(14);
    // 13. Underside and width dimension.
    x.line(563, 793, 776, 793);
    x.line(563, 813, 563, 913);
    x.line(776, 813, 776, 913);
    x.line(563, 863, 776, 863);
    x.line(563, 903, 776, 903);
    // 14. Profile. j = 0: xa 563, xb 609, xa′ 776, xb′ 729, yt = 793 − round(24.80) = 768, g 23.
    x.line(563, 793, 563, 768);
    x.line(563, 768, 609, 768);
    x.line(503, 768, 543, 768);
    x.line(609, 833, 609, 873);
    x.text("650", 586, 863);
    x.line(776, 793, 776, 768);
    x.line(776, 768, 729, 768);
    x.line(729, 833, 729, 873);
    x.text("650", 753, 863);
    //     j = 1: xa 609, xb 634, xa′ 729, xb′ 705, yt = 793 − round(49.595) = 743, g 12.
    x.line(609, 768, 609, 743);
    x.line(609, 743, 634, 743);
    x.line(503, 743, 543, 743);
    x.line(634, 833, 634, 873);
    x.text("350", 621, 863);
    x.line(729, 768, 729, 743);
    x.line(729, 743, 705, 743);
    x.line(705, 833, 705, 873);
    x.text("350", 717, 863);
    //     j = 2: xa 634, xb 655, xa′ 705, xb′ 683, yt = Yt = 722, g 11.
    x.line(634, 743, 634, 722);
    x.line(634, 722, 655, 722);
    x.line(503, 722, 543, 722);
    x.line(655, 833, 655, 873);
    x.text("300", 645, 863);
    x.line(705, 743, 705, 722);
    x.line(705, 722, 683, 722);
    x.line(683, 833, 683, 873);
    x.text("300", 694, 863);
    // 15. Column stub: xr 683, xl 655, c 669.
    x.line(683, 722, 683, 692);
    x.line(693, 692, 677, 692);
    x.line(673, 692, 671, 692);
    x.line(655, 722, 655, 692);
    x.line(645, 692, 661, 692);
    x.line(665, 692, 667, 692);
    x.text("400", 669, 863);
    // 16. Rotated font C.
    x.add("C 3 Arial Narrow -20 900");
    x.add("S 3");
    x.add("D 2");
    x.esc = 900;
    // 17. Heights: total at 793 − round(35.425) = 758; steps at the middle of each:
    //     0.175 · 70.85 = 12.40 → 781, 0.525 · 70.85 = 37.20 → 756, 0.85 · 70.85 = 60.22 → 733.
    x.text("1000", 473, 758);
    x.text("350", 513, 781);
    x.text("350", 513, 756);
    x.text("300", 513, 733);
    // 18. Back to the canvas font.
    x.add("S 0");
    x.add("D 3");

    TBaseRec rec = ThreeStepFooting();
    rec.BarsY = "14@200";
    const RecordingCanvas rc = draw(rec, 100);
    const auto got = shown(rc);
    ASSERT_EQ(got.size(), x.ops.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], x.ops[i]) << "call " << i;
    EXPECT_EQ(rc.Fonts().LiveCount(), 0u);
    EXPECT_EQ(rc.Fonts().Selected(), kCanvasFont);
}

TEST(FootingDrawing, OneStep) {
    TBaseRec rec = ThreeStepFooting();
    rec.BaseStep = 1;
    rec.Bx = {2.0, 0.4};
    rec.By = {2.0, 0.4};
    rec.H = {0.5};
    const RecordingCanvas rc = draw(rec, 100);
    const auto got = shown(rc);
    // W = round(141.7) = 142, X2 = 492, T = round(35.425) = 35, Yb = 580 + 142 = 722.
    auto has = [&](const std::string& s) {
        return std::find(got.begin(), got.end(), s) != got.end();
    };
    // Short extension lines and the chain line only; no overall line at X2 − 90.
    EXPECT_TRUE(has("M 432 687") && has("L 472 687"));
    EXPECT_TRUE(has("M 432 722") && has("L 472 722"));
    EXPECT_TRUE(has("M 442 722") && has("L 442 687"));
    EXPECT_FALSE(has("M 402 722"));
    // The plan: base and column, one set-back text per side.
    EXPECT_EQ(rc.OpsOf(CanvasOp::Kind::Rectangle).size(), 2u);
    int setBacks = 0;
    for (const auto& t : rc.Texts())
        setBacks += t.text == "800" && t.font.escapement == 0 && t.y1 == 722 + 70;
    EXPECT_EQ(setBacks, 4); // two in the plan, two in the section
    // After font C: one height text, H[0] at the middle of the block.
    const auto texts = rc.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(show(texts.back()), "T 500 442 704 h-20 e900 a14 Arial Narrow"); // 722 − round(17.71)
    int rotatedAfterC = 0;
    bool afterC = false;
    for (const auto& op : rc.Ops()) {
        if (op.kind == CanvasOp::Kind::CreateFont && op.handle == 3)
            afterC = true;
        if (afterC && op.kind == CanvasOp::Kind::Text)
            ++rotatedAfterC;
    }
    EXPECT_EQ(rotatedAfterC, 1);
}

TEST(FootingDrawing, WidthAndFacesOfA2500Base) {
    TBaseRec rec = ThreeStepFooting();
    rec.BaseStep = 1;
    rec.Bx = {2.5, 0.4};
    rec.By = {2.5, 0.4};
    rec.H = {0.6};
    const auto got = shown(draw(rec, 100));
    // W = round(177.125) = 177: left face 527, right face 704; underside at Yb = 757.
    const std::vector<std::string> underside{"M 527 757", "L 704 757"};
    EXPECT_NE(std::search(got.begin(), got.end(), underside.begin(), underside.end()), got.end());
}

// Two lines 50 and 45 mm above the underside (a, b), ending at the bars' cover
// from the faces (e): 40 mm on blinding, 70 mm without, as the bar schedule cuts them.
TEST(FootingDrawing, BarLayerOffsetsFollowTheScale) {
    const struct {
        int scaleDenom;
        bool blinding;
        int a, b, e;
    } cases[] = {{100, true, 4, 3, 3},
                 {20, true, 18, 16, 14},
                 {100, false, 4, 3, 5},
                 {20, false, 18, 16, 25}};
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.Code = CodeEdition::Gb50007_2011;
        rec.Blinding = c.blinding ? 1 : 0;
        const RecordingCanvas rc = draw(rec, c.scaleDenom);
        const int D = static_cast<int>(std::lround(7.085 * 3000 / c.scaleDenom));
        const int W = D;
        const int Yb = 580 + D;
        const int X2 = 350 + W;
        // The lines from X2 + e to the other face less e are the bar layer.
        std::vector<CanvasOp> layer;
        for (const auto& op : rc.OpsOf(CanvasOp::Kind::LineTo))
            if (op.x1 == X2 + c.e && op.x2 == X2 + W - c.e)
                layer.push_back(op);
        ASSERT_EQ(layer.size(), 2u) << c.scaleDenom << " " << c.blinding;
        EXPECT_EQ(layer[0].y1, Yb - c.a) << c.scaleDenom;
        EXPECT_EQ(layer[1].y1, Yb - c.b) << c.scaleDenom;
    }
}

TEST(FootingDrawing, AStepAsWideAsTheOneBelowShowsZero) {
    TBaseRec rec = ThreeStepFooting();
    rec.BaseStep = 2;
    rec.Bx = {3.0, 3.0, 0.4};
    rec.By = {3.0, 3.0, 0.4};
    rec.H = {1.0, 0.5};
    const RecordingCanvas rc = draw(rec, 100);
    int zeros = 0;
    for (const auto& t : rc.Texts())
        zeros += t.text == "0";
    EXPECT_EQ(zeros, 6); // plan x twice, plan y twice, section twice
    // The section's step top from the left face to the face of the next step: zero length.
    const auto lines = rc.OpsOf(CanvasOp::Kind::LineTo);
    const int X2 = 350 + 213;
    const int yt = 793 - 35; // round(7.085 · 0.5 · 10) = 35
    bool zeroSegment = false;
    for (const auto& l : lines)
        zeroSegment |= l.x1 == X2 && l.x2 == X2 && l.y1 == yt && l.y2 == yt;
    EXPECT_TRUE(zeroSegment);
}

TEST(FootingDrawing, ScaleChangesTheViewsNotTheTextOrTheGaps) {
    TBaseRec rec = ThreeStepFooting();
    for (const int sd : {20, 50, 100}) {
        const RecordingCanvas rc = draw(rec, sd);
        const int D = static_cast<int>(std::lround(7.085 * 3000 / sd));
        for (const auto& t : rc.Texts())
            EXPECT_EQ(t.font.height, -20);
        // The overall width line stays 110 units below the plan.
        const auto texts = rc.Texts();
        EXPECT_EQ(texts[0].y1, 580 + D + 110) << sd;
    }
}

// The three-step footing with figures half the font's height wide: the
// heights 350/300/300 (24.8 and 21.3 units at 1:100) and the set-backs 350 and
// 300 and the column 400 of the width chain (24.8, 21.3, 28.3 units) are narrower
// than their 30-unit texts. They leave their ticks for staggered rows beyond the
// ticks' ends (row 1 from 80 + 2, row 2 from 80 + 2 + 22 units), alternating
// where neighbours would touch; the overall lines and the base's extension lines
// move out past the rows. The set-backs of 650 (46 units) stay where they were.
TEST(FootingDrawing, TextsTooWideForTheirTicksGoToStaggeredRows) {
    TBaseRec rec = ThreeStepFooting();
    const RecordingCanvas rc = draw(rec, 100, &RecordingCanvas::PlainWidth);
    std::vector<std::string> got;
    for (const auto& t : rc.Texts())
        got.push_back(show(t));
    // Yb = 793, X2 = 563 (see the first test). Width chain: row 1 bottom at
    // Yb + 102 = 895, row 2 at Yb + 124 = 917; the overall width at Yb + 146.
    const std::vector<std::string> plan{
        "T 3000 256 939 h-20 e0 a14 Arial Narrow", "T 650 173 863 h-20 e0 a14 Arial Narrow",
        "T 650 339 863 h-20 e0 a14 Arial Narrow",  "T 350 208 895 h-20 e0 a14 Arial Narrow",
        "T 350 304 895 h-20 e0 a14 Arial Narrow",  "T 300 231 917 h-20 e0 a14 Arial Narrow",
        "T 300 281 917 h-20 e0 a14 Arial Narrow",  "T 400 256 895 h-20 e0 a14 Arial Narrow",
    };
    ASSERT_GE(got.size(), plan.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 8), plan);
    // Section heights, reading upward left of X2 and standing outside their line:
    // all three in rows past the texts on the chain line (X2 − 50 − 20), row 1 at
    // X2 − 72, row 2 at X2 − 94, the total beyond them at X2 − 116, its
    // extension lines from X2 − 126. The middle step at its middle as before; the outer two
    // kept 2 units inside the ticks of the underside and the top: their centres
    // 2 + 15 units (240 mm) from them, Yb − 17 = 776 and Yt + 17 = 739.
    const std::vector<std::string> heights{
        "T 1000 447 758 h-20 e900 a14 Arial Narrow", "T 350 491 776 h-20 e900 a14 Arial Narrow",
        "T 350 469 756 h-20 e900 a14 Arial Narrow", "T 300 491 739 h-20 e900 a14 Arial Narrow"};
    EXPECT_EQ(std::vector<std::string>(got.end() - 4, got.end()), heights);
    // The lines moved with them: the overall height line and the base's
    // extension lines of the section.
    const auto ops = shown(rc);
    const auto has = [&](std::vector<std::string> seq) {
        return std::search(ops.begin(), ops.end(), seq.begin(), seq.end()) != ops.end();
    };
    EXPECT_TRUE(has({"M 447 793", "L 447 722"}));
    EXPECT_TRUE(has({"M 437 722", "L 543 722"}));
    EXPECT_TRUE(has({"M 563 813", "L 563 949"}));
}

// Bar labels too wide for the room between the faces stand outside them, 10
// units off the faces, the leaders' shoulders run out under them.
TEST(FootingDrawing, BarLabelsOfANarrowBaseStandOutsideTheFaces) {
    TBaseRec rec = ThreeStepFooting();
    rec.BaseStep = 1;
    rec.Bx = {1.2, 0.4};
    rec.By = {1.2, 0.4};
    rec.H = {0.5};
    rec.BarsX = "16@150";
    rec.BarsY = "16@150";
    const RecordingCanvas rc = draw(rec, 100, &RecordingCanvas::PlainWidth);
    // W = round(85.02) = 85: X2 = 435, X3 = 520, Yb = 580 + 85 = 665; labels 60 wide.
    std::vector<std::string> labels;
    for (const auto& t : rc.Texts())
        if (t.text == "16@150")
            labels.push_back(show(t));
    EXPECT_EQ(labels, (std::vector<std::string>{"T 16@150 425 695 h-20 e0 a10 Arial Narrow",
                                                "T 16@150 530 695 h-20 e0 a8 Arial Narrow"}));
    const auto ops = shown(rc);
    const auto has = [&](std::vector<std::string> seq) {
        return std::search(ops.begin(), ops.end(), seq.begin(), seq.end()) != ops.end();
    };
    // m = 43 + 435 = 478: shoulders from m − 20 and m + 20 out to the labels' far ends.
    EXPECT_TRUE(has({"M 458 661", "L 458 695", "L 365 695"}));
    EXPECT_TRUE(has({"M 498 661", "L 498 695", "L 590 695"}));
}

// A sloped footing at 1:100: base 2.0 m, column 0.4 m, platform 0.5 m (ledge
// 50 mm), H = 0.6 m, h1 = 0.3 m. By hand: W = 142, Yb = 722, X2 = 492, X3 = 634,
// Yt = 722 − round(42.51) = 679, the edge's top 722 − round(21.255) = 701;
// platform 150 + round(1.5 · 35.425) = 203 to 150 + round(2.5 · 35.425) = 239,
// column 207 to 235.
TEST(FootingDrawing, SlopedPlanAndSection) {
    TBaseRec rec = ThreeStepFooting();
    rec.Shape = FootingShape::Sloped;
    rec.Slope = {0.3, 0.05};
    rec.BaseStep = 1;
    rec.Bx = {2.0, 0.4};
    rec.By = {2.0, 0.4};
    rec.H = {0.6};
    const RecordingCanvas rc = draw(rec, 100);
    const auto ops = shown(rc);
    const auto has = [&](std::vector<std::string> seq) {
        return std::search(ops.begin(), ops.end(), seq.begin(), seq.end()) != ops.end();
    };
    // Plan: base, platform, column; the slope from each platform corner to the
    // base's corner.
    std::vector<std::string> rects;
    for (const auto& op : rc.OpsOf(CanvasOp::Kind::Rectangle))
        rects.push_back(show(op));
    EXPECT_EQ(rects, (std::vector<std::string>{"R 150 580 292 722", "R 203 633 239 669",
                                               "R 207 637 235 665"}));
    EXPECT_TRUE(has({"M 203 633", "L 150 580"}));
    EXPECT_TRUE(has({"M 239 633", "L 292 580"}));
    EXPECT_TRUE(has({"M 203 669", "L 150 722"}));
    EXPECT_TRUE(has({"M 239 669", "L 292 722"}));
    // Section: the edges, the slopes up to the platform (492 + 53, 492 + 89), the
    // platform to the column's faces (492 + 57, 492 + 85), the column stub on them.
    EXPECT_TRUE(has({"M 492 722", "L 492 701"}));
    EXPECT_TRUE(has({"M 492 701", "L 545 679"}));
    EXPECT_TRUE(has({"M 634 722", "L 634 701"}));
    EXPECT_TRUE(has({"M 634 701", "L 581 679"}));
    EXPECT_TRUE(has({"M 545 679", "L 549 679"}));
    EXPECT_TRUE(has({"M 581 679", "L 577 679"}));
    EXPECT_TRUE(has({"M 577 679", "L 577 649"}));
    EXPECT_TRUE(has({"M 549 679", "L 549 649"}));
    // Heights: a tick at the edge's top; h1 and H − h1 at their middles on the
    // chain line, H on the overall line at X2 − 90.
    EXPECT_TRUE(has({"M 432 701", "L 472 701"}));
    EXPECT_TRUE(has({"M 402 722", "L 402 679"}));
    const auto texts = rc.Texts();
    ASSERT_GE(texts.size(), 3u);
    std::vector<std::string> heights;
    for (auto t = texts.end() - 3; t != texts.end(); ++t)
        heights.push_back(show(*t));
    EXPECT_EQ(heights, (std::vector<std::string>{"T 600 402 701 h-20 e900 a14 Arial Narrow",
                                                 "T 300 442 711 h-20 e900 a14 Arial Narrow",
                                                 "T 300 442 690 h-20 e900 a14 Arial Narrow"}));
    // The width chain: run, ledge, column, ledge, run, in the plan and the section.
    for (const char* v : {"750", "50", "400"}) {
        int n = 0;
        for (const auto& t : texts)
            n += t.text == v && t.font.escapement == 0;
        EXPECT_EQ(n, std::string(v) == "400" ? 2 : 4) << v;
    }
    EXPECT_EQ(rc.Fonts().LiveCount(), 0u);
}

} // namespace
