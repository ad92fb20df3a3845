// Settlement at the base's centre (GB 50007-2011 5.3.5 – 5.3.8): ψs of Table
// 5.3.5, Δz, the depth zn, layers that end early, and cases worked by hand.
#include "calc/corner_stress.h"
#include "calc/settlement.h"
#include "model/design_error.h"
#include "soil_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SettlementFactor, Table535) {
    struct Case {
        double Es, p0, fak, psi;
    };
    constexpr Case kCases[] = {
        {2.5, 100, 100, 1.4},
        {4.0, 200, 100, 1.3},
        {7.0, 75, 100, 0.7},
        {15, 100, 100, 0.4},
        {20, 50, 100, 0.2},
        {1.0, 100, 100, 1.4},   // below 2.5: end value
        {30, 100, 100, 0.2},    // above 20: end value
        {5.5, 100, 100, 1.15},  // 1.3 … 1.0 halfway
        {5.5, 60, 100, 0.85},   // low row 1.0 … 0.7
        {4.0, 87.5, 100, 1.15}, // p0 = 0.875 fak: halfway between 1.0 and 1.3
        // Es 11: high row 1.0 − 4/8·0.6 = 0.7, low row 0.7 − 4/8·0.3 = 0.55; halfway.
        {11, 87.5, 100, 0.625},
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(SettlementFactor(c.Es, c.p0, c.fak), c.psi, 1e-12) << c.Es << " " << c.p0;
    EXPECT_THROW(SettlementFactor(5, 100, 0), CalcError);
}

TEST(SettlementBandDepth, Table537) {
    EXPECT_EQ(SettlementBandDepth(1.5), 0.3);
    EXPECT_EQ(SettlementBandDepth(2.0), 0.3);
    EXPECT_EQ(SettlementBandDepth(2.01), 0.6);
    EXPECT_EQ(SettlementBandDepth(4.0), 0.6);
    EXPECT_EQ(SettlementBandDepth(8.0), 0.8);
    EXPECT_EQ(SettlementBandDepth(8.5), 1.0);
}

// Base 2.0 × 2.0 m at d = 1.0 m, γ0 = 18 (pc = 18), no water. At the centre
// ᾱ = 4·ᾱcorner(1, 1, z), so Table K.0.1-2 (l/b = 1, z/b = z) gives it by hand.
const BaseOnSoil kSquare{2.0, 2.0, 1.0, 18};

TEST(Settlement, LayersEndingAboveZnByHand) {
    // Standard F = 520/0.85 kN, ratio 0.85, G = 20·1.0·4 = 80: pq = (520 + 80)/4 = 150.
    const double pq = QuasiPermanentPressure(520 / 0.85, 80, 4, 0.85);
    EXPECT_NEAR(pq, 150, 1e-9);
    SoilProfile p =
        Profile({Layer("粉质黏土", 1.2, 19, 5, 150, 1.6), Layer("淤泥质土", 1.4, 18, 3, 100, 1.0)});
    // p0 = 150 − 18 = 132. ᾱ(1.2) = 4·0.2149 = 0.8596, ᾱ(2.6) = 4·0.1503 = 0.6012.
    // Δs′1 = 132/5·1.2·0.8596 = 27.232; Δs′2 = 132/3·(2.6·0.6012 − 1.03152) = 23.390;
    // s′ = 50.623. Band 2.3 … 2.6: ᾱ(2.3) = 4·0.1617, 44·(1.56312 − 1.48764) = 3.32
    //   > 0.025·50.6 = 1.27: zn lies below the layers given → computed to 2.6 m, flagged.
    // Ēs = (27.232·5 + 23.390·3)/50.623 = 4.076; p0/fak = 0.88 → weight 0.52 of the upper row:
    //   low 1.0 − 0.076/3·0.3 = 0.99241, high 1.3 − 0.076/3·0.3 = 1.29241, ψs = 1.14841;
    //   s = 1.14841·50.623 = 58.14 mm (the table's four digits: within 0.03 mm).
    p.allowableSettlement = 50;
    const SettlementResult r = SettlementOf(kSquare, p, pq);
    EXPECT_NEAR(r.p0, 132, 1e-9);
    EXPECT_EQ(r.deltaZ, 0.3);
    EXPECT_TRUE(r.layersEndAbove);
    EXPECT_NEAR(r.zn, 2.6, 1e-12);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_NEAR(r.rows[0].sPrime, 27.232, 0.005);
    EXPECT_NEAR(r.rows[1].sPrime, 23.390, 0.03);
    EXPECT_NEAR(r.sPrime, 50.623, 0.03);
    EXPECT_NEAR(r.EsMean, 4.076, 0.001);
    EXPECT_NEAR(r.psiS, 1.1484, 0.0001);
    EXPECT_NEAR(r.s, 58.14, 0.03);
    EXPECT_EQ(r.check.id, "settlement");
    EXPECT_EQ(r.check.unit, "mm");
    EXPECT_TRUE(r.check.applies);
    EXPECT_EQ(r.check.capacity, 50);
    EXPECT_FALSE(r.check.Met()); // 58.1 > 50
}

TEST(Settlement, DepthByTheBandCriterionByHand) {
    // Layers 1: 3 m Es 6 fak 160; 2: 12 m Es 8. p0 = 100 (pq = 118). Δz = 0.3 (b = 2).
    // ᾱ(2.9) = 0.56030, ᾱ(3.0) = 0.54776, ᾱ(3.2) = 0.52411, ᾱ(3.3) = 0.51296.
    // zn = 3.2: s′ = 100/6·3·0.54776 + 100/8·(3.2·0.52411 − 3·0.54776) = 27.388 + 0.423
    //   = 27.812; band 2.9 … 3.2: 0.730 > 0.025·27.812 = 0.695 — not yet.
    // zn = 3.3: s′ = 27.388 + 100/8·(3.3·0.51296 − 1.64329) = 28.007; band 3.0 … 3.3:
    //   0.619 ≤ 0.700 — met. Ēs = (27.388·6 + 0.619·8)/28.007 = 6.044;
    //   p0/fak = 0.625 → low row: ψs = 0.7 + (7 − 6.044)/3·0.3 = 0.7956; s = 22.28 mm.
    SoilProfile p =
        Profile({Layer("黏土", 3, 19, 6, 160, 1.6), Layer("粉土", 12, 19, 8, 170, 1.5)});
    const SettlementResult r = SettlementOf(kSquare, p, 118);
    EXPECT_FALSE(r.layersEndAbove);
    EXPECT_FALSE(r.continuedIntoSofter);
    EXPECT_NEAR(r.zn, 3.3, 1e-12);
    EXPECT_NEAR(r.sPrime, 28.007, 0.001);
    EXPECT_NEAR(r.EsMean, 6.044, 0.001);
    EXPECT_NEAR(r.psiS, 0.7956, 0.0001);
    EXPECT_NEAR(r.s, 22.28, 0.01);
    EXPECT_FALSE(r.check.applies); // no [s]: computed, not checked
    EXPECT_TRUE(r.check.Met());
    EXPECT_EQ(r.check.Ratio(), 0);
}

TEST(Settlement, SofterLayerBelowIsSettledThrough) {
    // As above with the second layer 5 m and a softer third (Es 3) from 8 m: the depth
    // 3.3 m found first lies on the second layer (Es 8), so the search goes on from
    // 8 + Δz = 8.3 m: band 8.0 … 8.3 in the soft layer 100/3·(8.3·0.24291 − 8·0.25096)
    //   = 0.281 ≤ 0.025·32.224 = 0.806 → zn = 8.3; s′ = 27.388 + 4.555 + 0.281 = 32.224.
    SoilProfile p = Profile({Layer("黏土", 3, 19, 6, 160, 1.6), Layer("粉土", 5, 19, 8, 170, 1.5),
                             Layer("淤泥", 4, 17, 3, 70, 1.0)});
    const SettlementResult r = SettlementOf(kSquare, p, 118);
    EXPECT_TRUE(r.continuedIntoSofter);
    EXPECT_NEAR(r.zn, 8.3, 1e-12);
    EXPECT_NEAR(r.sPrime, 32.224, 0.001);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_NEAR(r.rows[2].zBottom, 8.3, 1e-12);
    EXPECT_NEAR(r.rows[2].sPrime, 0.281, 0.001);

    // A soft last layer thinner than Δz: settled through to the bottom of the table.
    p.layers[2].thickness = 0.2;
    const SettlementResult thin = SettlementOf(kSquare, p, 118);
    EXPECT_TRUE(thin.continuedIntoSofter);
    EXPECT_NEAR(thin.zn, 8.2, 1e-12);
}

TEST(Settlement, LayersThinnerThanTheBand) {
    // 0.2 m of soil, Δz = 0.3: the criterion cannot be formed; computed to 0.2 m, flagged.
    const SettlementResult r = SettlementOf(kSquare, Profile({Layer("", 0.2, 19, 6, 160, 1)}), 118);
    EXPECT_TRUE(r.layersEndAbove);
    EXPECT_NEAR(r.zn, 0.2, 1e-12);
    EXPECT_NEAR(r.sPrime, 100.0 / 6 * 0.2 * MeanCentreCoefficient(2, 2, 0.2), 1e-9);
}

TEST(Settlement, NoAdditionalPressureNoSettlement) {
    const SettlementResult r =
        SettlementOf(kSquare, Profile({Layer("", 5, 19, 6, 160, 1)}), 15); // pq < pc = 18
    EXPECT_TRUE(r.noAdditionalPressure);
    EXPECT_EQ(r.s, 0);
    EXPECT_TRUE(r.check.Met());
}

TEST(Settlement, WideBaseOnDeepLayersEndsFinite) {
    // 30 m base, ten layers of 100 m: the longest search the input allows.
    std::vector<SoilLayer> layers(10, Layer("", 100, 19, 5, 160, 1));
    const SettlementResult r = SettlementOf({30, 30, 2, 18}, Profile(layers), 300);
    EXPECT_EQ(r.deltaZ, 1.0);
    EXPECT_FALSE(r.layersEndAbove);
    EXPECT_GT(r.zn, 10);
    EXPECT_TRUE(std::isfinite(r.s));
}

TEST(Settlement, StopsOnWhatCannotBeComputed) {
    EXPECT_THROW(SettlementOf(kSquare, Profile({}), 150), CalcError);
    EXPECT_THROW(SettlementOf({0, 2, 1, 18}, Profile({Layer("", 2, 19, 6, 160, 1)}), 150),
                 CalcError);
    try {
        SettlementOf(kSquare,
                     Profile({Layer("", 2, 19, 6, 160, 1), Layer("粉砂", 2, 19, 0, 160, 1)}), 150);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("第2层土（粉砂）的压缩模量Es为零"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(QuasiPermanentPressure(500, 80, 0, 0.85), CalcError);
}

} // namespace
