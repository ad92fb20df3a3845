// Inputs the calculation cannot carry through: each stops Calculate where the fault
// arises, with a message naming the quantity and the likely cause, and leaves the
// record as written up to that point.
#include "calc/base_pressure.h"
#include "calc/footing_design.h"
#include "calc/reinforcement.h"
#include "calc/stepped_footing.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// How far the design got before it stopped.
enum class Reached {
    Capacity,  // f written, nothing of the sizing passes
    Pressures, // ft of the first pass written, no reinforcement area
    Areas,     // Asx written, no bars
    Bars,      // bars written, no step sized
};

struct ErrorCase {
    const char* name;
    std::function<void(FormTexts&)> edit;
    const char* message; // a part of the message
    Reached reached;
    // Values the input capture refuses, put in after it, as by a caller that does
    // not go through the capture: the calculation still stops cleanly.
    std::function<void(FormTexts&, TBaseRec&)> uncaptured = {};
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DesignErrors, StopsWithItsMessageWhereTheFaultArises) {
    const ErrorCase& c = GetParam();
    FormTexts form;
    c.edit(form);
    TBaseRec rec = Captured(form);
    rec.f = rec.ft = rec.Asx = -1;
    rec.BarsX = "-";
    for (int k = 1; k < 7; ++k)
        rec.Bx[k] = -1;
    if (c.uncaptured)
        c.uncaptured(form, rec);
    try {
        DesignFooting(rec, true);
        FAIL() << c.name << ": no error";
    } catch (const CalcError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(c.message), std::string::npos) << c.name << ": " << m;
        EXPECT_NE(m.find("可能的原因"), std::string::npos) << m;
    }
    const int reached = static_cast<int>(c.reached);
    EXPECT_NE(rec.f, -1) << c.name;
    EXPECT_EQ(rec.ft != -1, reached >= 1) << c.name;
    EXPECT_EQ(rec.Asx != -1, reached >= 2) << c.name;
    EXPECT_EQ(rec.BarsX != "-", reached >= 3) << c.name;
    for (int k = 1; k < 7; ++k)
        EXPECT_EQ(rec.Bx[k], -1) << c.name << ": no step and no column entry";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesignErrors,
    testing::Values(
        ErrorCase{"f not above the weight of footing and soil",
                  [](FormTexts& f) {
                      f.fkEdit = "10";
                      f.dEdit = "0.5";
                  },
                  "无法计算基础底面积：地基承载力设计值f不大于γG·Ht", Reached::Capacity},
        ErrorCase{"aspect ratio zero", [](FormTexts&) {},
                  "无法计算基础宽度By：除数为零。可能的原因：基础长宽比为零或负数",
                  Reached::Capacity, [](FormTexts&, TBaseRec& r) { r.BxdivBy = 0; }},
        ErrorCase{"aspect ratio negative", [](FormTexts&) {}, "无法计算基础宽度By：对负数开平方",
                  Reached::Capacity, [](FormTexts&, TBaseRec& r) { r.BxdivBy = -1; }},
        ErrorCase{"all axial forces zero", [](FormTexts& f) { f.LoadGrid[0][0] = "0"; },
                  "各组荷载的轴力均为零", Reached::Capacity},
        ErrorCase{"plan modulus zero", [](FormTexts&) {}, "基础长宽模数为零", Reached::Capacity,
                  [](FormTexts&, TBaseRec& r) { r.BaseSizeSnap = 0; }},
        ErrorCase{"plan enlargement zero", [](FormTexts&) {},
                  "除数为零。可能的原因：基础底面尺寸为零（如基础长宽放大系数为0）",
                  Reached::Capacity, [](FormTexts&, TBaseRec& r) { r.alfab = 0; }},
        ErrorCase{"height modulus zero", [](FormTexts&) {}, "基础高度模数为零", Reached::Pressures,
                  [](FormTexts&, TBaseRec& r) { r.BaseHSnap = 0; }},
        ErrorCase{"free-entry ft of zero", [](FormTexts& f) { f.CStr = 11; },
                  "混凝土抗拉强度设计值ft不大于零", Reached::Pressures,
                  [](FormTexts&, TBaseRec& r) { r.ft = 0; }},
        ErrorCase{"a load set with zero axial force",
                  [](FormTexts& f) {
                      f.LoadNumEdit = "2";
                      f.LoadGrid[1] = {"0", "10", "0", "0", "0"};
                  },
                  "无法计算第2组荷载的净偏心距ex：除数为零。可能的原因：该组轴力F为零",
                  Reached::Pressures},
        ErrorCase{"free-entry fy of zero", [](FormTexts& f) { f.SteelStr = 6; },
                  "钢筋强度设计值fy不大于零", Reached::Pressures,
                  [](FormTexts&, TBaseRec& r) { r.fy = 0; }},
        ErrorCase{"spacing modulus zero", [](FormTexts&) {}, "钢筋间距模数不大于零", Reached::Areas,
                  [](FormTexts&, TBaseRec& r) { r.sPrecision = 0; }},
        ErrorCase{"no required area", [](FormTexts&) {}, "所需钢筋面积不大于零", Reached::Areas,
                  [](FormTexts&, TBaseRec& r) {
                      r.rhomin = 0;
                      r.AlfaAs = 0;
                  }},
        ErrorCase{"largest step height zero", [](FormTexts&) {}, "放阶最大高度不大于零",
                  Reached::Bars, [](FormTexts&, TBaseRec& r) { r.HsMax = 0; }},
        ErrorCase{"height enlargement zero", [](FormTexts&) {},
                  "无法计算台阶有效高度：除数为零。可能的原因：基础高度放大系数为零", Reached::Bars,
                  [](FormTexts&, TBaseRec& r) { r.alfah = 0; }},
        ErrorCase{"overflowing load",
                  [](FormTexts& f) {
                      f.LoadGrid[0] = {"1e300", "1e300", "0", "0", "0"};
                  },
                  "数值溢出", Reached::Pressures}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(DesignErrors, LoadCountOutsideTheArrays) {
    TBaseRec rec = Captured(FormTexts{});
    rec.Loads.resize(7);
    EXPECT_THROW(DesignFooting(rec, true), InputError);
    rec.Loads.resize(0);
    EXPECT_THROW(DesignFooting(rec, true), InputError);
    EXPECT_EQ(rec.f, 0); // nothing computed
}

std::string messageOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const CalcError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(StageErrors, BaseNoWiderThanTheColumn) {
    for (const bool alongX : {true, false}) {
        TBaseRec rec = StepExampleRecord();
        (alongX ? rec.Bx[0] : rec.By[0]) = 0.4;
        rec.A = rec.Bx[0] * rec.By[0];
        rec.smin = 50; // 25 mm bars at 123 mm: within the spacing range
        const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
        const std::string m =
            messageOf([&] { SteppedFootingStage(rec, kGbj7_89Code, r.pjc, r.h0); });
        EXPECT_NE(m.find(alongX ? "基础宽度Bx等于柱宽bc" : "基础宽度By等于柱高hc"),
                  std::string::npos)
            << m;
        EXPECT_EQ(rec.Bx[2], 0) << "no step sized";
    }
}

TEST(StageErrors, NoCornerPressure) {
    TBaseRec rec = StepExampleRecord();
    const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
    const std::string m = messageOf([&] { SteppedFootingStage(rec, kGbj7_89Code, 0, r.h0); });
    EXPECT_NE(m.find("无法计算台阶受冲切尺寸：除数为零。可能的原因：基底净反力pjc为零"),
              std::string::npos)
        << m;
}

TEST(StageErrors, NegativeDiscriminantOfThePunchingRoot) {
    EXPECT_EQ(messageOf([] { PunchingRoot(1, 0, 1, 2); }),
              "无法计算第2阶受冲切尺寸：对负数开平方。可能的原因：基底净反力、混凝土强度或基础尺寸"
              "取值异常。计算已中止。");
}

TEST(StageErrors, ResultantOnTheEdgeWithoutWidening) {
    TBaseRec rec;
    rec.Bx[0] = rec.By[0] = 2.0;
    rec.A = 4;
    rec.Loads.resize(2);
    rec.Loads[1].F = 100;
    rec.Loads[1].My = 100; // ex = 1.0 m = Bx/2
    const LoadSetEccentricity e = LoadEccentricity(rec, rec.Loads[1], 1, 0);
    const std::string m = messageOf([&] { EdgePressure(rec, rec.Loads[1], e, 1); });
    EXPECT_NE(m.find("第2组荷载的最大基底压力pmax：合力作用点位于基础底面边缘或以外"),
              std::string::npos)
        << m;
}

} // namespace
