#include "sheet_text.h"

#include "sheet_primitives.h"

#include "calc/design_code.h"
#include "model/footing_shape.h"
#include "model/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace {

std::string F(double x, int decimals) {
    return FormatFixed(x, decimals);
}

std::string mm(double metres) {
    return FormatInt(WholeMm(metres));
}

// The end of line 5 for an edition whose loads are the standard combination.
// The edition and the load factor, on a line of its own: after the fifth line it
// would run past the page's width.
std::vector<std::string> codeSentence(const DesignCode& code, const TBaseRec& rec) {
    if (EditionEntry(code.edition).loads == EnteredLoads::LoadCases)
        return {std::string("按") + code.sheetTitle + "设计, ", "荷载组合由各工况标准值组合;"};
    return {std::string("按") + code.sheetTitle + "设计, ",
            "荷载基本组合=" + F(rec.LoadFactor, 2) + "×标准组合;"};
}

// A row of the load table: its label right-aligned in four columns, then F … Qy.
std::string loadRow(const std::string& label, const LoadSet& s) {
    return std::string(label.size() < 4 ? 4 - label.size() : 0, ' ') + label +
           FormatFixed(s.F, 1, 14) + FormatFixed(s.Mx, 1, 13) + FormatFixed(s.My, 1, 13) +
           FormatFixed(s.Qx, 1, 12) + FormatFixed(s.Qy, 1, 12);
}

std::string withoutTrailingBlank(std::string text) {
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

std::vector<std::string> SentenceLines(const std::vector<std::string>& clauses) {
    std::vector<std::string> lines;
    std::string current;
    for (const std::string& clause : clauses) {
        if (!current.empty() &&
            TextColumns(withoutTrailingBlank(current + clause)) > kSheetLineColumns) {
            lines.push_back(withoutTrailingBlank(std::move(current)));
            current.clear();
        }
        current += clause;
    }
    lines.push_back(std::move(current));
    return lines;
}

namespace {

// The title line from X = 500 to the printable width holds 68 half-width
// columns, less "*** " and " ***": about 30 Chinese characters.
constexpr int kTitleNameColumns = 60;

// The footing name as typed; one wider than the title line ends in "…" on the
// sheet (files and JSON keep it whole).
std::string titleName(const std::string& name) {
    if (TextColumns(name) <= kTitleNameColumns)
        return LiteralCarets(name);
    std::size_t end = 0;
    int columns = 2; // the "…"
    while (end < name.size()) {
        const auto lead = static_cast<unsigned char>(name[end]);
        const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const int width = lead < 0x80 ? 1 : 2;
        if (columns + width > kTitleNameColumns || end + n > name.size())
            break;
        columns += width;
        end += n;
    }
    return LiteralCarets(std::string_view(name).substr(0, end)) + "…";
}

// A cell of a text table: the text, then blanks to `columns` half-width columns.
std::string cell(const std::string& text, int columns) {
    return text +
           std::string(static_cast<std::size_t>(std::max(0, columns - TextColumns(text))), ' ');
}

// The bar schedule's columns, in half-width columns of the sheet's font.
constexpr int kMarkColumns = 8, kDiameterColumns = 10, kShapeColumns = 14, kCountColumns = 8,
              kLengthColumns = 12, kTotalColumns = 12, kMassColumns = 12;

std::string barScheduleLine(const std::vector<std::string>& cells) {
    const int widths[] = {kMarkColumns,   kDiameterColumns, kShapeColumns, kCountColumns,
                          kLengthColumns, kTotalColumns,    kMassColumns};
    std::string line = "    ";
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += i < std::size(widths) ? cell(cells[i], widths[i]) : cells[i];
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

const char* const kLoadHeader =
    "荷载编号     F(kN)      Mx(kN.m)     My(kN.m)      Qx(kN)      Qy(kN)";

// What one combination governs, as the sheet names it: a result or a check, with
// the γRE it took where there is one.
std::string governedItem(const std::string& what, const GoverningCombination& g) {
    return g.gammaRE == 1 ? what : what + "(γRE=" + F(g.gammaRE, 2) + ")";
}

// The combinations that govern the results and the checks, each once with its
// values and, after them, what it governs; in the order they first govern.
std::vector<std::vector<std::string>> governingSentences(const FootingDesign& design) {
    struct Group {
        const GoverningCombination* combination;
        std::vector<std::string> items;
    };
    std::vector<Group> groups;
    const auto add = [&](const GoverningCombination& g, const std::string& what) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& x) { return x.combination->name == g.name; });
        if (it == groups.end())
            it = groups.insert(groups.end(), Group{&g, {}});
        it->items.push_back(governedItem(what, g));
    };
    for (const GoverningResult& r : design.governing)
        add(r.combination, r.result);
    for (const Check& c : design.checks)
        if (c.combination)
            add(*c.combination, c.title);
    std::vector<std::vector<std::string>> sentences;
    for (const Group& g : groups) {
        const LoadSet& v = g.combination->loads;
        std::vector<std::string> clauses{g.combination->name + ": ", "F=" + F(v.F, 1) + ", ",
                                         "Mx=" + F(v.Mx, 1) + ", ",  "My=" + F(v.My, 1) + ", ",
                                         "Qx=" + F(v.Qx, 1) + ", ",  "Qy=" + F(v.Qy, 1) + "; "};
        for (std::size_t i = 0; i < g.items.size(); ++i)
            clauses.push_back((i == 0 ? "控制" : "") + g.items[i] +
                              (i + 1 < g.items.size() ? ", " : ";"));
        sentences.push_back(std::move(clauses));
    }
    return sentences;
}

} // namespace

int LinePitch(const SheetState& s) {
    return RoundToDevice(1.5 * s.TextSize);
}

Rgb PrepareSheetCanvas(SheetState& s, SheetCanvas& c) {
    const Rgb saved = c.BrushColor();
    c.SetTextAlign(TextAlign::Baseline);
    c.SetBrushColor(s.DrawingToPrinter ? kWhite : kSilver);
    c.SetTransparentBackground();
    s.TextSize = RoundToDevice(25 * s.SheetScale);
    c.SetCanvasFont({"宋体", -s.TextSize, 0});
    c.SetPenColor(kWhite);
    // Raw device pixels, neither scaled nor panned. Limited to the device so that
    // no output format has to clip it (an SVG's view box is the device).
    c.Rectangle(0, 0, std::min(2000, c.DeviceWidth()), std::min(2000, c.DeviceHeight()));
    c.SetTransparentBackground();
    c.SetPenColor(kBlack);
    return saved;
}

std::string ConcreteText(int concreteGrade) {
    for (const auto& row : kConcreteTable)
        if (row.grade == concreteGrade)
            return "砼C" + std::to_string(concreteGrade);
    return "砼其它";
}

std::vector<SheetTextLine> TextBlockLines(const FootingDesign& design, const SheetInputs& in) {
    const TBaseRec& rec = design.rec;
    std::vector<SheetTextLine> lines;
    auto line = [&](int X, std::string text) { lines.push_back({X, std::move(text)}); };
    auto sentence = [&](const std::vector<std::string>& clauses) {
        for (std::string& text : SentenceLines(clauses))
            line(10, std::move(text));
    };

    line(500, "*** " + titleName(rec.BaseName) + " ***");
    line(600, in.dateTimeText);
    const DesignCode& code = DesignCodeOf(rec.Code);
    sentence({ConcreteText(rec.ConcreteGrade) + ", ",
              "钢筋" + SteelName(rec.Code, rec.SteelType) + ", ",
              "钢筋距底边距离" + mm(rec.aas) + "mm, ",
              "基底下土类: " + LiteralCarets(in.soilText) + ", ",
              std::string(code.fkText) + "=" + F(rec.fk, 1) + "kPa;"});
    // ηb and ηd with two decimals: the table holds 0.15, which one decimal would misprint.
    sentence({"基础宽度修正系数:" + F(rec.netab, 2) + ", ",
              "基础埋深修正系数:" + F(rec.netad, 2) + "; ",
              "基底以下土的重度:" + F(rec.gamma, 1) + "kN/m^3, ",
              "基底以上土的重度:" + F(rec.gamma0, 1) + "kN/m^3;"});
    sentence({"基础埋置深度:" + F(rec.d, 1) + "m, ", "基础底面以上土层厚度:" + F(rec.Ht, 1) + "m; ",
              "承台及其上部土容重:" + F(rec.gammaG, 1) + "kN/m^3;"});
    if (code.sheetTitle)
        sentence(codeSentence(code, rec));
    sentence({"上柱尺寸:" + F(rec.Bc, 2) + "X" + F(rec.Hc, 2) + "m^2, ",
              "基础最小高度:" + F(rec.Hmin, 2) + "m; ",
              "基础长宽放大系数:" + F(rec.alfab, 2) + ", ", "基础高度放大系数:" + F(rec.alfah, 2)});
    line(10, kLoadHeader);
    if (EditionEntry(code.edition).loads == EnteredLoads::LoadCases) {
        // The load cases given, by their symbols.
        for (std::size_t k = 0; k < kLoadCaseCount; ++k)
            if (const std::optional<LoadSet>& s = rec.Cases.cases[k])
                line(10, loadRow(kLoadCaseSymbols[k], *s));
        // GB 55003-2021 2.2.2: which combination each result and check comes from.
        line(10, "控制荷载组合(F、Qx、Qy: kN; Mx、My: kN.m):");
        for (const std::vector<std::string>& clauses : governingSentences(design))
            sentence(clauses);
    } else {
        for (std::size_t k = 0; k < rec.Loads.size(); ++k)
            line(10, loadRow(FormatInt(static_cast<long long>(k + 1)), rec.Loads[k]));
    }

    const double f12 = 1.2 * rec.f;
    const std::string f = code.fSymbol;
    const std::size_t results = lines.size();
    sentence({std::string(code.fText) + "=" + F(rec.f, 1) + "kPa; ",
              "基底面积:" + F(rec.A, 2) + "m^2; ", "x向选筋:" + rec.BarsX + ", ",
              "y向选筋:" + rec.BarsY + ";"});
    lines[results].ruleAbove = true;
    sentence({"p=" + F(rec.p, 1) + "kPa" + (design.met("bearing-mean") ? "≤" : ">") + f + "; ",
              "pmax=" + F(rec.pmax, 1) + "kPa" + (design.met("bearing-edge") ? "≤" : ">") + "1.2" +
                  f + "=" + F(f12, 1) + "kPa; ",
              "pmin=" + F(rec.pmin, 1) + "kPa" + (rec.pmin > 0 ? "≥" : "<") + "0;"});
    if (rec.Shape == FootingShape::Sloped)
        sentence({"锥形基础: 基础高度H=" + mm(rec.H[0]) + "mm, ",
                  "边缘高度h1=" + mm(rec.Slope.EdgeHeight) + "mm, ",
                  "柱边台宽" + mm(rec.Slope.Ledge) + "mm;"});

    // What the footing takes to build, and the bar schedule the site cuts from.
    const FootingQuantities& q = design.quantities;
    sentence({"工程量: 混凝土" + F(q.concrete, 3) + "m^3, ",
              "垫层(" + std::string(kBlindingGrade) + ")" + F(q.blinding, 3) + "m^3, ",
              "模板" + F(q.formwork, 2) + "m^2, ", "钢筋" + F(q.steel, 1) + "kg, ",
              "含钢量" + F(q.steelPerConcrete, 1) + "kg/m^3;"});
    line(10, "钢筋表:");
    line(10, barScheduleLine({"编号", "直径(mm)", "形状", "根数", "单根长(mm)", "总长(m)",
                              "重量(kg)", "备注"}));
    for (const BarScheduleRow& b : q.bars)
        line(10, barScheduleLine({b.mark, FormatInt(b.d),
                                  std::string(BarShapeText(b.shape)) + " " + mm(b.length),
                                  FormatInt(b.count), mm(b.length), F(b.totalLength, 2),
                                  F(b.mass, 1), BarRemark(b)}));
    return lines;
}

int DrawTextBlock(SheetState& s, SheetCanvas& c, const FootingDesign& design,
                  const SheetInputs& in) {
    const int pitch = LinePitch(s);
    int lineNo = 1;
    for (const SheetTextLine& line : TextBlockLines(design, in)) {
        if (line.ruleAbove) {
            // The rule, 8 units above the results; the first drawing block starts here.
            const int top = std::abs(lineNo * pitch);
            s.PivotY = top;
            SheetMoveTo(s, c, 10, top - 8);
            SheetLineTo(s, c, 1200, top - 8);
        }
        TextOutSup(s, c, line.x, std::abs(lineNo * pitch), line.text);
        ++lineNo;
    }
    return lineNo;
}
