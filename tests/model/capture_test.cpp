// The input capture: form texts into the design record.
#include "model/design_error.h"
#include "model/form_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(Capture, FormDefaults) {
    TBaseRec rec;
    CaptureForm(FormTexts{}, rec);
    EXPECT_EQ(rec.BaseName, "XX工程 J-1");
    EXPECT_EQ(rec.ConcreteGrade, 20);
    EXPECT_EQ(rec.SteelType, 2);
    EXPECT_DOUBLE_EQ(rec.aas, 0.05);
    EXPECT_DOUBLE_EQ(rec.fk, 150);
    EXPECT_EQ(static_cast<int>(rec.Loads.size()), 1);
    EXPECT_DOUBLE_EQ(rec.Loads[0].F, 2000);
    EXPECT_DOUBLE_EQ(rec.Loads[0].Qy, -34);
    EXPECT_DOUBLE_EQ(rec.BaseSizeSnap, 0.1);
    EXPECT_DOUBLE_EQ(rec.BaseHSnap, 0.05);
    EXPECT_DOUBLE_EQ(rec.Hmin, 0.3);
    EXPECT_EQ(rec.dmin, 12);
    EXPECT_DOUBLE_EQ(rec.HsMax, 500); // step heights stay in millimetres
    EXPECT_DOUBLE_EQ(rec.HsMin, 300);
    // Strengths are not captured: they come from the tables during the calculation.
    EXPECT_EQ(rec.ft, 0);
    EXPECT_EQ(rec.fy, 0);
}

TEST(Capture, LoadRowsAndHandEnteredSteps) {
    FormTexts form;
    form.LoadNumEdit = "2";
    form.LoadGrid[0] = {"-1500", "-20", "30", "", "5"};
    form.LoadGrid[1] = {"800", "1", "2", "3", "4"};
    form.LoadGrid[2] = {"not read", "x", "x", "x", "x"}; // row 3 beyond LoadNum
    form.AutoSizeChk = false;
    form.BaseStepEdit = "2";
    form.StringGrid2[0] = {"3.0", "2.8", "0.9"};
    form.StringGrid2[1] = {"1.8", "1.6", "0.5"};
    form.StringGrid2[2] = {"bad", "bad", "bad"};
    TBaseRec rec;
    rec.Loads.assign(3, LoadSet{77}); // sets beyond the count do not stay
    CaptureForm(form, rec);
    EXPECT_DOUBLE_EQ(rec.Loads[0].F, 1500); // absolute value
    EXPECT_DOUBLE_EQ(rec.Loads[0].Mx, -20); // sign kept
    EXPECT_DOUBLE_EQ(rec.Loads[0].Qx, 0);   // empty cell
    EXPECT_DOUBLE_EQ(rec.Loads[1].Qy, 4);
    EXPECT_EQ(rec.Loads.size(), 2u);
    EXPECT_EQ(rec.BaseStep, 2);
    EXPECT_DOUBLE_EQ(rec.Bx[1], 1.8);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.9);
    EXPECT_DOUBLE_EQ(rec.Bx[2], 0);
}

// What one field's text becomes in the record: units, blanks, typed values.
TEST(Capture, RulesOfSingleFields) {
    const struct {
        const char* rule;
        void (*enter)(FormTexts&);
        double (*value)(const TBaseRec&);
        double expected;
    } cases[] = {
        {"empty edit is zero", [](FormTexts& f) { f.netadEdit = ""; },
         [](const TBaseRec& r) { return r.netad; }, 0},
        {"blank and exponent", [](FormTexts& f) { f.alfabEdit = " 1.1e0"; },
         [](const TBaseRec& r) { return r.alfab; }, 1.1},
        {"bar diameter whole", [](FormTexts& f) { f.dminBox = "14"; },
         [](const TBaseRec& r) { return double(r.dmin); }, 14},
        {"plan modulus in mm", [](FormTexts& f) { f.BaseSizeSnapBox = "100"; },
         [](const TBaseRec& r) { return r.BaseSizeSnap; }, 0.1},
        {"typed modulus not in the list", [](FormTexts& f) { f.sPrecisionBox = "20"; },
         [](const TBaseRec& r) { return double(r.sPrecision); }, 20},
        {"smallest height in mm", [](FormTexts& f) { f.HminEdit = "350"; },
         [](const TBaseRec& r) { return r.Hmin; }, 0.35},
        {"cover in mm", [](FormTexts& f) { f.aasstr = "35"; },
         [](const TBaseRec& r) { return r.aas; }, 0.035},
        {"typed step height stays in mm", [](FormTexts& f) { f.HsMinBox = "275"; },
         [](const TBaseRec& r) { return r.HsMin; }, 275},
        {"automatic sizing leaves the step sizes alone",
         [](FormTexts& f) {
             f.StringGrid2[0] = {"3.0", "2.8", "0.9"};
         },
         [](const TBaseRec& r) { return r.Bx[0]; }, 0},
    };
    for (const auto& c : cases) {
        FormTexts form;
        c.enter(form);
        TBaseRec rec;
        CaptureForm(form, rec);
        EXPECT_DOUBLE_EQ(c.value(rec), c.expected) << c.rule;
    }
}

TEST(Capture, ListPositionsGiveGradeAndType) {
    FormTexts form;
    form.CStr = 11;
    form.SteelStr = 6;
    TBaseRec rec;
    CaptureForm(form, rec);
    EXPECT_EQ(rec.ConcreteGrade, 65);
    EXPECT_EQ(rec.SteelType, 7);
}

// Positions are read in the lists of the form's edition; the factor only where
// the loads are the standard combination.
TEST(Capture, EditionListsAndLoadFactor) {
    const struct {
        CodeEdition code;
        int concrete, steel, soil;
        const char* factor;
        int grade, type;
        double loadFactor;
        const char* soilText;
    } cases[] = {
        {CodeEdition::Gbj7_89, 2, 1, 7, "abc", 20, 2, 1.35, "e或IL均小于0.85的粘性土"},
        {CodeEdition::Gbj7_89, 0, 0, 11, "1.35", 10, 1, 1.35, "其他"},
        {CodeEdition::Gbj7_89, -1, -1, -1, "1.35", 5, 0, 1.35, ""},
        {CodeEdition::Gb50007_2011, 0, 1, 8, "1.35", 20, 2, 1.35, "e及IL均小于0.85的黏性土"},
        {CodeEdition::Gb50007_2011, 8, 3, 11, "2", 60, 4, 2.0, "其他"},
        {CodeEdition::Gb50007_2011, 9, 4, 0, "1.0", 65, 5, 1.0, "淤泥和淤泥质土"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.concrete) + " " + c.factor);
        FormTexts form;
        form.CodeBox = c.code;
        form.CStr = c.concrete;
        form.SteelStr = c.steel;
        form.SoilBox = c.soil;
        form.LoadFactorEdit = c.factor;
        TBaseRec rec;
        CaptureForm(form, rec);
        EXPECT_EQ(rec.Code, c.code);
        EXPECT_EQ(rec.ConcreteGrade, c.grade);
        EXPECT_EQ(rec.SteelType, c.type);
        EXPECT_EQ(rec.LoadFactor, c.loadFactor);
        EXPECT_EQ(SoilText(form), c.soilText);
    }
}

TEST(Capture, NotANumberNamesTheFieldAndKeepsTheRecord) {
    struct Case {
        void (*spoil)(FormTexts&);
        const char* fieldInMessage;
        const char* quoted;
    };
    const Case cases[] = {
        {[](FormTexts& f) { f.fkEdit = "1.5.0"; }, "地基承载力标准值fk", "1.5.0"},
        {[](FormTexts& f) { f.LoadGrid[0][2] = "1,5"; }, "荷载表第1行Myi(kN.m)", "1,5"},
        {[](FormTexts& f) { f.dminBox = "abc"; }, "钢筋最小直径", "abc"},
        {[](FormTexts& f) { f.LoadNumEdit = "x"; }, "荷载组数", "x"},
        {[](FormTexts& f) { f.HsMinBox = "3OO"; }, "放阶最小高度", "3OO"},
        // A free-entry strength is read like any other field.
        {[](FormTexts& f) {
             f.CStr = MaterialTablesOf(CodeEdition::Gbj7_89).freeConcretePosition();
             f.ftstr = "1.5a";
         },
         "ft", "1.5a"},
        {[](FormTexts& f) {
             f.CodeBox = CodeEdition::Gb50007_2011;
             f.CStr = 0;
             f.fkEdit = "x";
         },
         "地基承载力特征值fak", "x"},
        {[](FormTexts& f) {
             f.AutoSizeChk = false;
             f.StringGrid2[0] = {"2", "z", "1"};
         },
         "验算表第1行Byi(m)", "z"},
    };
    for (const auto& c : cases) {
        FormTexts form;
        c.spoil(form);
        TBaseRec rec;
        rec.fk = 123; // from an earlier Calculate
        try {
            CaptureForm(form, rec);
            ADD_FAILURE() << "no error for " << c.fieldInMessage;
        } catch (const InputError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find(c.fieldInMessage), std::string::npos) << msg;
            EXPECT_NE(msg.find(std::string("“") + c.quoted + "”"), std::string::npos) << msg;
        }
        EXPECT_EQ(rec.fk, 123) << c.fieldInMessage;
        EXPECT_EQ(static_cast<int>(rec.Loads.size()), 0) << c.fieldInMessage;
    }
}

// Values whose meaning forbids them: the message names the field and quotes the
// text, and the record keeps what it held.
struct RangeCase {
    const char* name;
    void (*spoil)(FormTexts&);
    std::vector<std::string> inMessage;
};

class CaptureRange : public testing::TestWithParam<RangeCase> {};

TEST_P(CaptureRange, RefusedWithTheFieldAndTheValue) {
    FormTexts form;
    GetParam().spoil(form);
    TBaseRec rec;
    rec.fk = 123; // from an earlier Calculate
    try {
        CaptureForm(form, rec);
        ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
        const std::string msg = e.what();
        for (const std::string& part : GetParam().inMessage)
            EXPECT_NE(msg.find(part), std::string::npos) << part << " not in " << msg;
    }
    EXPECT_EQ(rec.fk, 123);
    EXPECT_EQ(static_cast<int>(rec.Loads.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CaptureRange,
    testing::Values(
        RangeCase{"NegativeColumn",
                  [](FormTexts& f) { f.BcEdit = "-0.40"; },
                  {"“上柱宽bc”应大于0", "“-0.40”"}},
        RangeCase{"ZeroColumnDepth", [](FormTexts& f) { f.HcEdit = "0"; }, {"上柱高hc", "“0”"}},
        RangeCase{
            "ZeroMinimumHeight", [](FormTexts& f) { f.HminEdit = "0"; }, {"“基础最小高度”应大于0"}},
        RangeCase{"ZeroPlanModulus",
                  [](FormTexts& f) { f.BaseSizeSnapBox = "0"; },
                  {"基础长宽模数", "“0”"}},
        RangeCase{"NegativeHeightModulus",
                  [](FormTexts& f) { f.BaseHSnapBox = "-50"; },
                  {"基础高度模数", "“-50”"}},
        RangeCase{"ZeroSpacingModulus",
                  [](FormTexts& f) { f.sPrecisionBox = "0"; },
                  {"钢筋间距模数", "“0”"}},
        RangeCase{"AspectRatioOfAStrip",
                  [](FormTexts& f) { f.BxdivByEdit = "5.5"; },
                  {"“基础长宽比”应在0.2到5之间", "“5.5”"}},
        RangeCase{"AspectRatioZero", [](FormTexts& f) { f.BxdivByEdit = "0"; }, {"基础长宽比"}},
        RangeCase{"AspectRatioBelowAFifth",
                  [](FormTexts& f) { f.BxdivByEdit = "0.19"; },
                  {"基础长宽比", "“0.19”"}},
        RangeCase{"SoilWeight", [](FormTexts& f) { f.gammaEdit = "0"; }, {"基底以下土的重度γ"}},
        RangeCase{"SoilWeightAbove",
                  [](FormTexts& f) { f.gamma0Edit = "-18"; },
                  {"基底以上土的重度γ0", "“-18”"}},
        RangeCase{
            "FootingWeight", [](FormTexts& f) { f.gammaGEdit = ""; }, {"承台及其上部土容重", "“”"}},
        RangeCase{"BearingCapacity",
                  [](FormTexts& f) { f.fkEdit = "-150"; },
                  {"“地基承载力标准值fk”应大于0", "“-150”"}},
        RangeCase{"FreeConcreteFt",
                  [](FormTexts& f) {
                      f.CStr = 11;
                      f.ftstr = "0";
                  },
                  {"“ft”应大于0", "“0”"}},
        RangeCase{"FreeConcreteFc",
                  [](FormTexts& f) {
                      f.CStr = 11;
                      f.fcstr = "-1";
                  },
                  {"“fc”应大于0", "“-1”"}},
        RangeCase{"FreeSteelFy",
                  [](FormTexts& f) {
                      f.SteelStr = 6;
                      f.fystr = "0.0";
                  },
                  {"“fy”应大于0", "“0.0”"}},
        RangeCase{"Cover", [](FormTexts& f) { f.aasstr = "0"; }, {"“as”应大于0"}},
        RangeCase{"CoverNotBelowMinimumHeight",
                  [](FormTexts& f) { f.aasstr = "300"; },
                  {"“as”应小于“基础最小高度”", "“300”mm和“300”mm"}},
        RangeCase{"PlanFactorBelowOne",
                  [](FormTexts& f) { f.alfabEdit = "0.9"; },
                  {"“基础长宽放大系数”应不小于1", "“0.9”"}},
        RangeCase{
            "HeightFactorBelowOne", [](FormTexts& f) { f.alfahEdit = "0"; }, {"基础高度放大系数"}},
        RangeCase{"MinimumRatio", [](FormTexts& f) { f.rhominEdit = "0"; }, {"钢筋最小配筋率"}},
        RangeCase{"BarFactor", [](FormTexts& f) { f.AlfaAsEdit = "-1"; }, {"钢筋实配增大系数"}},
        RangeCase{"LargestStep", [](FormTexts& f) { f.HsMaxBox = "0"; }, {"放阶最大高度"}},
        RangeCase{
            "SmallestStep", [](FormTexts& f) { f.HsMinBox = "-300"; }, {"放阶最小高度", "“-300”"}},
        RangeCase{"BarDiameter", [](FormTexts& f) { f.dminBox = "0"; }, {"钢筋最小直径"}},
        RangeCase{"LargestSpacing", [](FormTexts& f) { f.smaxBox = "-250"; }, {"钢筋最大间距"}},
        RangeCase{"SmallestSpacing", [](FormTexts& f) { f.sminBox = "0"; }, {"钢筋最小间距"}},
        RangeCase{"SmallestSpacingAboveLargest",
                  [](FormTexts& f) { f.sminBox = "300"; },
                  {"“钢筋最小间距”不应大于“钢筋最大间距”", "“300”mm和“250”mm"}},
        RangeCase{"LargestSpacingBelowModulus",
                  [](FormTexts& f) {
                      f.smaxBox = "40";
                      f.sminBox = "40";
                  },
                  {"“钢筋最大间距”不应小于“钢筋间距模数”", "“40”mm和“50”mm"}},
        RangeCase{"NegativeDepth",
                  [](FormTexts& f) { f.dEdit = "-1"; },
                  {"“基础埋置深度d”不能为负数", "“-1”"}},
        RangeCase{"NegativeSoilAbove",
                  [](FormTexts& f) { f.HtEdit = "-0.5"; },
                  {"基础底面以上土层厚度", "“-0.5”"}},
        RangeCase{"FakUnderGb50007",
                  [](FormTexts& f) {
                      f.CodeBox = CodeEdition::Gb50007_2011;
                      f.fkEdit = "0";
                  },
                  {"“地基承载力特征值fak”应大于0", "“0”"}},
        RangeCase{"LoadFactorBelowOne",
                  [](FormTexts& f) {
                      f.CodeBox = CodeEdition::Gb50007_2011;
                      f.LoadFactorEdit = "0.95";
                  },
                  {"“荷载分项系数”应在1.0到2.0之间", "“0.95”"}},
        RangeCase{"LoadFactorAboveTwo",
                  [](FormTexts& f) {
                      f.CodeBox = CodeEdition::Gb50007_2011;
                      f.LoadFactorEdit = "2.05";
                  },
                  {"“荷载分项系数”应在1.0到2.0之间", "“2.05”"}},
        // The blinding in whole millimetres, in every edition.
        RangeCase{"BlindingOfNoThickness",
                  [](FormTexts& f) { f.BlindingThickEdit = "0"; },
                  {"“垫层厚度”应在1到500之间", "“0”"}},
        RangeCase{"BlindingOverhangAboveAMetre",
                  [](FormTexts& f) {
                      f.CodeBox = CodeEdition::Gb50007_2011;
                      f.CStr = 0;
                      f.BlindingOverhangEdit = "1001";
                  },
                  {"“垫层外伸宽度”应在0到1000之间", "“1001”"}},
        RangeCase{"BlindingThicknessNotWhole",
                  [](FormTexts& f) { f.BlindingThickEdit = "100.5"; },
                  {"“垫层厚度”中的“100.5”不是整数"}},
        RangeCase{"LoadFactorNotANumber",
                  [](FormTexts& f) {
                      f.CodeBox = CodeEdition::Gb50007_2011;
                      f.LoadFactorEdit = "1,35";
                  },
                  {"“荷载分项系数”中的“1,35”不是数字"}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(Capture, ValuesAtTheirLimitsAndLoadsOfAnySign) {
    FormTexts form;
    form.dEdit = "0";
    form.HtEdit = "0";
    form.alfabEdit = "1";
    form.alfahEdit = "1";
    form.BxdivByEdit = "0.2";
    form.sminBox = "250"; // equal to smax
    form.smaxBox = "250";
    form.sPrecisionBox = "250"; // equal to smax
    form.aasstr = "299";        // below the minimum height of 300
    form.LoadGrid[0] = {"-2000", "-100", "-100", "-22", "34"};
    form.netabEdit = "0";
    form.BlindingThickEdit = "500";
    form.BlindingOverhangEdit = "0";
    TBaseRec rec;
    CaptureForm(form, rec);
    EXPECT_EQ(rec.d, 0);
    EXPECT_EQ(rec.BlindingThickness, 500);
    EXPECT_EQ(rec.BlindingOverhang, 0);
    EXPECT_EQ(rec.BxdivBy, 0.2);
    EXPECT_DOUBLE_EQ(rec.Loads[0].F, 2000);
    EXPECT_DOUBLE_EQ(rec.Loads[0].Mx, -100);
    form.BxdivByEdit = "5";
    CaptureForm(form, rec);
    EXPECT_EQ(rec.BxdivBy, 5);
    // The free-entry boxes are read only for the free-entry grade and type.
    form.ftstr = "0";
    form.fystr = "";
    rec.ft = 7;
    EXPECT_NO_THROW(CaptureForm(form, rec));
    EXPECT_EQ(rec.ft, 7);
}

// The free-entry strengths are numbers in the record after the capture, in both
// editions: nothing later reads the boxes' texts.
TEST(Capture, FreeEntryStrengthsBecomeNumbers) {
    for (const CodeEdition edition : {CodeEdition::Gbj7_89, CodeEdition::Gb50007_2011}) {
        const MaterialTables& tables = MaterialTablesOf(edition);
        FormTexts form;
        form.CodeBox = edition;
        form.CStr = tables.freeConcretePosition();
        form.SteelStr = tables.freeSteelPosition();
        form.fcstr = " 20.5";
        form.ftstr = "1.75";
        form.fystr = "3e2";
        TBaseRec rec;
        CaptureForm(form, rec);
        EXPECT_EQ(std::make_tuple(rec.fc, rec.ft, rec.fy), std::make_tuple(20.5, 1.75, 300.0));
        EXPECT_EQ(std::make_tuple(GetFc(rec), GetFt(rec), GetFy(rec)),
                  std::make_tuple(20.5, 1.75, 300.0));
    }
}

} // namespace

namespace {

std::vector<double> values(const LoadSet& s) {
    return {s.F, s.Mx, s.My, s.Qx, s.Qy};
}

// A GB 55003-2021 form: C30, HRB400, dead and live load, and a load grid the
// capture must not read.
FormTexts caseForm() {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb55003_2021;
    form.CStr = 1;
    form.SteelStr = 1;
    form.CaseGrid[0] = {"1200", "60", "-90", "15", "9"};
    form.CaseGrid[1] = {"400", "", "30", " ", ""};
    form.LoadNumEdit = "x";
    form.LoadGrid[0] = {"not", "read", "", "", ""};
    return form;
}

} // namespace

TEST(CaptureCases, CasesAndFactorsInsteadOfLoadSets) {
    FormTexts form = caseForm();
    form.CaseGrid[2] = {"-35", "150", "", "25", ""}; // wind may lift
    form.CaseGrid[3] = {" ", "", "  ", "", ""};      // blank: no Wy
    form.ZetaAEdit = "1.3";
    form.CaseGammaLEdit = "1.1";
    TBaseRec rec;
    rec.Loads.assign(2, LoadSet{77});
    rec.Cases.cases[5] = LoadSet{5}; // an Ey of an earlier capture, cleared now
    CaptureForm(form, rec);
    EXPECT_EQ(rec.ConcreteGrade, 30);
    ASSERT_TRUE(rec.Cases[LoadCaseId::D] && rec.Cases[LoadCaseId::L] && rec.Cases[LoadCaseId::Wx]);
    EXPECT_EQ(values(*rec.Cases[LoadCaseId::D]), (std::vector<double>{1200, 60, -90, 15, 9}));
    EXPECT_EQ(values(*rec.Cases[LoadCaseId::L]), (std::vector<double>{400, 0, 30, 0, 0}));
    EXPECT_EQ(values(*rec.Cases[LoadCaseId::Wx]), (std::vector<double>{-35, 150, 0, 25, 0}));
    for (LoadCaseId absent : {LoadCaseId::Wy, LoadCaseId::Ex, LoadCaseId::Ey})
        EXPECT_FALSE(rec.Cases[absent]);
    EXPECT_DOUBLE_EQ(rec.Cases.factors.zetaA, 1.3);
    EXPECT_DOUBLE_EQ(rec.Cases.factors.gammaL, 1.1);
    EXPECT_DOUBLE_EQ(rec.Cases.factors.gammaG, 1.3); // the boxes' defaults
    EXPECT_DOUBLE_EQ(rec.Cases.factors.gammaEh, 1.4);
    // The load sets are neither read nor changed.
    ASSERT_EQ(rec.Loads.size(), 2u);
    EXPECT_EQ(values(rec.Loads[1]), values(LoadSet{77}));
}

TEST(CaptureCases, OtherEditionsReadNeitherCasesNorFactors) {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 0;
    form.CaseGrid[0] = {"x", "", "", "", ""};
    form.ZetaAEdit = "9";
    TBaseRec rec;
    CaptureForm(form, rec);
    EXPECT_FALSE(rec.Cases[LoadCaseId::D]);
    EXPECT_DOUBLE_EQ(rec.Cases.factors.zetaA, 1.0);
}

TEST(CaptureCases, RefusedWithTheCaseAndTheQuantity) {
    const struct {
        void (*spoil)(FormTexts&);
        std::vector<std::string> inMessage;
    } cases[] = {
        {[](FormTexts& f) {
             f.CaseGrid[2] = {"0", "1O0", "", "", ""};
         },
         {"荷载工况表“风载 Wx”的Mx(kN.m)", "“1O0”", "不是数字"}},
        {[](FormTexts& f) {
             f.CaseGrid[0] = {"", "", "", "", ""};
         },
         {"没有恒载D"}},
        {[](FormTexts& f) { f.CaseGrid[0][0] = "-1200"; }, {"“恒载 D”的F(kN)应大于0", "“-1200”"}},
        {[](FormTexts& f) { f.ZetaAEdit = "1.6"; },
         {"“地基抗震承载力调整系数ζa”应在1.0到1.5之间", "“1.6”"}},
        {[](FormTexts& f) { f.CaseGammaGFavourableEdit = "1.2"; },
         {"“恒载有利时分项系数γG”应在0到1.0之间"}},
        {[](FormTexts& f) { f.LivePsiQEdit = "a"; }, {"活载准永久值系数ψq", "“a”"}},
        // GB 55008-2021 2.0.2: C25 with HRB500 is an input error at the form.
        {[](FormTexts& f) {
             f.CStr = 0;
             f.SteelStr = 2;
         },
         {"采用500MPa级钢筋时，混凝土强度等级不应低于C30", "现为C25", "请改正后再计算"}},
        // A free-entry fy of 500 MPa bars counts as well.
        {[](FormTexts& f) {
             f.CStr = 0;
             f.SteelStr = 3;
             f.fystr = "435";
         },
         {"不应低于C30"}},
    };
    for (const auto& c : cases) {
        FormTexts form = caseForm();
        c.spoil(form);
        TBaseRec rec;
        rec.fk = 123;
        try {
            CaptureForm(form, rec);
            ADD_FAILURE() << "no error for " << c.inMessage.front();
        } catch (const InputError& e) {
            const std::string msg = e.what();
            for (const std::string& part : c.inMessage)
                EXPECT_NE(msg.find(part), std::string::npos) << part << " not in " << msg;
        }
        EXPECT_EQ(rec.fk, 123);
        EXPECT_FALSE(rec.Cases[LoadCaseId::D]);
    }
    // C30 with HRB500, and C25 with HRB400, are accepted.
    for (const auto& [concrete, steel] : {std::pair{1, 2}, std::pair{0, 1}}) {
        FormTexts form = caseForm();
        form.CStr = concrete;
        form.SteelStr = steel;
        TBaseRec rec;
        EXPECT_NO_THROW(CaptureForm(form, rec)) << concrete << " " << steel;
    }
}
