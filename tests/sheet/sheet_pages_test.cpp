// A sheet longer than an A4 page (ten soil layers, six load sets, every check):
// its pages, every line of the long sheet once and in order, each page's lines
// and drawings within the room the book leaves, the drawings whole below the text.
#include "sheet_fixtures.h"

#include "sheet/check_table_text.h"
#include "sheet/draw_sheet.h"
#include "sheet/sheet_primitives.h"
#include "sheet/soil_table_text.h"
#include "sheet/step_table_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The lines of the sheet as one long page would hold them, the date line aside.
std::vector<std::string> longSheetLines(const FootingDesign& d, const SheetInputs& in) {
    std::vector<std::string> lines;
    for (const SheetTextLine& l : TextBlockLines(d, in))
        lines.push_back(l.text);
    lines.erase(lines.begin() + 1); // the date
    lines.push_back(kStepTableHeader);
    for (const StepTableRow& row : d.steps)
        lines.push_back(StepTableRowText(row));
    for (const std::string& l : SoilBlockLines(d))
        lines.push_back(l);
    for (const SheetTextLine& l : CheckTableLines(d))
        lines.push_back(l.text);
    return lines;
}

struct DrawnPage {
    std::vector<std::string> lines; // text lines, top to bottom
    int textBottom = 0;             // device y under the last text line
    int drawingsTop = 0, drawingsBottom = 0, drawingsRight = 0;
    bool drawings = false;
};

// Page k drawn on a PDF page's device; the drawings are what follows the
// annotation font's first selection.
DrawnPage drawPage(const FootingDesign& d, const SheetInputs& in, int k, double scale) {
    SheetState s;
    s.SheetScale = scale;
    s.DrawingToPrinter = true;
    RecordingCanvas rc;
    DrawSheetPage(s, rc, d, in, k);
    DrawnPage page;
    const int textSize = RoundToDevice(25 * scale);
    for (const auto& [y, line] : TextLines(rc)) {
        page.lines.push_back(line.text);
        page.textBottom = std::max(page.textBottom, y + textSize);
    }
    const auto& ops = rc.Ops();
    const auto start = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) {
        return op.kind == CanvasOp::Kind::SetCanvasFont && op.font.face == "Arial Narrow";
    });
    page.drawingsTop = 1 << 30;
    for (auto it = start; it != ops.end(); ++it) {
        if (it->kind != CanvasOp::Kind::LineTo && it->kind != CanvasOp::Kind::Rectangle &&
            it->kind != CanvasOp::Kind::Text)
            continue;
        page.drawings = true;
        const int top =
            it->kind == CanvasOp::Kind::Text ? it->y1 - textSize : std::min(it->y1, it->y2);
        page.drawingsTop = std::min(page.drawingsTop, top);
        page.drawingsBottom = std::max({page.drawingsBottom, it->y1, it->y2});
        page.drawingsRight = std::max({page.drawingsRight, it->x1, it->x2});
    }
    return page;
}

TEST(SheetPages, EveryLineOnceWithinItsPageAndTheDrawingsWholeBelowTheText) {
    const FormTexts defaults;
    const struct {
        const char* what;
        FormTexts form;
        std::size_t pages;
    } cases[] = {
        {"form defaults, GBJ 7-89", defaults, 1},
        {"form defaults, GB 50007-2011",
         [&] {
             FormTexts f = defaults;
             f.CodeBox = CodeEdition::Gb50007_2011;
             f.CStr = 0;
             return f;
         }(),
         1},
        {"six load sets, three steps too small", SixLoadsTooSmall(defaults), 1},
        {"ten layers", TenLayers(defaults), 2},
        {"ten layers, six load sets, three steps too small", TenLayers(SixLoadsTooSmall(defaults)),
         2},
    };
    const SheetInputs in = PlainInputs();
    const double pdf = 1200.0 / 180; // the PDF's and the book's device
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FootingDesign d = FormDesign(c.form);
        SheetState state;
        state.SheetScale = pdf;
        const std::vector<SheetPage> pages = SheetPages(state, d, in);
        ASSERT_EQ(pages.size(), c.pages);

        const int room = static_cast<int>(kSheetPageRoomUnits * pdf);
        const int width = static_cast<int>(190 / 25.4 * 180 * pdf);
        std::vector<std::string> all;
        int drawingsSeen = 0;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE("page " + std::to_string(k + 1));
            const DrawnPage page = drawPage(d, in, static_cast<int>(k), pdf);
            ASSERT_GE(page.lines.size(), 2u);
            EXPECT_EQ(page.lines[0], "*** " + d.rec.BaseName + " ***");
            // The date line, and on a sheet of several pages which page of it this is.
            std::string date = in.dateTimeText;
            if (pages.size() > 1)
                date += "    本基础第" + std::to_string(k + 1) + "页 共" +
                        std::to_string(pages.size()) + "页";
            EXPECT_EQ(page.lines[1], date);
            EXPECT_LE(page.textBottom, room);
            std::size_t from = 2;
            if (k == 0)
                all.push_back(page.lines[0]);
            else if ((page.lines[2] == kStepTableHeader ||
                      page.lines[2] == CheckTableLines(d).front().text) &&
                     std::find(all.begin(), all.end(), page.lines[2]) != all.end())
                from = 3; // a table going on from the page before: its column header again
            all.insert(all.end(), page.lines.begin() + static_cast<long>(from), page.lines.end());
            if (page.drawings) {
                ++drawingsSeen;
                EXPECT_GT(page.drawingsTop, page.textBottom);
                EXPECT_LE(page.drawingsBottom, room);
                EXPECT_LE(page.drawingsRight, width);
            }
        }
        EXPECT_EQ(drawingsSeen, 1);
        EXPECT_EQ(all, longSheetLines(d, in));
    }
}

// The preview, the PNG and the SVG show the pages one under the other: the
// second page's title an A4 page's height below the first's, a line between.
TEST(SheetPages, OneUnderTheOtherOnTheScreen) {
    const FootingDesign d = FormDesign(TenLayers(FormTexts{}));
    SheetState s; // the preview's first zoom
    RecordingCanvas rc;
    DrawSheet(s, rc, d, PlainInputs());
    std::vector<int> titles;
    for (const auto& [y, line] : TextLines(rc))
        if (line.text.rfind("*** ", 0) == 0)
            titles.push_back(y);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1] - titles[0], SheetPageStride(s));
    EXPECT_GE(SheetPageStride(s), kSheetPageUnits * s.SheetScale);
    // Every line and every drawing of both pages.
    const std::vector<SheetPage> pages = SheetPages(s, d, PlainInputs());
    std::size_t lines = 0;
    for (std::size_t k = 0; k < pages.size(); ++k)
        lines += drawPage(d, PlainInputs(), static_cast<int>(k), s.SheetScale).lines.size();
    EXPECT_EQ(TextLines(rc).size(), lines);
}

} // namespace
