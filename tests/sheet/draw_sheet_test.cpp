// The whole sheet on the recording canvas: order of the blocks, guards.
#include "sheet_fixtures.h"

#include "sheet/draw_sheet.h"
#include "sheet/sheet_primitives.h"
#include "sheet/step_table_text.h"

#include "calc/footing_design.h"
#include "model/form_texts.h"
#include "model/number_text.h"

#include "model/design_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

TEST(DrawSheet, BlocksFollowEachOtherDownThePage) {
    const struct {
        double scale;
        int loadNum, steps;
        int pitch;
    } cases[] = {
        {10.0 / 17, 6, 3, 22}, // drawings at 20 · 22 + 10
        {10.0 / 17, 1, 3, 22},
        {600.0 / 180, 6, 3, 124}, // a 600 dpi printer
        {1, 1, 1, 38},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.Loads.resize(c.loadNum);
        for (int j = 1; j < c.loadNum; ++j)
            rec.Loads[static_cast<std::size_t>(j)].F = 1000;
        if (c.steps == 1) {
            rec.BaseStep = 1;
            rec.Bx[1] = rec.By[1] = 0.4;
        }
        SheetState s;
        s.SheetScale = c.scale;
        RecordingCanvas rc;
        DrawSheet(s, rc, Finished(rec), PlainInputs());
        // The text block ends in the quantities line, "钢筋表:", its header and the
        // four marks of the 3.0 m base.
        const int drawingsLine = 11 + 7 + c.loadNum + c.steps;
        EXPECT_EQ(s.PivotY, drawingsLine * c.pitch + 10) << c.loadNum << ' ' << c.scale;
        const auto lines = TextLineList(rc);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(drawingsLine - 1));
        EXPECT_EQ(lines[static_cast<std::size_t>(9 + c.loadNum)].substr(0, 9), "工程量");
        EXPECT_EQ(lines[static_cast<std::size_t>(16 + c.loadNum)].substr(0, 12), "基础阶号");
        EXPECT_EQ(lines.back().substr(0, 4), "   " + std::to_string(c.steps));
        // Brush restored, fonts released.
        EXPECT_EQ(rc.BrushColor(), kWhite);
        EXPECT_EQ(rc.Fonts().LiveCount(), 0u);
        EXPECT_EQ(rc.Fonts().Selected(), kCanvasFont);
    }
}

// A sloped footing's sheet: a sentence naming the shape with H, h1 and the
// ledge after the pressures, and one row of the table, headed for the section at
// the column's faces. A stepped sheet has neither.
TEST(DrawSheet, SlopedFootingNamesItsShapeAndItsOneSection) {
    const FootingDesign sloped = SlopedDesign(0.35, 0.1);
    SheetState s;
    s.SheetScale = 10.0 / 17;
    RecordingCanvas rc;
    DrawSheet(s, rc, sloped, FormDefaultsInputs());
    const auto lines = TextLineList(rc);
    const std::string shape = "锥形基础: 基础高度H=" + FormatInt(WholeMm(sloped.rec.H[0])) +
                              "mm, 边缘高度h1=350mm, 柱边台宽100mm;";
    const auto at = std::find(lines.begin(), lines.end(), shape);
    ASSERT_NE(at, lines.end()) << shape;
    EXPECT_EQ(at[-1].substr(0, 2), "p=");
    EXPECT_EQ(at[1].substr(0, 9), "工程量");
    const auto header = std::find(lines.begin(), lines.end(), kSlopedStepTableHeader);
    ASSERT_NE(header, lines.end());
    ASSERT_NE(header + 1, lines.end());
    EXPECT_EQ(header[1].substr(0, 4), "   1");
    EXPECT_EQ(header[1], StepTableRowText(sloped.steps.at(0)));
    EXPECT_TRUE(header + 2 == lines.end() || header[2].substr(0, 4) != "   2");

    RecordingCanvas stepped;
    SheetState s2;
    DrawSheet(s2, stepped, Finished(ThreeStepFooting()), PlainInputs());
    for (const std::string& line : TextLineList(stepped))
        EXPECT_EQ(line.find("锥形"), std::string::npos) << line;
}

// A footing entered by hand is checked, not shown with an earlier footing's
// results: the automatic design's footing entered by hand (the bearing capacity
// does not depend on the base width with the defaults' ηb = 0) gives the same
// sheet text, and a smaller base shows its pressures above their limits.
TEST(DrawSheet, HandEnteredFootingShowsItsOwnCheck) {
    const FormTexts form;
    const auto sheetOf = [](TBaseRec& rec) {
        SheetState s;
        RecordingCanvas rc;
        DrawSheet(s, rc, Finished(rec), PlainInputs());
        return TextLineList(rc);
    };
    const auto entered = [&form](const TBaseRec& footing) {
        FormTexts hand = form;
        hand.AutoSizeChk = false;
        hand.BaseStepEdit = std::to_string(footing.BaseStep);
        for (std::size_t i = 0; i < static_cast<std::size_t>(footing.BaseStep); ++i)
            hand.StringGrid2[i] = {FormatFixed(footing.Bx[i], 2), FormatFixed(footing.By[i], 2),
                                   FormatFixed(footing.H[i], 2)};
        TBaseRec rec; // a fresh run: nothing of an earlier calculation
        CaptureForm(hand, rec);
        DesignFooting(rec, false);
        return rec;
    };

    TBaseRec designed;
    CaptureForm(form, designed);
    DesignFooting(designed, true);
    TBaseRec byHand = entered(designed);
    const auto automaticLines = sheetOf(designed);
    EXPECT_EQ(sheetOf(byHand), automaticLines);

    TBaseRec smaller = designed;
    smaller.Bx[0] = smaller.By[0] = 3.2;
    TBaseRec checked = entered(smaller);
    const auto lines = sheetOf(checked);
    const auto results = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.rfind("p=", 0) == 0; });
    ASSERT_NE(results, lines.end());
    EXPECT_NE(results->find("kPa>1.2f="), std::string::npos) << *results;
    EXPECT_NE(*results, *std::find_if(automaticLines.begin(), automaticLines.end(),
                                      [](const std::string& l) { return l.rfind("p=", 0) == 0; }));
}

TEST(DrawSheet, DrawingTwiceGivesTheSameSheet) {
    TBaseRec rec = ThreeStepFooting();
    SheetState s;
    RecordingCanvas a, b;
    DrawSheet(s, a, Finished(rec), PlainInputs());
    DrawSheet(s, b, Finished(rec), PlainInputs());
    ASSERT_EQ(a.Ops().size(), b.Ops().size());
    EXPECT_EQ(TextLineList(a), TextLineList(b));
}

TEST(DrawSheet, RefusesWhatItCannotDrawBeforeDrawingAnything) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::function<void(SheetState&, TBaseRec&)> change;
        const char* message;
    } cases[] = {
        {"no steps", [](SheetState&, TBaseRec& r) { r.BaseStep = 0; }, "基础阶数为0"},
        {"seven steps", [](SheetState&, TBaseRec& r) { r.BaseStep = 7; }, "基础阶数为7"},
        {"no loads", [](SheetState&, TBaseRec& r) { r.Loads.resize(0); }, "荷载组数为0"},
        {"scale 1:0", [](SheetState& s, TBaseRec&) { s.ScaleDenom = 0; }, "绘图比例1:0"},
        {"scale 1:-5", [](SheetState& s, TBaseRec&) { s.ScaleDenom = -5; }, "绘图比例1:-5"},
        {"zoom 0", [](SheetState& s, TBaseRec&) { s.SheetScale = 0; }, "显示比例无效"},
        {"zoom NaN", [nan](SheetState& s, TBaseRec&) { s.SheetScale = nan; }, "显示比例无效"},
        {"p NaN", [nan](SheetState&, TBaseRec& r) { r.p = nan; }, "平均基底压力p"},
        {"f inf", [inf](SheetState&, TBaseRec& r) { r.f = inf; }, "地基承载力设计值f"},
        {"H[2] NaN", [nan](SheetState&, TBaseRec& r) { r.H[2] = nan; }, "H[2]"},
        {"column NaN", [nan](SheetState&, TBaseRec& r) { r.Bx[3] = nan; }, "Bx[3]"},
        {"load inf", [inf](SheetState&, TBaseRec& r) { r.Loads[0].Qy = inf; }, "第1组荷载的Qy"},
        {"table fault", [](SheetState&, TBaseRec& r) { r.Loads[0].F = 0; }, "轴力F为零"},
        {"table overflow", [](SheetState&, TBaseRec& r) { r.Loads[0].Mx = 1e308; }, "溢出"},
        {"beyond whole mm", [](SheetState&, TBaseRec& r) { r.Bx[0] = 1e300; }, "无法以整毫米表示"},
        {"coordinates", [](SheetState& s, TBaseRec&) { s.SheetScale = 1e8; }, "超出范围"},
        {"sloped without a slope",
         [](SheetState&, TBaseRec& r) {
             r.Shape = FootingShape::Sloped;
             r.BaseStep = 1;
             r.Bx[1] = r.By[1] = 0.4;
             r.Slope = {1.2, 0.05};
         },
         "边缘高度h1=1200mm"},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        SheetState s;
        c.change(s, rec);
        RecordingCanvas rc;
        try {
            DrawSheet(s, rc, Finished(rec), PlainInputs());
            ADD_FAILURE() << c.what << ": drawn";
        } catch (const DesignError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
        if (std::string(c.what) != "coordinates") {
            EXPECT_TRUE(rc.Ops().empty()) << c.what;
        }
        for (const auto& t : rc.Texts()) {
            EXPECT_EQ(t.text.find("nan"), std::string::npos) << c.what;
            EXPECT_EQ(t.text.find("inf"), std::string::npos) << c.what;
        }
    }
}

} // namespace
