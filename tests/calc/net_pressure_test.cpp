// Net pressure rule: the kern formulas and, outside the kern, the edge pressure
// under the gross load less the uniform weight.
#include "calc/net_pressure.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NetCase {
    const char* name;
    double F, G, A, B, L, e, c;
    bool inKern;
    double pjmax, pjmin, pjI;
};

void PrintTo(const NetCase& c, std::ostream* os) {
    *os << c.name;
}

class NetRule : public testing::TestWithParam<NetCase> {};

TEST_P(NetRule, EdgeAndSectionPressures) {
    const NetCase& c = GetParam();
    const NetPressures n = NetPressureRule(c.F, c.G, c.A, c.B, c.L, c.e, c.c, 1);
    EXPECT_EQ(n.inKern, c.inKern) << c.name;
    EXPECT_NEAR(n.pjmax, c.pjmax, 1e-3) << c.name;
    if (c.inKern) {
        EXPECT_NEAR(n.pjmin, c.pjmin, 1e-3) << c.name;
    }
    EXPECT_NEAR(n.pjI, c.pjI, 1e-3) << c.name;
}

// A 3.0 m square base, A = 9 m², column 0.4 m.
INSTANTIATE_TEST_SUITE_P(
    Table, NetRule,
    testing::Values(NetCase{"centric", 900, 180, 9, 3, 3, 0, 0.4, true, 100, 100, 100},
                    // 6e = B exactly: still the kern formulas, pjmin = 0, pjmax = 2F/A
                    NetCase{"on the kern boundary", 900, 180, 9, 3, 3, 0.5, 0.4, true, 200, 0,
                            200 * (0.5 * 0.4 / 3 + 0.5)},
                    // e' = 0.6·900/1800 = 0.3: full contact under the gross load, kern pjmax
                    // 2.2·100; pjI = (4.5 - 2.4 + 0.2)·220/(6 - 2.4)
                    NetCase{"outside the kern, full contact under F + G", 900, 900, 9, 3, 3, 0.6,
                            0.4, false, 220, 0, 2.3 * 220 / 3.6},
                    // e' = 900/1080: triangle 2·1080/(9·(1.5 - 0.8333)) - 20 = 340;
                    // pjI = (4.5 - 4 + 0.2)·340/2
                    NetCase{"outside the kern, no-tension triangle", 900, 180, 9, 3, 3, 1.0, 0.4,
                            false, 340, 0, 119},
                    // pjI below zero is taken as zero
                    NetCase{"section beyond the line's zero", 900, 9000, 9, 3, 3, 1.4, 0.4, false,
                            380, 0, 0}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(NetRule, KernFormulasAloneForTheStepTable) {
    // The kern formulas hold even where 6e > B when asked for directly.
    const NetPressures n = KernNetPressures(900, 9, 3, 1.0, 0.4, 1);
    EXPECT_TRUE(n.inKern);
    EXPECT_DOUBLE_EQ(n.pjmax, 300);
    EXPECT_DOUBLE_EQ(n.pjmin, -100);
    EXPECT_DOUBLE_EQ(n.pjI, -100 + 400 * (0.5 * 0.4 / 3 + 0.5));
}

TEST(NetRule, MinimumOnlyInsideTheKern) {
    const NetPressures outside = NetPressureRule(900, 180, 9, 3, 3, 1.0, 0.4, 1);
    EXPECT_FALSE(outside.inKern);
    EXPECT_DOUBLE_EQ(outside.pjmax, 340);
    EXPECT_DOUBLE_EQ(outside.pjI, 119);
    const NetPressures inside = NetPressureRule(900, 180, 9, 3, 3, 0, 0.4, 1);
    EXPECT_TRUE(inside.inKern);
    EXPECT_DOUBLE_EQ(inside.pjmin, 100);
}

TEST(NetRule, GrossResultantOnTheEdgeStopsNamingTheLoadSet) {
    try {
        NetPressureRule(900, 0, 9, 3, 3, 1.5, 0.4, 1, 2); // e' = e = B/2
        FAIL();
    } catch (const CalcError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("第3组荷载"), std::string::npos) << m;
        EXPECT_NE(m.find("B/2 − e′ ≤ 0"), std::string::npos) << m;
    }
}

TEST(NetRule, NetResultantAtHalfTheWidthIsADivisionByZero) {
    // e = B/2 under F alone, inside the base under F + G: the line's length 2B - 4e is 0.
    try {
        NetPressureRule(900, 9000, 9, 3, 3, 1.5, 0.4, 1, 0);
        FAIL();
    } catch (const CalcError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("第1组荷载的柱边处基底净反力pjI：除数为零"), std::string::npos) << m;
    }
}

TEST(NetEccentricity, ShearsWithTheFootingHeightAndFAlone) {
    TBaseRec rec;
    rec.H[0] = 0.8;
    rec.Loads.resize(1);
    rec.Loads[0].F = 500;
    rec.Loads[0].Mx = 100;
    rec.Loads[0].Qy = 50; // 100 - 0.8·50 = 60
    rec.Loads[0].My = -100;
    rec.Loads[0].Qx = 50; // |-100 + 40| = 60
    EXPECT_DOUBLE_EQ(NetEccentricityY(rec, rec.Loads[0], 0), 60.0 / 500);
    EXPECT_DOUBLE_EQ(NetEccentricityX(rec, rec.Loads[0], 0), 60.0 / 500);
}

} // namespace
