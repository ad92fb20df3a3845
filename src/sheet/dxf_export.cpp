#include "dxf_export.h"

#include "check_table_text.h"
#include "draw_sheet.h"
#include "dxf_memory_writer.h"
#include "footing_geometry.h"
#include "sheet_date.h"
#include "sheet_primitives.h"
#include "step_table_text.h"

#include "io/gbk_codec.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <dl_attributes.h>
#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_entities.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The one text style for the Chinese texts. CAD programs draw a style with its
// font file: simsun.ttc is the sheet's 宋体, which every Chinese Windows and its
// CAD programs have; a reader without it substitutes its own font. LibreCAD
// ignores the file and draws a style with the LibreCAD font of the style's
// name, its last resort a font without Chinese (every Chinese character a
// dot): kst32b is the one of Debian's LibreCAD fonts with the most of the
// sheet's characters (its Japanese Kanji; simplified forms such as 础 and 钢
// it lacks).
constexpr const char* kStyle = "kst32b";
constexpr const char* kStyleFont = "simsun.ttc";
constexpr double kTextHeight = 3.5; // text block, mm on paper
constexpr double kNoteHeight = 2.5; // dimensions and bar labels
constexpr double kNoteWidth = 0.8;  // narrow figures, as the sheet's Arial Narrow
constexpr double kLinePitch = 1.5;  // × kTextHeight, as on the sheet
// The reader's font is not known here: the advance of a wide CAD font (the
// figures of LibreCAD's fonts and of txt.shx take about 0.8 of the height), a
// Chinese character the full height; both × the width factor.
constexpr double kAsciiAdvance = 0.8;
constexpr double kWideAdvance = 1.0;
// Readers built on dxflib read lines of up to 1023 bytes; a longer text (only a
// very long footing name makes one) would break the file there, so it is cut.
constexpr std::size_t kMaxTextBytes = 1000;
// dxflib prints reals into a fixed buffer; far beyond any footing anyway.
constexpr double kCoordinateLimit = 1.0e12; // mm

enum class Layer { Footing, Column, Rebar, Dim, Text };

struct LayerDef {
    const char* name;
    int colour;     // AutoCAD colour index
    int lineweight; // 1/100 mm
};

constexpr LayerDef kLayers[] = {
    {"FOOTING", 7, 35}, {"COLUMN", 4, 35}, {"REBAR", 1, 50}, {"DIM", 3, 18}, {"TEXT", 7, 18},
};

// TEXT justification codes.
enum HAlign { Left = 0, Center = 1, Right = 2 };
enum VAlign { Bottom = 1, Top = 3 };

// ---- Text in the ANSI_936 code page ----

// "\U+XXXX" for `c` (at most 16 bits); 7 bytes.
char* putEscaped(char* p, char32_t c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::memcpy(p, "\\U+", 3);
    for (int i = 0; i < 4; ++i)
        p[3 + i] = kHex[(c >> (12 - 4 * i)) & 0xF];
    return p + 7;
}

// GBK bytes of one character, or nothing when GBK has no such character or a
// byte of it would read as "\" or "^" to a program that scans bytes.
std::optional<QByteArray> gbkBytes(const QString& ch) {
    const std::optional<QByteArray> b = EncodeGbkChar(ch);
    if (!b || b->isEmpty() || b->contains('\\') || b->contains('^'))
        return std::nullopt;
    const std::optional<QString> back = DecodeGbkBytes(*b);
    if (!back || *back != ch)
        return std::nullopt;
    return b;
}

// gbkBytes packed in 32 bits, the byte count (GBK has one or two bytes a
// character) above the bytes; 0 for none.
std::uint32_t packedGbkBytes(char32_t c) {
    const std::optional<QByteArray> b = gbkBytes(QString::fromUcs4(&c, 1));
    if (!b || b->size() > 3)
        return 0;
    auto packed = static_cast<std::uint32_t>(b->size()) << 24;
    for (qsizetype i = 0; i < b->size(); ++i)
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>((*b)[i])) << (16 - 8 * i);
    return packed;
}

// packedGbkBytes through tables of this thread: the converter is costly to
// open, and a sheet repeats a few hundred characters. Characters of 16 bits by
// their index (kNotLookedUp until asked), the rest in a map.
constexpr std::uint32_t kNotLookedUp = 0xFFFFFFFF;

std::uint32_t cachedGbkBytes(char32_t c) {
    if (c <= 0xFFFF) {
        thread_local std::unique_ptr<std::uint32_t[]> table;
        if (!table) {
            table = std::make_unique<std::uint32_t[]>(0x10000);
            std::fill_n(table.get(), 0x10000, kNotLookedUp);
        }
        std::uint32_t& entry = table[c];
        if (entry == kNotLookedUp)
            entry = packedGbkBytes(c);
        return entry;
    }
    thread_local std::unordered_map<char32_t, std::uint32_t> known;
    const auto found = known.find(c);
    if (found != known.end())
        return found->second;
    return known.emplace(c, packedGbkBytes(c)).first->second;
}

// Width of a dimension text or bar label in sheet units of paper, as wide as a
// CAD reader may draw it.
double noteWidth(std::string_view utf8) {
    double w = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            w += kAsciiAdvance;
        else if ((c & 0xC0) != 0x80)
            w += kWideAdvance;
    }
    return w * kNoteHeight * kNoteWidth * kSheetUnitsPerMm;
}

// ---- The drawing ----

class Drawing {
  public:
    Drawing(DL_Dxf& dxf, DL_WriterA& w, int scaleDenom) : dxf_(dxf), w_(w), sd_(scaleDenom) {}

    // A distance on the sheet (sheet units of 1/180 inch, 7.085 per mm of
    // paper) in model millimetres at the drawing scale.
    double u(double sheetUnits) const { return sheetUnits / kSheetUnitsPerMm * sd_; }
    double textHeight() const { return kTextHeight * sd_; }
    int scaleDenom() const { return static_cast<int>(sd_); }

    void line(Layer l, Point a, Point b) {
        dxf_.writeLine(w_, DL_LineData(c(a.x), c(a.y), 0, c(b.x), c(b.y), 0), attributes(l));
    }
    void polyline(Layer l, const std::vector<Point>& points, bool closed) {
        dxf_.writePolyline(w_,
                           DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0),
                           attributes(l));
        for (const Point& p : points)
            dxf_.writeVertex(w_, DL_VertexData(c(p.x), c(p.y), 0, 0));
        dxf_.writePolylineEnd(w_);
    }
    void rectangle(Layer l, double x1, double y1, double x2, double y2) {
        polyline(l, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
    }
    void circle(Layer l, Point centre, double radius) {
        dxf_.writeCircle(w_, DL_CircleData(c(centre.x), c(centre.y), 0, c(radius)), attributes(l));
    }
    void text(Layer l, const std::string& utf8, Point at, double height, HAlign h, VAlign v,
              double degrees = 0, double width = 1.0) {
        if (utf8.empty())
            return;
        const double x = c(at.x), y = c(at.y);
        dxf_.writeText(w_,
                       DL_TextData(x, y, 0, x, y, 0, c(height), width, 0, h, v, DxfText(utf8),
                                   kStyle, degrees * std::numbers::pi / 180),
                       attributes(l));
    }
    void note(Layer l, const std::string& utf8, Point at, HAlign h, double degrees = 0) {
        text(l, utf8, at, kNoteHeight * sd_, h, Bottom, degrees, kNoteWidth);
    }
    void note(long long value, Point at, double degrees = 0) {
        note(Layer::Dim, std::to_string(value), at, Center, degrees);
    }

  private:
    // Colour and weight by layer; made once, read by every thread.
    static const DL_Attributes& attributes(Layer l) {
        static const DL_Attributes byLayer[] = {
            {kLayers[0].name, 256, -1, "BYLAYER", 1.0}, {kLayers[1].name, 256, -1, "BYLAYER", 1.0},
            {kLayers[2].name, 256, -1, "BYLAYER", 1.0}, {kLayers[3].name, 256, -1, "BYLAYER", 1.0},
            {kLayers[4].name, 256, -1, "BYLAYER", 1.0},
        };
        static_assert(sizeof byLayer / sizeof byLayer[0] == std::size(kLayers));
        return byLayer[static_cast<int>(l)];
    }
    static double c(double v) {
        if (!(std::fabs(v) < kCoordinateLimit))
            throw CalcError("DXF图形无法写出：坐标" + std::to_string(v) +
                            "mm超出范围，请检查基础尺寸和绘图比例。");
        return v;
    }

    DL_Dxf& dxf_;
    DL_WriterA& w_;
    double sd_;
};

// The views are laid out as on the sheet: the footing in real millimetres, the
// dimension lines and labels at the sheet's distances (d.u) from it, the texts
// where PlaceAnnotations puts them for this file's text.
// The plan centred on the origin; its depth chain at the left, its width below.
void writePlan(Drawing& d, const FootingGeometry& g, const AnnotationPlaces& places) {
    const ChainPlaces& wp = places.width;
    const ChainPlaces& dp = places.depth;
    const double xl = g.width.from, xr = g.width.to;
    const double yb = g.depth.from, yt = g.depth.to;
    const int n = g.rises();

    for (int k = 0; k <= n; ++k) {
        const PlanOutline& o = g.outlines[static_cast<std::size_t>(k)];
        const double hx = o.bx.mm() / 2, hy = o.by.mm() / 2;
        d.rectangle(k == n ? Layer::Column : Layer::Footing, -hx, -hy, hx, hy);
    }
    for (const auto& [from, to] : g.slopeLines)
        d.line(Layer::Footing, from, to);

    // Width: extension lines of the base to the overall line, of the steps to the chain.
    for (const double x : {xl, xr})
        d.line(Layer::Dim, {x, yb - d.u(20)}, {x, yb - d.u(wp.baseTickEnd)});
    for (int k = 1; k <= n; ++k) {
        const double hx = g.outlines[static_cast<std::size_t>(k)].bx.mm() / 2;
        for (const double x : {-hx, hx})
            d.line(Layer::Dim, {x, yb - d.u(20)}, {x, yb - d.u(wp.tickEnd)});
    }
    d.line(Layer::Dim, {xl, yb - d.u(wp.chainLine)}, {xr, yb - d.u(wp.chainLine)});
    d.line(Layer::Dim, {xl, yb - d.u(wp.overallLine)}, {xr, yb - d.u(wp.overallLine)});
    for (std::size_t i = 0; i < g.widthChain.size(); ++i)
        d.note(g.widthChain[i].text, {wp.chain[i].at, yb - d.u(wp.chain[i].across)});
    d.note(g.width.text, {wp.overall->at, yb - d.u(wp.overall->across)});

    // Depth, texts reading upward to the left of their lines.
    for (const double y : {yb, yt})
        d.line(Layer::Dim, {xl - d.u(dp.baseTickEnd), y}, {xl - d.u(20), y});
    for (int k = 1; k <= n; ++k) {
        const double hy = g.outlines[static_cast<std::size_t>(k)].by.mm() / 2;
        for (const double y : {-hy, hy})
            d.line(Layer::Dim, {xl - d.u(dp.tickEnd), y}, {xl - d.u(20), y});
    }
    d.line(Layer::Dim, {xl - d.u(dp.chainLine), yb}, {xl - d.u(dp.chainLine), yt});
    d.line(Layer::Dim, {xl - d.u(dp.overallLine), yb}, {xl - d.u(dp.overallLine), yt});
    for (std::size_t i = 0; i < g.depthChain.size(); ++i)
        d.note(g.depthChain[i].text, {xl - d.u(dp.chain[i].across), dp.chain[i].at}, 90);
    d.note(g.depth.text, {xl - d.u(dp.overall->across), dp.overall->at}, 90);
}

// The section with its axis at x = sx and its underside at y = sy; heights at
// the left, widths below, bars with their labels. Returns the top of the
// column stub.
double writeSection(Drawing& d, const FootingGeometry& g, const AnnotationPlaces& places, double sx,
                    double sy) {
    const ChainPlaces& wp = places.width;
    const ChainPlaces& hp = places.height;
    const auto at = [&](double x, double y) { return Point{sx + x, sy + y}; };
    const int n = g.rises();
    const double left = sx + g.width.from, right = sx + g.width.to;
    const double top = sy + g.levels[0].mm();

    std::vector<Point> outline;
    for (const Point& p : g.profile)
        outline.push_back(at(p.x, p.y));
    d.polyline(Layer::Footing, outline, true);

    // Heights.
    for (const double y : {sy, top})
        d.line(Layer::Dim, {left - d.u(hp.baseTickEnd), y}, {left - d.u(20), y});
    for (std::size_t k = 1; k < g.levels.size(); ++k) {
        const double y = sy + g.levels[k].mm();
        d.line(Layer::Dim, {left - d.u(hp.tickEnd), y}, {left - d.u(20), y});
    }
    d.line(Layer::Dim, {left - d.u(hp.chainLine), sy}, {left - d.u(hp.chainLine), top});
    for (std::size_t i = 0; i < g.heightChain.size(); ++i)
        d.note(g.heightChain[i].text, {left - d.u(hp.chain[i].across), sy + hp.chain[i].at}, 90);
    if (g.height) {
        d.line(Layer::Dim, {left - d.u(hp.overallLine), sy}, {left - d.u(hp.overallLine), top});
        d.note(g.height->text, {left - d.u(hp.overall->across), sy + hp.overall->at}, 90);
    }

    // Widths.
    for (const double x : {left, right})
        d.line(Layer::Dim, {x, sy - d.u(20)}, {x, sy - d.u(wp.baseTickEnd)});
    for (int k = 1; k <= n; ++k) {
        const double hx = g.outlines[static_cast<std::size_t>(k)].bx.mm() / 2;
        for (const double x : {sx - hx, sx + hx})
            d.line(Layer::Dim, {x, sy - d.u(40)}, {x, sy - d.u(wp.tickEnd)});
    }
    d.line(Layer::Dim, {left, sy - d.u(wp.chainLine)}, {right, sy - d.u(wp.chainLine)});
    d.line(Layer::Dim, {left, sy - d.u(wp.overallLine)}, {right, sy - d.u(wp.overallLine)});
    for (std::size_t i = 0; i < g.widthChain.size(); ++i)
        d.note(g.widthChain[i].text, {sx + wp.chain[i].at, sy - d.u(wp.chain[i].across)});
    d.note(g.width.text, {sx + wp.overall->at, sy - d.u(wp.overall->across)});

    // Bottom bars: the layer, two bars of the other direction resting on it, the
    // leaders and the designations.
    const double bar = sy + g.barLevel;
    const double leaderY = sy - d.u(30);
    d.line(Layer::Rebar, at(-g.barHalfLength, g.barLevel), at(g.barHalfLength, g.barLevel));
    const double m1 = sx - d.u(20), m2 = sx - d.u(40), m3 = sx + d.u(20);
    for (const double m : {m1, m2})
        d.circle(Layer::Rebar, {m, bar + d.u(3)}, d.u(3));
    // Labels too wide for the room between the faces go outside them (and outside
    // the leaders, which a very narrow section has outside), the shoulders run out
    // under them.
    const bool outside = places.bars.outside;
    const double xEnd = outside ? std::min(left, m2) - d.u(10) : m2 - d.u(10);
    const double yStart = outside ? std::max(right, m3) + d.u(10) : m3 + d.u(10);
    d.line(Layer::Rebar, {m1, bar}, {m1, leaderY});
    d.line(Layer::Rebar, {m1, leaderY},
           {outside ? xEnd - d.u(noteWidth(g.barsX)) : m1 - d.u(100), leaderY});
    d.line(Layer::Rebar, {m2, bar}, {m2, leaderY});
    d.note(Layer::Rebar, g.barsX, {xEnd, leaderY}, Right);
    d.line(Layer::Rebar, {m3, bar}, {m3, leaderY});
    d.line(Layer::Rebar, {m3, leaderY},
           {outside ? yStart + d.u(noteWidth(g.barsY)) : m3 + d.u(80), leaderY});
    d.note(Layer::Rebar, g.barsY, {yStart, leaderY}, Left);

    // Column stub: its faces and a top line broken about the axis.
    const double cr = sx + g.columnHalfWidth(), cl = sx - g.columnHalfWidth();
    const double stub = top + d.u(30);
    d.line(Layer::Column, {cr, top}, {cr, stub});
    d.line(Layer::Column, {cr + d.u(10), stub}, {sx + d.u(8), stub});
    d.line(Layer::Column, {sx + d.u(4), stub}, {sx + d.u(2), stub});
    d.line(Layer::Column, {cl, top}, {cl, stub});
    d.line(Layer::Column, {cl - d.u(10), stub}, {sx - d.u(8), stub});
    d.line(Layer::Column, {sx - d.u(4), stub}, {sx - d.u(2), stub});
    return stub;
}

// The text block and the step table above the drawings, each line where the
// sheet has it across (X sheet units from the edge, the plan at 150).
void writeTextBlock(Drawing& d, const std::vector<SheetTextLine>& lines, double xl,
                    double drawingsTop) {
    const double pitch = kLinePitch * d.textHeight();
    const auto x = [&](double X) { return xl + d.u(X - 150); };
    const auto lineTop = [&](std::size_t i) { // i from 1
        return drawingsTop + static_cast<double>(lines.size() + 1 - i) * pitch;
    };
    std::size_t ruleLine = 0;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        const SheetTextLine& line = lines[i - 1];
        d.text(Layer::Text, PlainCarets(line.text), {x(line.x), lineTop(i)}, d.textHeight(), Left,
               Top);
        if (line.ruleAbove)
            ruleLine = i;
    }
    if (ruleLine > 0) {
        const double rule = lineTop(ruleLine) + d.u(8);
        d.line(Layer::Text, {x(10), rule}, {x(1200), rule});
    }
}

double julianDay(qint64 secondsSince1970) {
    return 2440587.5 + static_cast<double>(secondsSince1970) / 86400.0;
}

void writeHeader(DL_Dxf& dxf, DL_WriterA& w) {
    dxf.writeHeader(w);
    w.dxfString(9, "$DWGCODEPAGE");
    w.dxfString(3, "ANSI_936");
    w.dxfString(9, "$INSUNITS");
    w.dxfInt(70, 4); // millimetres
    w.dxfString(9, "$MEASUREMENT");
    w.dxfInt(70, 1); // metric
    w.dxfString(9, "$TEXTSTYLE");
    w.dxfString(7, kStyle);
    const QDateTime when = SheetDateTime();
    const qint64 utc = when.toSecsSinceEpoch();
    const double local = julianDay(utc + when.offsetFromUtc());
    for (const char* name : {"$TDCREATE", "$TDUPDATE"}) {
        w.dxfString(9, name);
        w.dxfReal(40, local);
    }
    for (const char* name : {"$TDUCREATE", "$TDUUPDATE"}) {
        w.dxfString(9, name);
        w.dxfReal(40, julianDay(utc));
    }
    w.sectionEnd();
}

// dxflib's writeStyle puts a font file into the style's extended data as a
// family name and leaves the file empty; CAD programs look for the file.
void writeChineseStyle(DL_WriterA& w) {
    w.dxfString(0, "STYLE");
    w.handle();
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, "AcDbTextStyleTableRecord");
    w.dxfString(2, kStyle);
    w.dxfInt(70, 0);
    w.dxfReal(40, 0.0); // height set by each text
    w.dxfReal(41, 1.0);
    w.dxfReal(50, 0.0);
    w.dxfInt(71, 0);
    w.dxfReal(42, 2.5);
    w.dxfString(3, kStyleFont);
    w.dxfString(4, ""); // no big font: a TrueType font holds the Chinese itself
}

void writeTables(DL_Dxf& dxf, DL_WriterA& w) {
    w.sectionTables();
    dxf.writeVPort(w);

    w.tableLinetypes(3);
    for (const char* name : {"BYBLOCK", "BYLAYER", "CONTINUOUS"})
        dxf.writeLinetype(w, DL_LinetypeData(name, "", 0, 0, 0.0));
    w.tableEnd();

    w.tableLayers(static_cast<int>(std::size(kLayers)) + 1);
    dxf.writeLayer(w, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
    for (const LayerDef& l : kLayers)
        dxf.writeLayer(w, DL_LayerData(l.name, 0),
                       DL_Attributes("", l.colour, l.lineweight, "CONTINUOUS", 1.0));
    w.tableEnd();

    // Standard must exist: the dimension style refers to it.
    w.tableStyle(2);
    dxf.writeStyle(w, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "Arial", ""));
    writeChineseStyle(w);
    w.tableEnd();

    dxf.writeView(w);
    dxf.writeUcs(w);
    w.tableAppid(1);
    dxf.writeAppid(w, "ACAD");
    w.tableEnd();
    dxf.writeDimStyle(w, 2.5, 1.25, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(w);
    w.tableEnd();
    w.sectionEnd();

    w.sectionBlocks();
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(w, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(w, name);
    }
    w.sectionEnd();
}

void writeEntities(Drawing& d, const FootingGeometry& g, const std::vector<SheetTextLine>& lines) {
    const AnnotationPlaces places =
        PlaceAnnotations(g, {d.scaleDenom(), kNoteHeight * kSheetUnitsPerMm, noteWidth});
    writePlan(d, g, places);
    // The section to the right of the plan, its underside level with the plan's
    // lower edge, 200 sheet units apart as on the sheet; the gap in whole
    // millimetres keeps the section's coordinates as exact as the plan's.
    const double sx = g.width.to + RoundHalfEven(d.u(200)) + g.width.to;
    const double stubTop = writeSection(d, g, places, sx, g.depth.from);
    writeTextBlock(d, lines, g.width.from, std::max(g.depth.to, stubTop));
}

// One character of strictly valid UTF-8 at `p` (`n` bytes left): its length,
// the character in `c`; 0 for anything else (a stray or missing byte, an
// overlong form, a surrogate, beyond U+10FFFF).
int decodeUtf8(const unsigned char* p, std::size_t n, char32_t& c) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    const auto cont = [&](std::size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
        c = (char32_t{b0} & 0x1F) << 6 | (p[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
        if ((b0 == 0xE0 && p[1] < 0xA0) || (b0 == 0xED && p[1] > 0x9F))
            return 0;
        c = (char32_t{b0} & 0x0F) << 12 | char32_t{p[1] & 0x3Fu} << 6 | (p[2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        if ((b0 == 0xF0 && p[1] < 0x90) || (b0 == 0xF4 && p[1] > 0x8F))
            return 0;
        c = (char32_t{b0} & 0x07) << 18 | char32_t{p[1] & 0x3Fu} << 12 |
            char32_t{p[2] & 0x3Fu} << 6 | (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

// What stands for `c` in a TEXT entity, at most 14 bytes; `percentRun` when a
// "%" has a "%" beside it.
char* putDxfChar(char* p, char32_t c, bool percentRun) {
    if (c >= 0x20 && c < 0x7F && c != '^' && c != '\\' && c != '%') {
        *p++ = static_cast<char>(c);
    } else if (c == '^') {
        *p++ = '^';
        *p++ = ' ';
    } else if (c < 0x20) {
        *p++ = '^';
        *p++ = static_cast<char>(c + 0x40);
    } else if (c == '\\' || c == 0x7F) {
        p = putEscaped(p, c);
    } else if (c == '%') {
        for (int i = percentRun ? 3 : 1; i > 0; --i)
            *p++ = '%';
    } else if (const std::uint32_t gbk = cachedGbkBytes(c)) {
        for (std::uint32_t i = 0; i < gbk >> 24; ++i)
            *p++ = static_cast<char>((gbk >> (16 - 8 * i)) & 0xFF);
    } else if (c <= 0xFFFF) {
        p = putEscaped(p, c);
    } else {
        // Beyond 16 bits: its two UTF-16 halves, as a 16-bit program keeps it.
        p = putEscaped(p, 0xD800 + ((c - 0x10000) >> 10));
        p = putEscaped(p, 0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return p;
}

// DxfText of text that is not strictly UTF-8 (or holds a byte order mark), its
// characters as Qt reads them (a stray byte as U+FFFD).
std::string dxfTextOfQString(std::string_view utf8) {
    const QList<uint> chars =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    char out[kMaxTextBytes + 16]; // a character's piece may pass the limit
    char* end = out;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const bool percentRun = chars[i] == '%' && ((i > 0 && chars[i - 1] == '%') ||
                                                    (i + 1 < chars.size() && chars[i + 1] == '%'));
        char* const next = putDxfChar(end, chars[i], percentRun);
        if (next - out > static_cast<std::ptrdiff_t>(kMaxTextBytes))
            break; // whole characters only
        end = next;
    }
    return std::string(out, end);
}

} // namespace

std::string DxfText(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    char out[kMaxTextBytes + 16]; // a character's piece may pass the limit
    char* end = out;
    for (std::size_t i = 0; i < n;) {
        char32_t c = 0;
        const int length = decodeUtf8(bytes + i, n - i, c);
        if (length == 0 || c == 0xFEFF)
            return dxfTextOfQString(utf8);
        // A "%" is one byte, and no other character holds that byte.
        const bool percentRun =
            c == '%' && ((i > 0 && utf8[i - 1] == '%') || (i + 1 < n && utf8[i + 1] == '%'));
        char* const next = putDxfChar(end, c, percentRun);
        if (next - out > static_cast<std::ptrdiff_t>(kMaxTextBytes))
            break; // whole characters only
        end = next;
        i += static_cast<std::size_t>(length);
    }
    return std::string(out, end);
}

QByteArray FootingDxfBytes(const SheetState& s, const FootingDesign& design,
                           const SheetInputs& in) {
    CheckSheetInput(s);
    const FootingGeometry g = BuildFootingGeometry(design.rec);
    std::vector<SheetTextLine> lines = TextBlockLines(design, in);
    lines.push_back({10, StepTableHeader(design.rec.Shape)});
    for (const StepTableRow& row : design.steps)
        lines.push_back({10, StepTableRowText(row)});
    for (SheetTextLine& line : CheckTableLines(design))
        lines.push_back(std::move(line));

    DL_Dxf dxf;
    DxfMemoryWriter w(DL_Codes::AC1015);
    writeHeader(dxf, w);
    writeTables(dxf, w);
    w.sectionEntities();
    Drawing d(dxf, w, s.ScaleDenom);
    writeEntities(d, g, lines);
    w.sectionEnd();
    dxf.writeObjects(w);
    dxf.writeObjectsEnd(w);
    w.dxfEOF();
    return w.takeBytes();
}
