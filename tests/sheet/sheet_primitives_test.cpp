// Mapping of sheet units to device pixels and the text routine with raised characters.
#include "sheet/recording_canvas.h"
#include "sheet/sheet_primitives.h"

#include "model/design_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(SheetMapping, PointsScaleAboutTheLeftEdgeAndThePivot) {
    const struct {
        double scale;
        int panX, panY, pivot;
        double x, y;
        int dx, dy;
    } cases[] = {
        {10.0 / 17, 0, 0, 300, 150, 300, 88, 300}, // 88.235…
        {10.0 / 17, 0, 0, 300, 150, 400, 88, 359}, // 300 + 58.82…
        {10.0 / 17, 40, -25, 300, 150, 400, 128, 334},
        {1, 0, 0, 0, 12.5, 13.5, 12, 14},             // halves go to the even neighbour
        {0.5, 0, 0, 100, 5, 103, 2, 102},             // 2.5 → 2; 100 + 1.5 → 102
        {600.0 / 180, 0, 0, 124, 177, 124, 590, 124}, // 2.5 m at 1:100 on a 600 dpi printer
        {2, 0, 0, 50, 10, 40, 20, 30},                // above the pivot
    };
    for (const auto& c : cases) {
        SheetState s;
        s.SheetScale = c.scale;
        s.PanX = c.panX;
        s.PanY = c.panY;
        s.PivotY = c.pivot;
        EXPECT_EQ(DeviceX(s, c.x), c.dx) << c.x;
        EXPECT_EQ(DeviceY(s, c.y), c.dy) << c.y;
    }
}

TEST(SheetMapping, EachPrimitiveMapsEveryPointOnItsOwn) {
    SheetState s;
    s.SheetScale = 10.0 / 17;
    s.PivotY = 300;
    s.PanX = 40;
    s.PanY = -25;
    RecordingCanvas rc;
    SheetMoveTo(s, rc, 150, 300);
    SheetLineTo(s, rc, 150, 400);
    SheetRectangle(s, rc, 150, 300, 170, 400);
    SheetEllipse(s, rc, 173, 310, 167, 304);
    SheetTextOut(s, rc, "650", 173, 370);
    const auto& ops = rc.Ops();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(std::tie(ops[1].x1, ops[1].y1, ops[1].x2, ops[1].y2),
              std::make_tuple(128, 275, 128, 334));
    EXPECT_EQ(std::tie(ops[2].x1, ops[2].y1, ops[2].x2, ops[2].y2),
              std::make_tuple(128, 275, 140, 334)); // 170 · 10/17 = 100
    // Corners may come in either order; each is mapped as it comes.
    EXPECT_EQ(std::tie(ops[3].x1, ops[3].y1, ops[3].x2, ops[3].y2),
              std::make_tuple(142, 281, 138, 277)); // 101.76, 5.88, 98.24, 2.35
    EXPECT_EQ(std::tie(ops[4].x1, ops[4].y1, ops[4].text),
              std::make_tuple(142, 316, std::string("650")));
}

TEST(SheetMapping, CoordinatesBeyondAnyDeviceAreRefused) {
    SheetState s;
    s.SheetScale = 1e12;
    EXPECT_THROW(DeviceX(s, 10), CalcError);
    s.SheetScale = 1;
    EXPECT_THROW(DeviceX(s, std::numeric_limits<double>::quiet_NaN()), CalcError);
    EXPECT_THROW(RoundToWhole(std::numeric_limits<double>::infinity()), CalcError);
}

struct Piece {
    std::string text;
    int height;
    int x;
};

std::vector<Piece> pieces(const RecordingCanvas& rc) {
    std::vector<Piece> out;
    for (const auto& op : rc.Texts())
        out.push_back({op.text, op.font.height, op.x1});
    return out;
}

TEST(TextOutSup, RaisesTheCharacterAfterEachCaret) {
    // TextSize 15: text at −15 (half of 15 = 7 per ASCII character in the
    // recording canvas's widths), raised characters at cell height +9.
    const struct {
        const char* text;
        std::vector<Piece> expected;
    } cases[] = {
        {"kN/m^3", {{"kN/m", -15, 6}, {"3", 9, 34}, {"", -15, 38}}},
        {"plain text", {{"plain text", -15, 6}}},
        {"ab^", {{"ab", -15, 6}, {"", 9, 20}, {"", -15, 20}}}, // nothing to raise
        {"^^x", {{"^", -15, 6}, {"x", -15, 13}}},              // a caret of user text, as typed
        {"mm^2/m", {{"mm", -15, 6}, {"2", 9, 20}, {"/m", -15, 24}}},
        {"A^中B", {{"A", -15, 6}, {"中", 9, 13}, {"B", -15, 22}}}, // one whole character
        {"", {{"", -15, 6}}},
    };
    for (const auto& c : cases) {
        SheetState s;
        s.SheetScale = 10.0 / 17;
        s.TextSize = 15;
        RecordingCanvas rc;
        rc.SetCanvasFont({"宋体", -15, 0});
        TextOutSup(s, rc, 10, 44, c.text);
        const auto got = pieces(rc);
        ASSERT_EQ(got.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.text << " piece " << i;
            EXPECT_EQ(got[i].height, c.expected[i].height) << c.text << " piece " << i;
            EXPECT_EQ(got[i].x, c.expected[i].x) << c.text << " piece " << i;
        }
        for (const auto& op : rc.Texts()) {
            EXPECT_EQ(op.y1, 44) << c.text; // same top for every piece
            EXPECT_EQ(op.align, 0);
            EXPECT_EQ(op.font.face, "宋体");
        }
        EXPECT_EQ(rc.CanvasFont().height, -15) << c.text;
    }
}

TEST(TextOutSup, ScalesOnlyXAndAddsThePan) {
    SheetState s;
    s.SheetScale = 600.0 / 180;
    s.TextSize = 83;
    s.PanX = 200;
    s.PanY = 100;
    RecordingCanvas rc;
    TextOutSup(s, rc, 500, 124, "x^2");
    const auto got = pieces(rc);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].x, 1867); // 1666.67 → 1667, + 200
    EXPECT_EQ(rc.Texts()[0].y1, 224);
    EXPECT_EQ(got[1].height, 50); // 0.6 · 83 = 49.8
}

TEST(TextOutSup, WritesAWholeLongLine) {
    SheetState s;
    s.TextSize = 15;
    RecordingCanvas rc;
    const std::string name(150, 'A');
    const std::string text = "*** " + name + "工程名称很长很长很长很长很长很长很长 ***";
    ASSERT_GT(text.size(), 200u);
    TextOutSup(s, rc, 500, 22, text);
    ASSERT_EQ(rc.Texts().size(), 1u);
    EXPECT_EQ(rc.Texts()[0].text, text);
}

} // namespace
