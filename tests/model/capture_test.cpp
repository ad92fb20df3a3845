// The input capture: form texts into the design record.
#include "model/design_error.h"
#include "model/form_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(Capture, FormDefaults) {
    TBaseRec rec;
    CaptureForm(FormTexts{}, rec);
    EXPECT_EQ(rec.BaseName, "XX工程 J-1");
    EXPECT_EQ(rec.ConcreteGrade, 20);
    EXPECT_EQ(rec.SteelType, 2);
    EXPECT_DOUBLE_EQ(rec.aas, 0.05);
    EXPECT_DOUBLE_EQ(rec.fk, 150);
    EXPECT_EQ(rec.LoadNum, 1);
    EXPECT_DOUBLE_EQ(rec.LoadF[0], 2000);
    EXPECT_DOUBLE_EQ(rec.LoadQy[0], -34);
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
    rec.LoadF[2] = 77; // entries beyond LoadNum keep what they held
    CaptureForm(form, rec);
    EXPECT_DOUBLE_EQ(rec.LoadF[0], 1500); // absolute value
    EXPECT_DOUBLE_EQ(rec.LoadMx[0], -20); // sign kept
    EXPECT_DOUBLE_EQ(rec.LoadQx[0], 0);   // empty cell
    EXPECT_DOUBLE_EQ(rec.LoadQy[1], 4);
    EXPECT_DOUBLE_EQ(rec.LoadF[2], 77);
    EXPECT_EQ(rec.BaseStep, 2);
    EXPECT_DOUBLE_EQ(rec.Bx[1], 1.8);
    EXPECT_DOUBLE_EQ(rec.H[0], 0.9);
    EXPECT_DOUBLE_EQ(rec.Bx[2], 0);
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
        EXPECT_EQ(rec.LoadNum, 0) << c.fieldInMessage;
    }
}

} // namespace
