// Hand-entered sizes: invalid entries are refused with the row and column of the
// step table; a valid footing is checked as entered, with the automatic mode's code.
#include "calc/footing_design.h"
#include "calc/hand_sizes.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <string>
#include <tuple>

namespace {

std::string text(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The form of `auto` with the footing an automatic design of it produced entered by hand.
FormTexts enteredFrom(FormTexts form, const TBaseRec& designed) {
    form.AutoSizeChk = false;
    form.BaseStepEdit = std::to_string(designed.BaseStep);
    for (int i = 0; i < designed.BaseStep; ++i)
        form.StringGrid2[static_cast<std::size_t>(i)] = {text(designed.Bx[i]), text(designed.By[i]),
                                                         text(designed.H[i])};
    return form;
}

void expectSameResults(const TBaseRec& a, const TBaseRec& b) {
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.A, b.A);
    EXPECT_EQ(a.G, b.G);
    EXPECT_EQ(a.p, b.p);
    EXPECT_EQ(a.pmax, b.pmax);
    EXPECT_EQ(a.pmin, b.pmin);
    EXPECT_EQ(a.ft, b.ft);
    EXPECT_EQ(a.fy, b.fy);
    EXPECT_EQ(a.Mx, b.Mx);
    EXPECT_EQ(a.My, b.My);
    EXPECT_EQ(a.Asx, b.Asx);
    EXPECT_EQ(a.Asy, b.Asy);
    EXPECT_EQ(a.BarsX, b.BarsX);
    EXPECT_EQ(a.BarsY, b.BarsY);
    EXPECT_EQ(a.BaseStep, b.BaseStep);
    for (int k = 0; k <= a.BaseStep; ++k) {
        EXPECT_EQ(a.Bx[k], b.Bx[k]) << k;
        EXPECT_EQ(a.By[k], b.By[k]) << k;
    }
    for (int k = 0; k < a.BaseStep; ++k)
        EXPECT_EQ(a.H[k], b.H[k]) << k;
}

class HandEqualsAutomatic : public testing::TestWithParam<std::tuple<int, CodeEdition>> {};

// With ηb = 0 the bearing capacity does not depend on which base width enters it.
TEST_P(HandEqualsAutomatic, SameFootingGivesTheSameResults) {
    const auto [whichForm, edition] = GetParam();
    FormTexts form = whichForm == 0 ? FormTexts{} : SixLoadSetForm();
    ASSERT_EQ(form.netabEdit, "0");
    form.CodeBox = edition;
    TBaseRec designed = Captured(form);
    DesignFooting(designed, true);

    const FormTexts entered = enteredFrom(form, designed);
    TBaseRec fresh; // a fresh run: nothing of an earlier calculation in the record
    CaptureForm(entered, fresh);
    const FootingDesign out = DesignFooting(fresh, false);
    EXPECT_EQ(out.passes, 0);
    expectSameResults(fresh, designed);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandEqualsAutomatic,
                         testing::Combine(testing::Values(0, 1),
                                          testing::Values(CodeEdition::Gbj7_89,
                                                          CodeEdition::Gb50007_2011)));

TEST(HandSizes, SmallerBaseShowsThePressureAboveItsLimit) {
    const FormTexts form;
    TBaseRec designed = Captured(form);
    DesignFooting(designed, true);
    designed.Bx[0] = designed.By[0] = 3.2; // from 3.8 m
    const FormTexts entered = enteredFrom(form, designed);
    TBaseRec rec = Captured(entered);
    DesignFooting(rec, false);
    EXPECT_TRUE(rec.p > rec.f || rec.pmax > 1.2 * rec.f) << rec.p << " " << rec.pmax;
    EXPECT_GT(rec.pmax, 1.2 * rec.f);
    EXPECT_EQ(rec.Bx[0], 3.2); // the entered sizes stay as entered
    EXPECT_EQ(rec.Bx[2], 0.4); // column entry
}

struct InvalidCase {
    const char* name;
    std::array<std::array<const char*, 3>, 3> rows; // Bx, By, H of rows 1 to 3
    int steps;
    const char* where; // row and column named in the message
    const char* what;
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << c.name;
}

class InvalidEntries : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidEntries, RefusedNamingRowAndColumn) {
    const InvalidCase& c = GetParam();
    FormTexts form;
    form.AutoSizeChk = false;
    form.BaseStepEdit = std::to_string(c.steps);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            form.StringGrid2[i][j] = c.rows[i][j] != nullptr ? c.rows[i][j] : "";
    TBaseRec rec = Captured(form);
    rec.p = rec.f = -1;
    try {
        DesignFooting(rec, false);
        FAIL() << c.name;
    } catch (const InputError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(std::string("“") + kStepTableTitle + "”" + c.where), std::string::npos)
            << c.name << ": " << m;
        EXPECT_NE(m.find(c.what), std::string::npos) << c.name << ": " << m;
    }
    EXPECT_EQ(rec.f, -1) << "nothing computed";
    EXPECT_EQ(rec.p, -1) << "nothing computed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, InvalidEntries,
    testing::Values(
        InvalidCase{"zero size",
                    {{{"0", "3.0", "0.8"}, {"1.5", "1.5", "0.4"}}},
                    2,
                    "第1行 Bxi(m)",
                    "应大于0，现为0"},
        InvalidCase{"negative height",
                    {{{"3.0", "3.0", "0.8"}, {"1.5", "1.5", "-0.4"}}},
                    2,
                    "第2行 Hi(m)",
                    "应大于0，现为-0.4"},
        InvalidCase{
            "empty cell reads as zero", {{{"3.0", "", "0.8"}}}, 1, "第1行 Byi(m)", "应大于0"},
        InvalidCase{"step wider in x",
                    {{{"3.0", "3.0", "0.8"}, {"1.5", "1.5", "0.5"}, {"1.6", "1.0", "0.3"}}},
                    3,
                    "第3行 Bxi(m)",
                    "1.6大于第2行的1.5"},
        InvalidCase{"step wider in y",
                    {{{"3.0", "3.0", "0.8"}, {"1.5", "3.1", "0.4"}}},
                    2,
                    "第2行 Byi(m)",
                    "上一阶不能比下一阶宽"},
        InvalidCase{"top step narrower than the column in x",
                    {{{"3.0", "3.0", "0.8"}, {"0.3", "1.5", "0.4"}}},
                    2,
                    "第2行 Bxi(m)",
                    "小于柱宽bc 0.4"},
        InvalidCase{"top step narrower than the column in y",
                    {{{"3.0", "0.35", "0.8"}}},
                    1,
                    "第1行 Byi(m)",
                    "小于柱高hc 0.4"},
        InvalidCase{"height above the row before",
                    {{{"3.0", "3.0", "0.8"}, {"1.5", "1.5", "0.9"}}},
                    2,
                    "第2行 Hi(m)",
                    "上一阶的高度不能大于下一阶"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(HandSizes, ResultantOutsideTheEnteredBaseStops) {
    FormTexts form;
    form.AutoSizeChk = false;
    form.StringGrid2[0] = {"1.0", "1.0", "0.5"};
    form.LoadGrid[0] = {"200", "0", "300", "0", "0"}; // ex = 300/220 m on a 1 m base
    TBaseRec rec = Captured(form);
    try {
        DesignFooting(rec, false);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("第1组荷载的最大基底压力pmax：合力作用点位于基础底面"
                                             "边缘或以外"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(rec.BarsX, ""); // stopped before the reinforcement
}

TEST(HandSizes, CoverAsDeepAsTheFootingStops) {
    FormTexts form;
    form.AutoSizeChk = false;
    form.StringGrid2[0] = {"3.8", "3.8", "0.05"};
    TBaseRec rec = Captured(form);
    EXPECT_THROW(DesignFooting(rec, false), CalcError);
    EXPECT_EQ(rec.BarsX, "");
}

} // namespace

// A footing entered by hand that the load set partly lifts shows its exact edge
// pressure: a 2 m square under 1000 kN and My = 700 kN·m, with N = F + G, carries
// the closed form 2N/(3·2·(1 − e)) of a uniaxially loaded rigid base.
TEST(HandSizes, PartlyLiftedBaseShowsItsExactEdgePressure) {
    FormTexts form;
    form.AutoSizeChk = false;
    form.BaseStepEdit = "1";
    form.StringGrid2[0] = {"2.0", "2.0", "0.6"};
    form.LoadGrid[0] = {"1000", "0", "700", "0", "0"};
    TBaseRec rec;
    CaptureForm(form, rec);
    DesignFooting(rec, false);
    const double N = 1000 + rec.gammaG * rec.Ht * 4;
    const double e = 700 / N;
    ASSERT_GT(6 * e, 2.0);
    EXPECT_NEAR(rec.pmax, 2 * N / (3 * 2 * (1 - e)), 1e-9);
    EXPECT_EQ(rec.pmin, 0);
    EXPECT_GT(rec.pmax, 1.2 * rec.f); // the sheet marks it as exceeded
}
