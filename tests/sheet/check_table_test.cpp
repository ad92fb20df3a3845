// The sheet's "验算" table: every check of a GB 50007-2011 design on a line of its
// own between the step table and the drawings; GBJ 7-89 sheets without it.
#include "sheet_fixtures.h"

#include "sheet/check_table_text.h"
#include "sheet/draw_sheet.h"

#include "calc/check.h"
#include "model/code_editions.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The three-step footing under GB 50007-2011 on a base narrowed to 1.2 m across
// y (shear asked in that direction), under a C40 column with a load the C20 top
// cannot take locally.
TBaseRec narrowGb50007Footing() {
    TBaseRec rec = ThreeStepFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.LoadFactor = 1.35;
    rec.By = {1.2, 1.0, 0.7, 0.4};
    rec.A = 3.0 * 1.2;
    rec.Loads[0].F = 2000;
    rec.ColumnGrade = 40;
    rec.BarsX = rec.BarsY = "12@150";
    return rec;
}

bool startsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(CheckTable, EveryCheckOnALineWithItsFiguresAndVerdict) {
    const FootingDesign design = Finished(narrowGb50007Footing());
    ASSERT_TRUE(design.check("shear-x-1"));
    ASSERT_TRUE(design.check("local-compression"));
    const std::vector<SheetTextLine> lines = CheckTableLines(design);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(startsWith(lines[0].text, "验算项目")) << lines[0].text;
    EXPECT_TRUE(endsWith(lines[0].text, "结论")) << lines[0].text;

    // The rows in the order of the checks, each with its clause, figures and verdict;
    // a clause too wide goes on over lines under its column.
    std::size_t at = 1;
    for (const Check& c : design.checks) {
        ASSERT_LT(at, lines.size()) << c.id;
        const std::string& row = lines[at].text;
        EXPECT_TRUE(startsWith(row, c.title)) << row;
        EXPECT_TRUE(endsWith(row, c.met ? "  满足" : "不满足")) << row;
        const int decimals = c.unit == "m" ? 3 : 1;
        const auto [demand, capacity] = DistinctFigures(c.demand, c.capacity, decimals);
        for (const std::string& part : {demand, capacity, " " + c.unit + " ", RatioText(c.ratio)})
            EXPECT_NE(row.find(part), std::string::npos) << c.id << ": " << part << " in " << row;
        const std::size_t clauseAt = row.find("GB ");
        ASSERT_NE(clauseAt, std::string::npos) << row;
        std::string clause = row.substr(clauseAt, row.find("   ", clauseAt) - clauseAt);
        for (++at; at < lines.size() && startsWith(lines[at].text, " "); ++at) {
            EXPECT_EQ(static_cast<int>(lines[at].text.find_first_not_of(' ')),
                      TextColumns(row.substr(0, clauseAt)))
                << lines[at].text;
            clause += lines[at].text.substr(lines[at].text.find_first_not_of(' '));
        }
        EXPECT_EQ(clause, c.clause);
    }
    // Two codes' clauses are too wide for one line beside the shear titles.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const SheetTextLine& l) {
                               return startsWith(l.text, " ") &&
                                      endsWith(l.text, "GB 50010-2010 D.5.1");
                           }),
              lines.end());
    EXPECT_FALSE(design.met("local-compression"));

    // Then the notes: Vs from the actual distribution, b0 of three steps.
    std::string notes;
    for (; at < lines.size(); ++at)
        notes += lines[at].text;
    EXPECT_NE(notes.find("Vs"), std::string::npos) << notes;
    EXPECT_NE(notes.find("实际分布"), std::string::npos) << notes;
    EXPECT_NE(notes.find("三阶基础柱边截面的b0"), std::string::npos) << notes;
}

TEST(CheckTable, FiguresOfTheBearingRowsToTheirDigits) {
    TBaseRec rec = ThreeStepFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    const std::vector<SheetTextLine> lines = CheckTableLines(Finished(rec));
    ASSERT_GE(lines.size(), 3u);
    // p 158.5 against fa 165.0; pmax 185.9 against 1.2 fa = 198.0.
    const auto fields = [](std::string text) {
        std::vector<std::string> out;
        for (std::size_t a = text.find_first_not_of(' '); a != std::string::npos;) {
            const std::size_t b = text.find("  ", a);
            out.push_back(text.substr(a, b == std::string::npos ? b : b - a));
            a = b == std::string::npos ? b : text.find_first_not_of(' ', b);
        }
        return out;
    };
    EXPECT_EQ(fields(lines[1].text),
              (std::vector<std::string>{"平均基底压力", "GB 50007-2011 5.2.1", "158.5", "165.0",
                                        "kPa", "0.96", "满足"}));
    EXPECT_EQ(fields(lines[2].text),
              (std::vector<std::string>{"最大基底压力", "GB 50007-2011 5.2.1", "185.9", "198.0",
                                        "kPa", "0.94", "满足"}));
    // The shear note only where shear is checked.
    for (const SheetTextLine& l : lines)
        EXPECT_EQ(l.text.find("Vs"), std::string::npos) << l.text;
}

// A ratio just past 1 is not shown as "1.00", nor a demand equal to its capacity
// in the digits shown.
TEST(CheckTable, AFailureJustPastTheLimitShowsItsDigits) {
    TBaseRec rec = ThreeStepFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.p = 165.04;
    const std::vector<SheetTextLine> lines = CheckTableLines(Finished(rec));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].text.find("165.04"), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[1].text.find("165.00"), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[1].text.find("1.0002"), std::string::npos) << lines[1].text;
    EXPECT_TRUE(endsWith(lines[1].text, "不满足")) << lines[1].text;
}

// A share of the base (no unit) to the hundredth: the seismic limit 0.15 must not
// read "0.1" (GB 50011-2010 4.2.4).
TEST(CheckTable, AShareOfTheBaseShowsItsHundredths) {
    TBaseRec rec = ThreeStepFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    FootingDesign design = Finished(rec);
    design.checks.push_back(MakeCheck("seismic-zero-pressure", "GB 50011-2010 4.2.3、4.2.4",
                                      "抗震基底零应力区面积比", 0.04, 0.15, ""));
    const std::vector<SheetTextLine> lines = CheckTableLines(design);
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back().text;
    EXPECT_NE(last.find("0.04"), std::string::npos) << last;
    EXPECT_NE(last.find("0.15"), std::string::npos) << last;
    EXPECT_NE(last.find("0.27"), std::string::npos) << last;
}

// Between the step table and the drawings, which move down by its lines; a GBJ
// 7-89 sheet has none of it.
TEST(CheckTable, DrawnBetweenTheStepTableAndTheDrawings) {
    for (const CodeEdition code : {CodeEdition::Gb50007_2011, CodeEdition::Gbj7_89}) {
        TBaseRec rec = code == CodeEdition::Gbj7_89 ? ThreeStepFooting() : narrowGb50007Footing();
        const FootingDesign design = Finished(rec);
        const std::vector<SheetTextLine> table = CheckTableLines(design);
        EXPECT_EQ(table.empty(), code == CodeEdition::Gbj7_89);
        SheetState s;
        s.SheetScale = 1;
        RecordingCanvas rc;
        DrawSheet(s, rc, design, PlainInputs());
        const std::vector<std::string> lines = TextLineList(rc);
        const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return startsWith(l, "基础阶号");
        });
        ASSERT_NE(header, lines.end());
        const auto tableStart = header + 1 + static_cast<std::ptrdiff_t>(design.steps.size());
        ASSERT_EQ(static_cast<std::size_t>(lines.end() - tableStart), table.size());
        for (std::size_t k = 0; k < table.size(); ++k)
            EXPECT_EQ(tableStart[static_cast<std::ptrdiff_t>(k)], table[k].text);
        const int nextLine = static_cast<int>(lines.size()) + 1;
        EXPECT_EQ(s.PivotY, nextLine * 38 + 10) << CodeTag(code);
    }
}

} // namespace
