#include "check_table_text.h"

#include "sheet_primitives.h"

#include "calc/design_code.h"
#include "model/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Half-width columns of the fields after the clause.
constexpr int kFigureColumns = 11;
constexpr int kUnitColumns = 4;
constexpr int kRatioColumns = 8;
constexpr const char* kGap = "  ";

std::string padded(std::string text, int columns) {
    const int n = TextColumns(text);
    if (n < columns)
        text.append(static_cast<std::size_t>(columns - n), ' ');
    return text;
}

std::string rightAligned(const std::string& text, int columns) {
    const int n = TextColumns(text);
    return n < columns ? std::string(static_cast<std::size_t>(columns - n), ' ') + text : text;
}

// A clause as lines of at most `columns` (more where one piece is wider), each
// line ending after a "、" of the clause: "GB 50007-2011 8.2.7-4、GB 50010-2010
// D.5.1" on two lines where one is too narrow for it.
std::vector<std::string> clauseLines(const std::string& clause, int columns) {
    static constexpr std::string_view kComma = "、";
    std::vector<std::string> pieces;
    for (std::size_t from = 0; from < clause.size() || pieces.empty();) {
        const std::size_t at = clause.find(kComma, from);
        const std::size_t end = at == std::string::npos ? clause.size() : at + kComma.size();
        pieces.push_back(clause.substr(from, end - from));
        from = end;
    }
    std::vector<std::string> lines{""};
    for (const std::string& piece : pieces) {
        if (!lines.back().empty() && TextColumns(lines.back() + piece) > columns)
            lines.emplace_back();
        lines.back() += piece;
    }
    return lines;
}

// The widest a clause may be for a row to stay on the page beside a title of
// `titleColumns`: the page's columns less the title, the gap and the fields after.
int clauseRoom(int titleColumns) {
    return kSheetLineColumns - titleColumns - 2 - 2 * kFigureColumns - 2 - kUnitColumns -
           kRatioColumns - 2 - TextColumns("不满足");
}

// A depth in metres to the millimetre, a share of the base (no unit) to the
// hundredth (a limit of 0.15 must not read 0.1); forces and pressures to a tenth.
int decimalsOf(const std::string& unit) {
    if (unit.empty())
        return 2;
    return unit == "m" ? 3 : 1;
}

bool hasCheck(const FootingDesign& design, std::string_view prefix) {
    return std::any_of(design.checks.begin(), design.checks.end(),
                       [&](const Check& c) { return c.id.rfind(prefix, 0) == 0; });
}

} // namespace

std::vector<SheetTextLine> CheckTableLines(const FootingDesign& design) {
    std::vector<SheetTextLine> lines;
    if (!DesignCodeOf(design.rec.Code).footingChecks || design.checks.empty())
        return lines;

    const std::string titleHead = "验算项目", clauseHead = "条文";
    int titleColumns = TextColumns(titleHead);
    int widestClause = TextColumns(clauseHead);
    for (const Check& c : design.checks) {
        titleColumns = std::max(titleColumns, TextColumns(c.title));
        widestClause = std::max(widestClause, TextColumns(c.clause));
    }
    const int room = std::min(widestClause, clauseRoom(titleColumns));
    std::vector<std::vector<std::string>> clauses;
    int clauseColumns = TextColumns(clauseHead);
    for (const Check& c : design.checks) {
        clauses.push_back(clauseLines(c.clause, room));
        for (const std::string& l : clauses.back())
            clauseColumns = std::max(clauseColumns, TextColumns(l));
    }
    const auto line = [&](std::string text) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        lines.push_back({10, std::move(text)});
    };

    line(padded(titleHead, titleColumns) + kGap + padded(clauseHead, clauseColumns) +
         rightAligned("效应", kFigureColumns) + rightAligned("抗力", kFigureColumns) + kGap +
         padded("单位", kUnitColumns) + rightAligned("比值", kRatioColumns) + kGap + "结论");
    for (std::size_t k = 0; k < design.checks.size(); ++k) {
        const Check& c = design.checks[k];
        const auto [demand, capacity] = DistinctFigures(c.demand, c.capacity, decimalsOf(c.unit));
        const std::vector<std::string>& pieces = clauses[k];
        line(padded(c.title, titleColumns) + kGap + padded(pieces.front(), clauseColumns) +
             rightAligned(demand, kFigureColumns) + rightAligned(capacity, kFigureColumns) + kGap +
             padded(c.unit, kUnitColumns) + rightAligned(RatioText(c.ratio), kRatioColumns) + kGap +
             (c.met ? "满足" : "不满足"));
        for (std::size_t j = 1; j < pieces.size(); ++j)
            line(std::string(static_cast<std::size_t>(titleColumns) + 2, ' ') + pieces[j]);
    }

    if (hasCheck(design, "shear-")) {
        for (std::string& text :
             SentenceLines({"注: 受剪验算的剪力设计值Vs为截面以外全部基底面积上的基底净反力"
                            "按实际分布（含偏心和基底部分脱开）的积分，",
                            "净反力小于零处取零，较按平均净反力计算偏于安全。"}))
            line(std::move(text));
    }
    if (design.rec.BaseStep >= 3 && (design.check("shear-x-1") || design.check("shear-y-1")))
        line("注: 三阶基础柱边截面的b0按附录U两阶公式的同一方法取各阶宽度按有效高度的加权平均。");
    return lines;
}

int DrawCheckTable(const SheetState& s, SheetCanvas& c, const FootingDesign& design, int lineNo) {
    const int pitch = LinePitch(s);
    for (const SheetTextLine& line : CheckTableLines(design)) {
        TextOutSup(s, c, line.x, std::abs(lineNo * pitch), line.text);
        ++lineNo;
    }
    return lineNo;
}
