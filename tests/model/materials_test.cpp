// Strength look-ups: table values, the captured free entry for grades and types
// outside the tables.
#include "model/design_error.h"
#include "model/materials.h"

#include <gtest/gtest.h>

namespace {

// The strengths follow the record's edition: GBJ 10-89 or GB 50010-2010.
TEST(Materials, TableValuesAndFreeEntryOfBothEditions) {
    constexpr CodeEdition gbj = CodeEdition::Gbj7_89;
    constexpr CodeEdition gb = CodeEdition::Gb50007_2011;
    const struct {
        CodeEdition edition;
        int grade;
        int steel;
        double fc, ft, fy;
    } cases[] = {
        {gbj, 10, 1, 5.0, 0.65, 210}, {gbj, 20, 2, 10.0, 1.1, 310},  {gbj, 35, 3, 17.5, 1.65, 360},
        {gbj, 60, 5, 26.5, 2.2, 340}, {gbj, 65, 7, 20.5, 1.75, 300}, // the free-entry entries
        {gbj, 5, 0, 20.5, 1.75, 300},                                // no list position at all
        {gbj, 25, 6, 12.5, 1.3, 360}, {gbj, 30, 8, 15.0, 1.5, 300},  {gb, 20, 1, 9.6, 1.10, 270},
        {gb, 25, 2, 11.9, 1.27, 300}, {gb, 30, 3, 14.3, 1.43, 360},  {gb, 35, 4, 16.7, 1.57, 435},
        {gb, 40, 5, 19.1, 1.71, 300},                               // type 5: "其它"
        {gb, 45, 6, 21.1, 1.80, 300}, {gb, 50, 0, 23.1, 1.89, 300}, // no list position
        {gb, 55, 2, 25.3, 1.96, 300}, {gb, 60, 2, 27.5, 2.04, 300},  {gb, 10, 2, 20.5, 1.75, 300},
        {gb, 15, 2, 20.5, 1.75, 300}, // not in GB 50010
        {gb, 65, 2, 20.5, 1.75, 300},
    };
    for (const auto& c : cases) {
        TBaseRec rec;
        rec.fc = 20.5; // as the capture put the free-entry boxes into the record
        rec.ft = 1.75;
        rec.fy = 300;
        rec.Code = c.edition;
        rec.ConcreteGrade = c.grade;
        rec.SteelType = c.steel;
        const int edition = static_cast<int>(c.edition);
        EXPECT_DOUBLE_EQ(GetFc(rec), c.fc) << edition << " C" << c.grade;
        EXPECT_DOUBLE_EQ(GetFt(rec), c.ft) << edition << " C" << c.grade;
        EXPECT_DOUBLE_EQ(GetFy(rec), c.fy) << edition << " steel " << c.steel;
    }
}

TEST(Materials, ListsOfBothEditions) {
    const MaterialTables& gbj = MaterialTablesOf(CodeEdition::Gbj7_89);
    EXPECT_EQ(gbj.freeConcretePosition(), 11);
    EXPECT_EQ(gbj.freeSteelPosition(), 6);
    EXPECT_EQ(gbj.otherSoilPosition(), 11);

    const MaterialTables& gb = MaterialTablesOf(CodeEdition::Gb50007_2011);
    ASSERT_EQ(gb.concreteList.size(), 10u);
    EXPECT_STREQ(gb.concreteList[0], "C20");
    EXPECT_STREQ(gb.concreteList[8], "C60");
    EXPECT_STREQ(gb.concreteList[9], "其它");
    EXPECT_EQ(gb.freeConcretePosition(), 9);
    const char* steel[] = {"HPB300", "HRB335", "HRB400", "HRB500", "其它"};
    ASSERT_EQ(gb.steel.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_STREQ(gb.steel[i].name, steel[i]);
    EXPECT_EQ(gb.freeSteelPosition(), 4);
    EXPECT_EQ(SteelName(CodeEdition::Gb50007_2011, 3), "HRB400");
    EXPECT_EQ(SteelName(CodeEdition::Gb50007_2011, 5), "其它");
    EXPECT_EQ(SteelName(CodeEdition::Gb50007_2011, 7), "其它");
    EXPECT_THROW(MaterialTablesOf(static_cast<CodeEdition>(99)), DesignError);
}

TEST(Materials, Gb50007SoilTable524) {
    const struct {
        const char* name;
        double netab, netad;
    } rows[] = {
        {"淤泥和淤泥质土", 0, 1.0},
        {"人工填土，e或IL大于等于0.85的黏性土", 0, 1.0},
        {"红黏土 含水比αw>0.8", 0, 1.2},
        {"红黏土 含水比αw≤0.8", 0.15, 1.4},
        {"大面积压实填土 压实系数大于0.95、黏粒含量ρc≥10%的粉土", 0, 1.5},
        {"大面积压实填土 最大干密度大于2100kg/m³的级配砂石", 0, 2.0},
        {"粉土 黏粒含量ρc≥10%", 0.3, 1.5},
        {"粉土 黏粒含量ρc<10%", 0.5, 2.0},
        {"e及IL均小于0.85的黏性土", 0.3, 1.6},
        {"粉砂、细砂（不包括很湿与饱和时的稍密状态）", 2.0, 3.0},
        {"中砂、粗砂、砾砂和碎石土", 3.0, 4.4},
    };
    const MaterialTables& gb = MaterialTablesOf(CodeEdition::Gb50007_2011);
    ASSERT_EQ(gb.soil.size(), 12u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_STREQ(gb.soil[i].name, rows[i].name) << i;
        EXPECT_EQ(gb.soil[i].netab, rows[i].netab) << i;
        EXPECT_EQ(gb.soil[i].netad, rows[i].netad) << i;
        EXPECT_TRUE(gb.soil[i].fromTable) << i;
    }
    EXPECT_STREQ(gb.soil[11].name, "其他");
    EXPECT_FALSE(gb.soil[11].fromTable);
    EXPECT_EQ(gb.otherSoilPosition(), 11);
}

TEST(Materials, SteelNamesAsTheListShowsThem) {
    EXPECT_EQ(SteelName(CodeEdition::Gbj7_89, 5), "LL550级(成盘供应)");
    EXPECT_EQ(SteelName(CodeEdition::Gbj7_89, 7), "其它");
    EXPECT_EQ(SteelName(CodeEdition::Gbj7_89, 0), "其它");
}

} // namespace
