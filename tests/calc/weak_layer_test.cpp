// Weak underlying layer (GB 50007-2011 5.2.7): θ of Table 5.2.7, self-weight
// pressure with a water table, and a layered case worked by hand.
#include "calc/soil_pressure.h"
#include "calc/weak_layer.h"
#include "model/design_error.h"
#include "soil_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AngleCase {
    double ratio, zb, theta;
    bool clamped;
};

TEST(SpreadAngle, Table527) {
    constexpr AngleCase kCases[] = {
        {5, 0.2, 0, false},  // z/b < 0.25: no spread, whatever the ratio
        {20, 0.0, 0, false}, // ratio not used: not clamped
        {3, 0.25, 6, false},     {5, 0.25, 10, false}, {10, 0.25, 20, false},
        {3, 0.5, 23, false},     {10, 3.0, 30, false}, // z/b above 0.50: as at 0.50
        {4, 0.375, 16, false}, // rows 3 and 5 at 0.375: 14.5 and 17.5, halfway
        {7.5, 0.5, 27.5, false}, {2, 0.3, 9.4, true}, // below 3: row 3, 6 + 0.2·17
        {1, 1.0, 23, true},      {12, 1.0, 30, true}, // above 10: row 10
    };
    for (const AngleCase& c : kCases) {
        const SpreadAngle a = SpreadAngleOf(c.ratio, c.zb);
        EXPECT_NEAR(a.theta, c.theta, 1e-12) << c.ratio << " " << c.zb;
        EXPECT_EQ(a.ratioClamped, c.clamped) << c.ratio << " " << c.zb;
    }
    EXPECT_THROW(SpreadAngleOf(INFINITY, 1), CalcError);
    EXPECT_THROW(SpreadAngleOf(3, -0.1), CalcError);
}

// Base 3.0 × 2.0 m at d = 1.5 m, γ0 = 18; water 2.5 m below ground; pk = 200 kPa.
//   1 粉质黏土 2.0 m γ 19   Es 7.5 fak 180 ηd 1.6 (bearing layer)
//   2 淤泥质黏土 3.0 m γ 18 Es 2.5 fak 90  ηd 1.0 (weak)
//   3 粉砂     4.0 m γ 19.5 Es 12  fak 200 ηd 2.0 (stronger: no check)
//   4 黏土     5.0 m γ 19   Es 6   fak 160 ηd 1.6 (weak)
SoilProfile HandProfile() {
    SoilProfile p = Profile(
        {Layer("粉质黏土", 2.0, 19, 7.5, 180, 1.6), Layer("淤泥质黏土", 3.0, 18, 2.5, 90, 1.0),
         Layer("粉砂", 4.0, 19.5, 12, 200, 2.0), Layer("黏土", 5.0, 19, 6, 160, 1.6)});
    p.waterDepth = 2.5;
    return p;
}
const BaseOnSoil kHandBase{3.0, 2.0, 1.5, 18};

TEST(SelfWeightPressure, BuoyantBelowWaterTable) {
    const SoilProfile p = HandProfile();
    // pc = 18·1.5 = 27; top of 2 (3.5 m): 27 + 19·1.0 + 9·1.0 = 55;
    // top of 4 (10.5 m): 55 + 8·3 + 9.5·4 = 117.
    EXPECT_NEAR(SelfWeightPressure(kHandBase, p, 1.5), 27, 1e-9);
    EXPECT_NEAR(SelfWeightPressure(kHandBase, p, 3.5), 55, 1e-9);
    EXPECT_NEAR(SelfWeightPressure(kHandBase, p, 10.5), 117, 1e-9);
    EXPECT_NEAR(MeanUnitWeight(kHandBase, p, 10.5), 117 / 10.5, 1e-9);
    // Below the last layer nothing is known.
    EXPECT_THROW(SelfWeightPressure(kHandBase, p, 15.6), CalcError);
}

TEST(WeakLayer, LayeredCaseByHand) {
    // pk − pc = 200 − 27 = 173; b = 2, l = 3.
    // Layer 2: z = 2.0, z/b = 1.0, Es1/Es2 = 7.5/2.5 = 3 → θ = 23°, tan θ = 0.424475;
    //   pz = 3·2·173/((2 + 4·0.424475)(3 + 4·0.424475)) = 1038/(3.697900·4.697900) = 59.750;
    //   pcz = 55; γm = 55/3.5 = 15.714; faz = 90 + 1.0·15.714·(3.5 − 0.5) = 137.143.
    // Layer 4: z = 9.0, z/b = 4.5, Es1 = min(7.5, 12) = 7.5, 7.5/6 = 1.25 < 3 → row 3,
    //   θ = 23° (clamped); pz = 1038/((2 + 18·0.424475)(3 + 18·0.424475)) = 10.119;
    //   pcz = 117; γm = 11.143; faz = 160 + 1.6·11.143·(10.5 − 0.5) = 338.286.
    const auto r = WeakLayerChecks(kHandBase, HandProfile(), 200);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].check.id, "weak-layer-2");
    EXPECT_EQ(r[0].check.clause, "GB 50007-2011 5.2.7");
    EXPECT_EQ(r[0].check.title, "软弱下卧层承载力（第2层土（淤泥质黏土））");
    EXPECT_EQ(r[0].check.unit, "kPa");
    EXPECT_NEAR(r[0].theta, 23, 1e-12);
    EXPECT_FALSE(r[0].ratioClamped);
    EXPECT_NEAR(r[0].pz, 59.750, 5e-4);
    EXPECT_NEAR(r[0].pcz, 55, 1e-9);
    EXPECT_NEAR(r[0].faz, 137.143, 5e-4);
    EXPECT_NEAR(r[0].check.demand, 114.750, 5e-4);
    EXPECT_NEAR(r[0].check.capacity, 137.143, 5e-4);
    EXPECT_TRUE(r[0].check.Met());

    EXPECT_EQ(r[1].check.id, "weak-layer-4");
    EXPECT_NEAR(r[1].z, 9.0, 1e-12);
    EXPECT_NEAR(r[1].Es1, 7.5, 1e-12);
    EXPECT_TRUE(r[1].ratioClamped);
    EXPECT_NEAR(r[1].pz, 10.119, 5e-4);
    EXPECT_NEAR(r[1].pcz, 117, 1e-9);
    EXPECT_NEAR(r[1].faz, 338.286, 5e-4);
    EXPECT_NEAR(r[1].check.Ratio(), 127.119 / 338.286, 1e-5);
}

TEST(WeakLayer, FailsWhenTheSpreadPressureIsTooHigh) {
    // pk = 400: layer 2 pz = 2·3·373/17.372 = 128.83, + 55 > 137.14.
    const auto r = WeakLayerChecks(kHandBase, HandProfile(), 400);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0].pz, 6 * 373 / (3.697900 * 4.697900), 1e-3);
    EXPECT_FALSE(r[0].check.Met());
    EXPECT_GT(r[0].check.Ratio(), 1);
}

TEST(WeakLayer, NoneWithoutAWeakerLayer) {
    EXPECT_TRUE(WeakLayerChecks(kHandBase, Profile({Layer("", 2, 18, 6, 150, 1)}), 200).empty());
    EXPECT_TRUE(WeakLayerChecks(kHandBase, Profile({}), 200).empty());
    // Equal fak is not weaker.
    EXPECT_TRUE(WeakLayerChecks(kHandBase,
                                Profile({Layer("", 2, 18, 6, 150, 1), Layer("", 2, 18, 3, 150, 1)}),
                                200)
                    .empty());
}

TEST(WeakLayer, NoNegativeSpreadPressure) {
    // pk below the self-weight pressure at base level: nothing is spread down.
    const auto r = WeakLayerChecks(kHandBase, HandProfile(), 20);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].pz, 0);
}

TEST(WeakLayer, ZeroModulusStopsWithTheLayerNamed) {
    SoilProfile p = HandProfile();
    p.layers[1].Es = 0; // not validated: the calculation itself must not divide by it
    try {
        WeakLayerChecks(kHandBase, p, 200);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("第2层土（淤泥质黏土）的压缩模量Es为零"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
