// Design moments at the column faces, reinforcement areas and the corner pressure.
#include "calc/reinforcement.h"
#include "calc_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(Reinforcement, CentricLoadOfTheStepExample) {
    TBaseRec rec = StepExampleRecord();
    const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
    // (3.0 - 0.4)²·(2·3.0 + 0.4)·2·(1500/9)/48
    EXPECT_NEAR(rec.My, 300.4, 0.05);
    EXPECT_DOUBLE_EQ(rec.My, 2.6 * 2.6 * 6.4 * (2 * 1500 / 9.0) / 48);
    EXPECT_EQ(rec.Mx, rec.My);
    EXPECT_NEAR(r.pjc, 166.67, 5e-3);
    EXPECT_DOUBLE_EQ(r.h0, 0.95);
    EXPECT_DOUBLE_EQ(rec.fy, 310);
    EXPECT_NEAR(rec.Asx, 377.8, 0.05);
    EXPECT_EQ(rec.Asx, rec.Asy); // square base, square column, centric load
    EXPECT_EQ(rec.BarsX, rec.BarsY);
    EXPECT_EQ(rec.BarsX, "18@150"); // the minimum ratio governs: 0.15%·0.95 m, 1425 mm²/m
}

TEST(Reinforcement, MomentsOfEachDirectionMayComeFromDifferentSets) {
    TBaseRec rec = StepExampleRecord();
    rec.Loads.resize(2);
    rec.Loads[0].F = 1500;
    rec.Loads[0].My = 300; // x: ex = 0.2
    rec.Loads[1].F = 1500;
    rec.Loads[1].Mx = 450; // y: ey = 0.3
    const ReinforcementResult r = ReinforcementStage(rec, kGbj7_89Code);
    const double q = 1500 / 9.0;
    EXPECT_DOUBLE_EQ(rec.My, kGbj7_89Code.FaceMoment(3, 0.4, 3, 0.4, (1 + 0.4) * q,
                                                     (1 - 0.4) * q + 0.8 * q * (0.2 / 3 + 0.5)));
    EXPECT_DOUBLE_EQ(rec.Mx, kGbj7_89Code.FaceMoment(3, 0.4, 3, 0.4, (1 + 0.6) * q,
                                                     (1 - 0.6) * q + 1.2 * q * (0.2 / 3 + 0.5)));
    // The corner pressure of one set combines its two eccentricities.
    EXPECT_DOUBLE_EQ(r.pjc, (1 + 0.6) * q);
}

TEST(Reinforcement, ResultantOutsideTheKernUsesTheGrossLoadRule) {
    TBaseRec rec = StepExampleRecord(); // G = 180 kN
    rec.Loads[0].F = 900;
    rec.Loads[0].My = 900; // ex = 1.0 m, e' = 900/1080 m: pjmax 340, pjI 119
    ReinforcementStage(rec, kGbj7_89Code);
    EXPECT_NEAR(rec.My, 2.6 * 2.6 * 6.4 * (340 + 119) / 48, 1e-9);
}

TEST(Reinforcement, StrengthFollowsTheReinforcementType) {
    TBaseRec rec = StepExampleRecord();
    rec.SteelType = 1;
    ReinforcementStage(rec, kGbj7_89Code);
    EXPECT_DOUBLE_EQ(rec.fy, 210);
    const double as210 = rec.Asx;
    rec.SteelType = 5;
    ReinforcementStage(rec, kGbj7_89Code);
    EXPECT_DOUBLE_EQ(rec.fy, 340);
    EXPECT_NEAR(rec.Asx * 340, as210 * 210, 1e-9);
    EXPECT_DOUBLE_EQ(rec.Asx, AreaPerMetre(rec.Mx, 340, 0.95, 3.0));
}

} // namespace
