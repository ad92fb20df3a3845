// Strength look-ups: table values, free entry for grades and types outside the tables.
#include "model/design_error.h"
#include "model/materials.h"

#include <gtest/gtest.h>

namespace {

TEST(Materials, TableValuesAndFreeEntry) {
    const FreeStrengthTexts free{"20.5", "1.75", "300"};
    const struct {
        int grade;
        int steel;
        double fc, ft, fy;
    } cases[] = {
        {10, 1, 5.0, 0.65, 210}, {20, 2, 10.0, 1.1, 310},  {35, 3, 17.5, 1.65, 360},
        {60, 5, 26.5, 2.2, 340}, {65, 7, 20.5, 1.75, 300}, // the free-entry list entries
        {5, 0, 20.5, 1.75, 300},                           // no list position at all
        {25, 6, 12.5, 1.3, 360}, {30, 8, 15.0, 1.5, 300},
    };
    for (const auto& c : cases) {
        TBaseRec rec;
        rec.ConcreteGrade = c.grade;
        rec.SteelType = c.steel;
        EXPECT_DOUBLE_EQ(GetFc(rec, free), c.fc) << c.grade;
        EXPECT_DOUBLE_EQ(GetFt(rec, free), c.ft) << c.grade;
        EXPECT_DOUBLE_EQ(GetFy(rec, free), c.fy) << c.steel;
    }
}

TEST(Materials, FreeEntryTextMustBeANumberOnlyWhenItIsRead) {
    TBaseRec rec;
    rec.ConcreteGrade = 20;
    rec.SteelType = 2;
    const FreeStrengthTexts bad{"x", "y", "z"};
    EXPECT_DOUBLE_EQ(GetFt(rec, bad), 1.1); // table grade: the box is not read
    rec.ConcreteGrade = 65;
    rec.SteelType = 7;
    EXPECT_THROW(GetFt(rec, bad), InputError);
    EXPECT_THROW(GetFy(rec, bad), InputError);
}

TEST(Materials, SteelNamesAsTheListShowsThem) {
    EXPECT_EQ(SteelName(5), "LL550级(成盘供应)");
    EXPECT_EQ(SteelName(7), "其它");
    EXPECT_EQ(SteelName(0), "其它");
}

} // namespace
