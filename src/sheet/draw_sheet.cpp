#include "draw_sheet.h"

#include "check_table_text.h"
#include "footing_drawing.h"
#include "page_window_canvas.h"
#include "recording_canvas.h"
#include "sheet_primitives.h"
#include "soil_table_text.h"
#include "step_table_text.h"

#include "model/design_error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

void CheckSheetInput(const SheetState& s) {
    if (!(std::isfinite(s.SheetScale) && s.SheetScale > 0))
        throw CalcError("计算书无法绘制：显示比例无效（每图纸单位" + std::to_string(s.SheetScale) +
                        "像素），应为正数，请检查缩放值或打印机分辨率。");
    if (s.ScaleDenom <= 0)
        throw CalcError("计算书无法绘制：绘图比例1:" + std::to_string(s.ScaleDenom) +
                        "无效，比例分母应为正整数。");
}

namespace {

// The first line of a block of text; a table's first line is its column header,
// repeated on a page it goes on to.
struct BlockStart {
    int line = 1;
    bool table = false;
};

// Every text block of the sheet from line 1 on; returns the number of the line
// after the last. `starts` gets the first line of each block.
int drawTextLines(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in,
                  std::vector<BlockStart>* starts = nullptr) {
    const auto start = [starts](int line, bool table) {
        if (starts)
            starts->push_back({line, table});
    };
    start(1, false);
    int lineNo = DrawTextBlock(s, c, design, in);
    start(lineNo, true);
    lineNo = DrawStepTable(s, c, design.steps, lineNo, StepTableHeader(design.rec.Shape));
    start(lineNo, false);
    lineNo = DrawSoilBlock(s, c, design, lineNo);
    start(lineNo, true);
    lineNo = DrawCheckTable(s, c, design, lineNo);
    return lineNo;
}

// The sheet as it always was: one page, the drawings under the last line.
void drawOnePage(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in,
                 const FootingGeometry& geometry) {
    const Rgb savedBrush = PrepareSheetCanvas(s, c);
    const int lineNo = drawTextLines(s, c, design, in);
    s.PivotY = std::abs(lineNo * LinePitch(s)) + 10;
    DrawFootingDrawings(s, c, geometry);
    c.SetBrushColor(savedBrush);
}

// A canvas that keeps nothing of what is drawn but how far down it goes and how
// far from the origin anything reaches; texts measured as a RecordingCanvas
// measures them by default (without fonts), the pen left where it leaves it.
class ExtentCanvas : public SheetCanvas {
  public:
    ExtentCanvas(int width, int height) : width_(width), height_(height) {}

    // The lowest y of a line, box or text (upright texts stand on their y,
    // turned ones are centred on it); points moved to are not counted.
    double Bottom() const { return bottom_; }
    // The largest |x| or |y| of anything drawn or moved to, a text's width added.
    double Reach() const { return reach_; }

    void MoveTo(int x, int y) override {
        reach(x, y);
        penX_ = x;
        penY_ = y;
    }
    void LineTo(int x, int y) override {
        down(std::max(penY_, y));
        reach(x, y);
        penX_ = x;
        penY_ = y;
    }
    void Rectangle(int x1, int y1, int x2, int y2) override { box(x1, y1, x2, y2); }
    void Ellipse(int x1, int y1, int x2, int y2) override { box(x1, y1, x2, y2); }
    void TextOut(int x, int y, std::string_view text) override {
        const FontSpec& font = fonts_.Current();
        const double width = text.empty() ? 0 : RecordingCanvas::PlainWidth(font, text);
        down(y + (font.escapement != 0 ? width / 2 : 0.0));
        reach_ = std::max({reach_, std::abs(double(x)) + width, std::abs(double(y)) + width});
        penX_ = x + ToDevice(std::round(width));
        penY_ = y;
    }
    int TextWidth(std::string_view text) override {
        return ToDevice(std::round(RecordingCanvas::PlainWidth(fonts_.Current(), text)));
    }
    int PenX() const override { return penX_; }
    int PenY() const override { return penY_; }
    void SetTextAlign(int) override {}
    void SetTransparentBackground() override {}
    void SetPenColor(Rgb) override {}
    void SetBrushColor(Rgb colour) override { brush_ = colour; }
    Rgb BrushColor() const override { return brush_; }
    void SetCanvasFont(const FontSpec& font) override { fonts_.SetCanvasFont(font); }
    FontSpec CanvasFont() const override { return fonts_.CanvasFont(); }
    FontHandle CreateFont(const FontSpec& font) override { return fonts_.Create(font); }
    FontHandle SelectFont(FontHandle font) override { return fonts_.Select(font); }
    void DeleteFont(FontHandle font) override { fonts_.Delete(font); }
    int DeviceWidth() const override { return width_; }
    int DeviceHeight() const override { return height_; }

  private:
    void down(double y) { bottom_ = std::max(bottom_, y); }
    void reach(int x, int y) {
        reach_ = std::max({reach_, std::abs(double(x)), std::abs(double(y))});
    }
    void box(int x1, int y1, int x2, int y2) {
        down(std::max(y1, y2));
        reach(x1, y1);
        reach(x2, y2);
    }

    int width_, height_;
    FontTable fonts_;
    int penX_ = 0, penY_ = 0;
    Rgb brush_ = kWhite;
    double bottom_ = 0, reach_ = 0;
};

// How far below their top (PivotY) the plan and section reach, in sheet units.
// The texts are measured without fonts (half a character height for a digit):
// a row of dimension texts more than that measure puts there is allowed for.
constexpr double kStaggeredRowUnits = 30;

struct DrawingsExtent {
    double depth = 0; // below their top, a staggered row allowed for
    double reach = 0; // from their top left (ExtentCanvas::Reach)
};

DrawingsExtent drawingsExtent(const SheetState& unit, const FootingGeometry& geometry) {
    SheetState s = unit;
    s.PivotY = 0;
    ExtentCanvas ec(100000, 100000);
    DrawFootingDrawings(s, ec, geometry);
    return {ec.Bottom() + kStaggeredRowUnits, ec.Reach()};
}

// The header of a continuation page (title and date line) and the line its
// first line of text takes.
constexpr int kContinuationHeaderLines = 2;

SheetInputs pageInputs(const SheetInputs& in, int page, int pages) {
    SheetInputs out = in;
    out.dateTimeText +=
        "    本基础第" + std::to_string(page + 1) + "页 共" + std::to_string(pages) + "页";
    return out;
}

// Page `k` of a sheet of several pages, its top at PanY; background and fonts
// are set already.
void drawPage(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in,
              const SheetLayout& layout, std::size_t k) {
    const std::vector<SheetPage>& pages = layout.pages;
    s.TextSize = RoundToDevice(25 * s.SheetScale);
    c.SetCanvasFont({"宋体", -s.TextSize, 0});
    c.SetPenColor(kBlack);
    const int pitch = LinePitch(s);
    const SheetInputs pageIn = pageInputs(in, static_cast<int>(k), static_cast<int>(pages.size()));
    const SheetPage& p = pages[k];
    int pageLine = 1;
    if (k > 0) {
        const std::vector<SheetTextLine> header = TextBlockLines(design, pageIn);
        for (int i = 0; i < kContinuationHeaderLines; ++i) {
            const SheetTextLine& line = header[static_cast<std::size_t>(i)];
            TextOutSup(s, c, line.x, (i + 1) * pitch, line.text);
        }
        pageLine += kContinuationHeaderLines;
    }
    // Lines first … last of the long sheet from the page's line `pageLine` on.
    const auto drawLines = [&](int first, int last) {
        PageWindowCanvas window(c, s.PanY + first * pitch - pitch / 2,
                                s.PanY + last * pitch + pitch / 2, (first - pageLine) * pitch);
        SheetState ws = s;
        drawTextLines(ws, window, design, pageIn);
        pageLine += last - first + 1;
    };
    if (p.header > 0)
        drawLines(p.header, p.header);
    if (p.last >= p.first)
        drawLines(p.first, p.last);
    if (p.drawings) {
        s.PivotY = pageLine * pitch + 10;
        DrawFootingDrawings(s, c, layout.geometry);
    }
}

std::vector<SheetPage> sheetPages(const SheetState& state, const FootingDesign& design,
                                  const SheetInputs& in, const FootingGeometry& geometry,
                                  double* reach = nullptr) {
    // In sheet units: one device pixel a unit, neither panned nor zoomed.
    SheetState u;
    u.SheetScale = 1;
    u.ScaleDenom = state.ScaleDenom;
    ExtentCanvas ec(2000, 2000);
    PrepareSheetCanvas(u, ec);
    std::vector<BlockStart> starts;
    const int lines = drawTextLines(u, ec, design, in, &starts) - 1;
    const int pitch = LinePitch(u);
    const double room = kSheetPageRoomUnits;
    const DrawingsExtent extent = drawingsExtent(u, geometry);
    const double drawings = extent.depth;
    if (reach)
        *reach = ec.Reach() + extent.reach;
    const auto drawingsFitBelow = [&](int pageLines) {
        return (pageLines + 1) * pitch + 10 + drawings <= room;
    };
    // Drawings too large for any page at the chosen scale stay under the last line,
    // where the sheet always put them: a page of their own would not hold them either.
    const bool drawingsFitAPage = drawingsFitBelow(kContinuationHeaderLines);
    const int most = std::max(kContinuationHeaderLines + 1,
                              static_cast<int>(std::floor((room - u.TextSize) / pitch)));
    if (drawingsFitBelow(lines) || (!drawingsFitAPage && lines <= most))
        return {SheetPage{1, lines, true}};

    const auto blockStart = [&](int line) {
        return std::any_of(starts.begin(), starts.end(),
                           [line](const BlockStart& b) { return b.line == line; });
    };
    // The column header of the table that `line` is inside of, or 0.
    const auto tableHeader = [&](int line) {
        int header = 0;
        for (const BlockStart& b : starts)
            if (b.line <= line)
                header = b.table && b.line < line ? b.line : 0;
        return header;
    };
    std::vector<SheetPage> pages;
    int pageLines = 0; // lines taken on the last page, its header counted
    for (int line = 1; line <= lines;) {
        SheetPage page{line, line, false};
        int header = 0;
        if (!pages.empty()) {
            page.header = tableHeader(line);
            header = kContinuationHeaderLines + (page.header > 0 ? 1 : 0);
        }
        int last = std::min(lines, line + most - header - 1);
        if (last < lines && last > line && blockStart(last))
            --last; // a block's first line goes over with the rest of it
        page.last = last;
        pages.push_back(page);
        pageLines = header + last - line + 1;
        line = last + 1;
    }
    if (drawingsFitBelow(pageLines) || !drawingsFitAPage)
        pages.back().drawings = true;
    else
        pages.push_back({lines + 1, lines, true});
    return pages;
}

// The layout to draw with: the one given where it was found at this drawing scale.
const SheetLayout& layoutAt(const SheetState& s, const FootingDesign& design, const SheetInputs& in,
                            const SheetLayout& layout, SheetLayout& fresh) {
    if (layout.scaleDenom == s.ScaleDenom)
        return layout;
    fresh = LayOutSheet(s, design, in);
    return fresh;
}

} // namespace

std::vector<SheetPage> SheetPages(const SheetState& state, const FootingDesign& design,
                                  const SheetInputs& in) {
    return sheetPages(state, design, in, BuildFootingGeometry(design.rec));
}

SheetLayout LayOutSheet(const SheetState& s, const FootingDesign& design, const SheetInputs& in) {
    CheckSheetInput(s);
    // A footing that cannot be drawn stops the sheet before anything is drawn.
    SheetLayout layout;
    layout.geometry = BuildFootingGeometry(design.rec);
    layout.pages = sheetPages(s, design, in, layout.geometry, &layout.reach);
    layout.scaleDenom = s.ScaleDenom;
    // The pages of a long sheet stand one under the other (DrawSheet).
    layout.reach += static_cast<double>(layout.pages.size()) * kSheetPageUnits;
    return layout;
}

SheetLayout LayOutSheet(const SheetState& s, const FootingDesign& design,
                        std::vector<SheetPage> pages) {
    CheckSheetInput(s);
    SheetLayout layout;
    layout.geometry = BuildFootingGeometry(design.rec);
    layout.pages = std::move(pages);
    layout.scaleDenom = s.ScaleDenom;
    return layout;
}

bool SheetSurelyInRange(const SheetState& s, const SheetLayout& layout) {
    // Zoomed, the sheet reaches about `reach` times the zoom: off that only by
    // texts placed by their widths at that zoom (tens of units) and the pan.
    // Both are far inside the slack, and the margin takes any rounding.
    constexpr double kSlackUnits = 10000;
    constexpr double kMargin = 4;
    const double zoom = std::max(1.0, s.SheetScale);
    const double far = (layout.reach + kSlackUnits) * zoom * kMargin + std::abs(double(s.PanX)) +
                       std::abs(double(s.PanY));
    return std::isfinite(far) && far <= kDeviceCoordinateLimit;
}

int SheetPageStride(const SheetState& s) {
    // Lines take the device's rounded pitch: at a small zoom a little more than
    // their 37.5 units, and the page as much more.
    const int textSize = RoundToDevice(25 * s.SheetScale);
    const int pitch = RoundToDevice(1.5 * textSize);
    const double stretch = std::max(1.0, pitch / (38.0 * s.SheetScale));
    return ToDevice(std::ceil(kSheetPageUnits * s.SheetScale * stretch));
}

void DrawSheet(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in) {
    DrawSheet(s, c, design, in, LayOutSheet(s, design, in));
}

void DrawSheet(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in,
               const SheetLayout& given) {
    CheckSheetInput(s);
    SheetLayout fresh;
    const SheetLayout& layout = layoutAt(s, design, in, given, fresh);
    const std::vector<SheetPage>& pages = layout.pages;
    if (pages.size() == 1) {
        drawOnePage(s, c, design, in, layout.geometry);
        return;
    }
    const Rgb savedBrush = PrepareSheetCanvas(s, c);
    const int panY = s.PanY;
    const int stride = SheetPageStride(s);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        s.PanY = panY + static_cast<int>(k) * stride;
        if (k > 0) {
            // The edge between two pages, across the printable width.
            c.SetPenColor(kBlack);
            const int y = s.PanY - RoundToDevice(20 * s.SheetScale);
            c.MoveTo(DeviceX(s, 0), y);
            c.LineTo(DeviceX(s, 1346), y);
        }
        drawPage(s, c, design, in, layout, k);
    }
    s.PanY = panY;
    c.SetBrushColor(savedBrush);
}

void DrawSheetPage(SheetState& s, SheetCanvas& c, const FootingDesign& design,
                   const SheetInputs& in, int page) {
    DrawSheetPage(s, c, design, in, LayOutSheet(s, design, in), page);
}

void DrawSheetPage(SheetState& s, SheetCanvas& c, const FootingDesign& design,
                   const SheetInputs& in, const SheetLayout& given, int page) {
    CheckSheetInput(s);
    SheetLayout fresh;
    const SheetLayout& layout = layoutAt(s, design, in, given, fresh);
    const std::vector<SheetPage>& pages = layout.pages;
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size())
        throw CalcError("计算书无法绘制：第" + std::to_string(page + 1) + "页不存在（共" +
                        std::to_string(pages.size()) + "页）。");
    if (pages.size() == 1) {
        drawOnePage(s, c, design, in, layout.geometry);
        return;
    }
    const Rgb savedBrush = PrepareSheetCanvas(s, c);
    drawPage(s, c, design, in, layout, static_cast<std::size_t>(page));
    c.SetBrushColor(savedBrush);
}
