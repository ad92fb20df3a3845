// The text block, the results lines with their signs, and the line layout.
#include "sheet_fixtures.h"

#include "model/code_editions.h"
#include "sheet/draw_sheet.h"
#include "sheet/sheet_primitives.h"
#include "sheet/sheet_text.h"

#include "calc/design_code.h"
#include "model/materials.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The quantities line, "钢筋表:", its header and the four marks of a 3.0 m base.
constexpr std::size_t kQuantityLines = 7;

// Draws the text block the way DrawSheet starts the sheet.
RecordingCanvas textBlock(const TBaseRec& rec, double scale = 10.0 / 17,
                          const SheetInputs& in = PlainInputs(), int* nextLine = nullptr) {
    SheetState s;
    s.SheetScale = scale;
    RecordingCanvas rc;
    PrepareSheetCanvas(s, rc);
    const int next = DrawTextBlock(s, rc, TextBlockDesign(rec), in);
    if (nextLine)
        *nextLine = next;
    return rc;
}

TEST(SheetText, EveryLineOfTheBlock) {
    TBaseRec rec = ThreeStepFooting();
    rec.Loads.resize(2);
    rec.Loads[1].F = 2000.25;
    rec.Loads[1].Mx = -100;
    rec.Loads[1].My = 12345.67;
    rec.Loads[1].Qx = 22;
    rec.Loads[1].Qy = -34.05;
    const std::vector<std::string> expected = {
        "*** XX工程 J-1 ***",
        "2023/11/14 22:13:20",
        "砼C20, 钢筋Ⅱ级, 钢筋距底边距离50mm, 基底下土类: 其他, 地基承载力标准值fk=150.0kPa;",
        "基础宽度修正系数:0.00, 基础埋深修正系数:1.00; 基底以下土的重度:18.0kN/m^3, "
        "基底以上土的重度:18.0kN/m^3;",
        "基础埋置深度:1.0m, 基础底面以上土层厚度:1.0m; 承台及其上部土容重:20.0kN/m^3;",
        "上柱尺寸:0.40X0.40m^2, 基础最小高度:0.30m; 基础长宽放大系数:1.00, 基础高度放大系数:1.20",
        "荷载编号     F(kN)      Mx(kN.m)     My(kN.m)      Qx(kN)      Qy(kN)",
        "   1        1500.0          0.0          0.0         0.0         0.0",
        "   2        2000.2       -100.0      12345.7        22.0       -34.0",
        "地基承载力设计值f=165.0kPa; 基底面积:9.00m^2; x向选筋:12@150, y向选筋:12@150;",
        "p=158.5kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=131.1kPa≥0;",
        // Blocks from the base up 3.0² × 0.35, 1.7² × 0.35, 1.0² × 0.30 m:
        // 3.15 + 1.0115 + 0.30 = 4.4615 m³; blinding 3.2²·0.1 = 1.024 m³; formwork
        // 4.2 + 2.38 + 1.2 = 7.78 m². 12@150 over 3.0 m, cover 40 mm: 20 bars a
        // direction, two of 2920 mm and 18 of 0.9·3000 = 2700 mm, 0.88848 kg/m:
        // 5.84 m 5.19 kg, 48.60 m 43.18 kg; 96.74 kg, 21.7 kg/m³.
        "工程量: 混凝土4.462m^3, 垫层(C15)1.024m^3, 模板7.78m^2, 钢筋96.7kg, 含钢量21.7kg/m^3;",
        "钢筋表:",
        "    编号    直径(mm)  形状          根数    单根长(mm)  总长(m)     重量(kg)    备注",
        "    x1      12        直筋 2920     2       2920        5.84        5.2",
        "    x2      12        直筋 2700     18      2700        48.60       43.2        "
        "0.9倍边长，交错布置",
        "    y1      12        直筋 2920     2       2920        5.84        5.2",
        "    y2      12        直筋 2700     18      2700        48.60       43.2        "
        "0.9倍边长，交错布置",
    };
    EXPECT_EQ(TextLineList(textBlock(rec)), expected);
}

// Under GB 50007-2011 the bearing capacity is fak and fa, a line after the fifth
// names the code and the load factor (at the end of the fifth it would run past the
// page); the other lines are those of GBJ 7-89.
TEST(SheetText, Gb50007LinesNameTheCodeAndFa) {
    TBaseRec rec = ThreeStepFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.SteelType = 2;
    rec.LoadFactor = 1.4;
    const auto lines = TextLineList(textBlock(rec));
    ASSERT_EQ(lines.size(), 11u + kQuantityLines);
    EXPECT_EQ(lines[2], "砼C20, 钢筋HRB335, 钢筋距底边距离50mm, 基底下土类: 其他, "
                        "地基承载力特征值fak=150.0kPa;");
    EXPECT_EQ(lines[4],
              "基础埋置深度:1.0m, 基础底面以上土层厚度:1.0m; 承台及其上部土容重:20.0kN/m^3;");
    EXPECT_EQ(lines[5], "按GB 50007-2011设计, 荷载基本组合=1.40×标准组合;");
    EXPECT_EQ(lines[9], "修正后的地基承载力特征值fa=165.0kPa; 基底面积:9.00m^2; x向选筋:12@150, "
                        "y向选筋:12@150;");
    EXPECT_EQ(lines[10], "p=158.5kPa≤fa; pmax=185.9kPa≤1.2fa=198.0kPa; pmin=131.1kPa≥0;");
    rec.pmax = 200;
    rec.p = 170;
    EXPECT_EQ(TextLineList(textBlock(rec))[10],
              "p=170.0kPa>fa; pmax=200.0kPa>1.2fa=198.0kPa; pmin=131.1kPa≥0;");
}

TEST(SheetText, HeaderOfTheLoadTableHasItsBlankRuns) {
    std::string header = "荷载编号";
    const char* labels[] = {"F(kN)", "Mx(kN.m)", "My(kN.m)", "Qx(kN)", "Qy(kN)"};
    const int runs[] = {5, 6, 5, 6, 6};
    for (int i = 0; i < 5; ++i)
        header += std::string(static_cast<std::size_t>(runs[i]), ' ') + labels[i];
    EXPECT_EQ(TextLineList(textBlock(ThreeStepFooting()))[6], header);
}

TEST(SheetText, LinesAndSignsThatDependOnTheRecord) {
    const struct {
        const char* what;
        std::function<void(TBaseRec&)> change;
        std::size_t line; // index in the block, for LoadNum = 1
        std::string expected;
    } cases[] = {
        {"p = f", [](TBaseRec& r) { r.p = 165; }, 9,
         "p=165.0kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=131.1kPa≥0;"},
        {"p > f", [](TBaseRec& r) { r.p = 165.01; }, 9,
         "p=165.0kPa>f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=131.1kPa≥0;"},
        {"pmax = 1.2 f", [](TBaseRec& r) { r.pmax = 1.2 * r.f; }, 9,
         "p=158.5kPa≤f; pmax=198.0kPa≤1.2f=198.0kPa; pmin=131.1kPa≥0;"},
        {"pmax > 1.2 f", [](TBaseRec& r) { r.pmax = 198.04; }, 9,
         "p=158.5kPa≤f; pmax=198.0kPa>1.2f=198.0kPa; pmin=131.1kPa≥0;"},
        {"pmin = 0", [](TBaseRec& r) { r.pmin = 0; }, 9,
         "p=158.5kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=0.0kPa<0;"},
        {"pmin = 0.04", [](TBaseRec& r) { r.pmin = 0.04; }, 9,
         "p=158.5kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=0.0kPa≥0;"},
        {"pmin < 0", [](TBaseRec& r) { r.pmin = -12.25; }, 9,
         "p=158.5kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=-12.2kPa<0;"},
        {"SteelType 5", [](TBaseRec& r) { r.SteelType = 5; }, 2,
         "砼C20, 钢筋LL550级(成盘供应), 钢筋距底边距离50mm, 基底下土类: 其他, "
         "地基承载力标准值fk=150.0kPa;"},
        {"aas 35 mm", [](TBaseRec& r) { r.aas = 0.035; }, 2,
         "砼C20, 钢筋Ⅱ级, 钢筋距底边距离35mm, 基底下土类: 其他, 地基承载力标准值fk=150.0kPa;"},
        {"aas 62.5 mm to the even neighbour", [](TBaseRec& r) { r.aas = 0.0625; }, 2,
         "砼C20, 钢筋Ⅱ级, 钢筋距底边距离62mm, 基底下土类: 其他, 地基承载力标准值fk=150.0kPa;"},
        {"free-entry concrete", [](TBaseRec& r) { r.ConcreteGrade = 65; }, 2,
         "砼其它, 钢筋Ⅱ级, 钢筋距底边距离50mm, 基底下土类: 其他, 地基承载力标准值fk=150.0kPa;"},
        {"C60", [](TBaseRec& r) { r.ConcreteGrade = 60; }, 2,
         "砼C60, 钢筋Ⅱ级, 钢筋距底边距离50mm, 基底下土类: 其他, 地基承载力标准值fk=150.0kPa;"},
        {"caret in the name", [](TBaseRec& r) { r.BaseName = "A^2B"; }, 0, "*** A^2B ***"},
        // The coefficients as the calculation uses them, not rounded to one decimal.
        {"red clay ηb 0.15, ηd 1.4",
         [](TBaseRec& r) {
             r.netab = 0.15;
             r.netad = 1.4;
         },
         3,
         "基础宽度修正系数:0.15, 基础埋深修正系数:1.40; 基底以下土的重度:18.0kN/m^3, "
         "基底以上土的重度:18.0kN/m^3;"},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        c.change(rec);
        const auto lines = TextLineList(textBlock(rec));
        ASSERT_GT(lines.size(), c.line) << c.what;
        EXPECT_EQ(lines[c.line], c.expected) << c.what;
    }
}

// The raised-character marker is the program's: a "^" typed in a name is shown
// as typed, at the height of the rest.
TEST(SheetText, ACaretInTheNameIsShownAsTyped) {
    TBaseRec rec = ThreeStepFooting();
    rec.BaseName = "A^2B^";
    const RecordingCanvas rc = textBlock(rec);
    const auto texts = rc.Texts();
    ASSERT_GE(texts.size(), 3u);
    std::string title;
    for (std::size_t i = 0; i < texts.size() && texts[i].y1 == texts[0].y1; ++i) {
        EXPECT_EQ(texts[i].font.height, texts[0].font.height) << texts[i].text;
        title += texts[i].text;
    }
    EXPECT_EQ(title, "*** A^2B^ ***");
}

// A name wider than the title line ends in "…" on the sheet: 29 Chinese
// characters and the ellipsis; a name that fits is shown whole.
TEST(SheetText, ANameTooLongForTheTitleLineIsShortened) {
    std::string thirty, forty;
    for (int i = 0; i < 40; ++i)
        (i < 30 ? thirty : forty) += "楼";
    forty = thirty + forty;
    std::string twentyNine;
    for (int i = 0; i < 29; ++i)
        twentyNine += "楼";
    for (const auto& [name, shown] :
         {std::pair{thirty, "*** " + thirty + " ***"},
          std::pair{forty, "*** " + twentyNine + "… ***"},
          std::pair{std::string(70, 'K'), "*** " + std::string(58, 'K') + "… ***"}}) {
        TBaseRec rec = ThreeStepFooting();
        rec.BaseName = name;
        EXPECT_EQ(TextLineList(textBlock(rec))[0], shown);
    }
}

TEST(SheetText, LinePositionsAndTheRule) {
    // x of the title 500 · 10/17, of the date 600 · 10/17, of the rest 10 · 10/17.
    const struct {
        int loadNum;
        int ruleLine; // LineNo when the rule is drawn
    } cases[] = {{0, 8}, {1, 9}, {6, 14}};
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.Loads.resize(c.loadNum);
        int next = 0;
        const RecordingCanvas rc = textBlock(rec, 10.0 / 17, PlainInputs(), &next);
        const auto lines = TextLines(rc);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(9 + kQuantityLines + c.loadNum))
            << c.loadNum;
        EXPECT_EQ(next, 10 + kQuantityLines + c.loadNum);
        int n = 1;
        for (const auto& [y, line] : lines) {
            EXPECT_EQ(y, n * 22) << "line " << n;
            EXPECT_EQ(line.x, n == 1 ? 294 : n == 2 ? 353 : 6) << "line " << n;
            ++n;
        }
        // The rule from x 10 to 1200, 8 units (4.7 pixels) above the results line.
        const auto moves = rc.OpsOf(CanvasOp::Kind::LineTo);
        ASSERT_EQ(moves.size(), 1u);
        const int top = c.ruleLine * 22;
        EXPECT_EQ(moves[0].x1, 6);
        EXPECT_EQ(moves[0].x2, 706);
        EXPECT_EQ(moves[0].y1, top - 5);
        EXPECT_EQ(moves[0].y2, top - 5);
        EXPECT_EQ(lines.at(top).text.rfind("地基承载力设计值f=", 0), 0u) << c.loadNum;
    }
}

// The soil names too long for the third line on an A4 page: the line breaks after
// the clause before the one that would not fit, goes on at the same x, and the
// rule stays above the first results line, one line further down.
TEST(SheetText, ALongSoilNameBreaksTheThirdLineAfterAClause) {
    const struct {
        CodeEdition code;
        std::size_t soil; // position in the edition's soil list
        int loadNum;
        std::string first, second; // the third line as two lines
    } cases[] = {
        {CodeEdition::Gb50007_2011, 4, 1, "砼C20, 钢筋HRB335, 钢筋距底边距离50mm,",
         "基底下土类: 大面积压实填土 压实系数大于0.95、黏粒含量ρc≥10%的粉土, "
         "地基承载力特征值fak=150.0kPa;"},
        {CodeEdition::Gb50007_2011, 5, 3,
         "砼C20, 钢筋HRB335, 钢筋距底边距离50mm, 基底下土类: 大面积压实填土 "
         "最大干密度大于2100kg/m³的级配砂石,",
         "地基承载力特征值fak=150.0kPa;"},
        {CodeEdition::Gb50007_2011, 9, 1,
         "砼C20, 钢筋HRB335, 钢筋距底边距离50mm, 基底下土类: "
         "粉砂、细砂（不包括很湿与饱和时的稍密状态）,",
         "地基承载力特征值fak=150.0kPa;"},
        {CodeEdition::Gbj7_89, 9, 6,
         "砼C20, 钢筋Ⅱ级, 钢筋距底边距离50mm, 基底下土类: "
         "粉砂、细砂(不包括很湿与饱和时的稍密状态),",
         "地基承载力标准值fk=150.0kPa;"},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.Code = c.code;
        rec.Loads.resize(c.loadNum);
        SheetInputs in = PlainInputs();
        in.soilText = MaterialTablesOf(c.code).soil[c.soil].name;
        const std::string what = std::string(CodeTag(c.code)) + " soil " + std::to_string(c.soil);
        int next = 0;
        const RecordingCanvas rc = textBlock(rec, 10.0 / 17, in, &next);
        const auto lines = TextLines(rc);
        const std::size_t fitting =
            (c.code == CodeEdition::Gbj7_89 ? 9u : 10u) + static_cast<std::size_t>(c.loadNum);
        ASSERT_EQ(lines.size(), fitting + 1 + kQuantityLines) << what;
        EXPECT_EQ(next, static_cast<int>(lines.size()) + 1) << what;
        EXPECT_EQ(lines.at(3 * 22).text, c.first) << what;
        EXPECT_EQ(lines.at(4 * 22).text, c.second) << what;
        EXPECT_EQ(lines.at(4 * 22).x, lines.at(3 * 22).x) << what;
        EXPECT_EQ(lines.at(5 * 22).text.rfind("基础宽度修正系数:", 0), 0u) << what;

        // The results are the two lines before the quantities; the rule is 8 units
        // (4.7 pixels) above the first, under the last load set.
        const int results = static_cast<int>(lines.size() - 1 - kQuantityLines) * 22;
        EXPECT_EQ(lines.at(results).text.rfind(DesignCodeOf(c.code).fText, 0), 0u) << what;
        EXPECT_EQ(
            lines.at(results - 22).text.rfind(std::string(3, ' ') + std::to_string(c.loadNum), 0),
            0u)
            << what;
        const auto rules = rc.OpsOf(CanvasOp::Kind::LineTo);
        ASSERT_EQ(rules.size(), 1u) << what;
        EXPECT_EQ(rules[0].y1, results - 5) << what;
    }
}

TEST(SheetText, TextSizeAndPitchFollowTheScreenOrPrinterScale) {
    const struct {
        double scale;
        int textSize, pitch, raised;
    } cases[] = {
        {10.0 / 17, 15, 22, 9},     // 22.5 → 22
        {600.0 / 180, 83, 124, 50}, // 124.5 → 124
        {1, 25, 38, 15},            // 37.5 → 38
    };
    for (const auto& c : cases) {
        const RecordingCanvas rc = textBlock(ThreeStepFooting(), c.scale);
        const auto texts = rc.Texts();
        EXPECT_EQ(texts[0].font.height, -c.textSize) << c.scale;
        EXPECT_EQ(texts[0].y1, c.pitch) << c.scale;
        bool sawRaised = false;
        for (const auto& t : texts)
            if (t.font.height > 0) {
                EXPECT_EQ(t.font.height, c.raised);
                sawRaised = true;
            }
        EXPECT_TRUE(sawRaised);
    }
}

TEST(SheetText, BackgroundPensAndFontAtTheStart) {
    for (const bool printer : {false, true}) {
        SheetState s;
        s.DrawingToPrinter = printer;
        RecordingCanvas rc(1279, 981);
        rc.SetBrushColor({1, 2, 3});
        rc.Clear();
        const Rgb saved = PrepareSheetCanvas(s, rc);
        EXPECT_EQ(saved, (Rgb{1, 2, 3}));
        using K = CanvasOp::Kind;
        const auto& ops = rc.Ops();
        ASSERT_EQ(ops.size(), 8u);
        EXPECT_EQ(ops[0].kind, K::SetTextAlign);
        EXPECT_EQ(ops[0].align, TextAlign::Baseline);
        EXPECT_EQ(ops[1].kind, K::SetBrushColor);
        EXPECT_EQ(ops[1].colour, printer ? kWhite : kSilver);
        EXPECT_EQ(ops[2].kind, K::SetTransparentBackground);
        EXPECT_EQ(ops[3].kind, K::SetCanvasFont);
        EXPECT_EQ(ops[3].font, (FontSpec{"宋体", -15, 0}));
        EXPECT_EQ(ops[4].kind, K::SetPenColor);
        EXPECT_EQ(ops[4].colour, kWhite);
        // Raw device pixels, not panned, limited to the device.
        EXPECT_EQ(ops[5].kind, K::Rectangle);
        EXPECT_EQ(std::tie(ops[5].x1, ops[5].y1, ops[5].x2, ops[5].y2),
                  std::make_tuple(0, 0, 1279, 981));
        EXPECT_EQ(ops[6].kind, K::SetTransparentBackground);
        EXPECT_EQ(ops[7].kind, K::SetPenColor);
        EXPECT_EQ(ops[7].colour, kBlack);
    }
}

} // namespace

// GB 55003-2021: after the load cases, each governing combination once with its
// values and what it governs; results and checks.
TEST(SheetText, Gb55003NamesTheGoverningCombinationsAfterTheCases) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;
    form.SteelStr = 2;
    TBaseRec rec;
    CaptureForm(form, rec);
    rec.Code = CodeEdition::Gb55003_2021;
    rec.SteelType = 2;
    rec.Loads.clear();
    rec.Cases[LoadCaseId::D] = LoadSet{1000, 0, 40, 0, 0};
    rec.Cases[LoadCaseId::L] = LoadSet{300, 0, 10, 0, 0};
    rec.Cases[LoadCaseId::Ex] = LoadSet{0, 0, 100, 20, 0};
    const FootingDesign d = DesignFooting(rec, true);
    std::vector<std::string> lines;
    for (const SheetTextLine& l : TextBlockLines(d, PlainInputs()))
        lines.push_back(l.text);
    const auto ex = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& t) { return t.rfind("  Ex", 0) == 0; });
    ASSERT_NE(ex, lines.end());
    ASSERT_NE(ex + 1, lines.end());
    EXPECT_EQ(ex[1], "控制荷载组合(F、Qx、Qy: kN; Mx、My: kN.m):");
    std::string block;
    for (auto it = ex + 2; it != lines.end() && it->rfind("地基承载力", 0) != 0; ++it) {
        EXPECT_LE(TextColumns(*it), kSheetLineColumns) << *it;
        block += *it + "\n";
    }
    // 1.3·40 + 1.5·10 = 67: the height and the punching come from the basic combination.
    const std::string basic = "1.3D+1.5L: F=1750.0, Mx=0.0, My=67.0, Qx=0.0, Qy=0.0; 控制";
    const std::size_t at = block.find(basic);
    ASSERT_NE(at, std::string::npos) << block;
    EXPECT_NE(block.find("基础高度", at), std::string::npos) << block;
    EXPECT_NE(block.find("D+0.5L+Ex: F=1150.0", 0), std::string::npos) << block;
    EXPECT_NE(block.find("抗震最大基底压力"), std::string::npos) << block;
}
