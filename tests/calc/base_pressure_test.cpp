// Eccentricities, edge pressures with full and partial contact, and the two sweeps.
#include "calc/base_pressure.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// A 3.0 m square base with G = 180 kN (20 kN/m³ over 1.0 m), f = 165 kPa.
TBaseRec squareBase() {
    TBaseRec rec;
    rec.Bx[0] = rec.By[0] = 3.0;
    rec.A = 9.0;
    rec.gammaG = 20;
    rec.Ht = 1.0;
    rec.G = 180;
    rec.f = 165;
    rec.BxdivBy = 1.0;
    rec.Loads.resize(1);
    return rec;
}

void setLoad(TBaseRec& rec, int k, double F, double Mx, double My, double Qx = 0, double Qy = 0) {
    rec.Loads[static_cast<std::size_t>(k)] = {F, Mx, My, Qx, Qy};
}

TEST(Eccentricity, ShearsActAtTheTopOfTheFooting) {
    TBaseRec rec = squareBase();
    setLoad(rec, 0, 300, 100, 50, 20, 30);
    LoadSetEccentricity e = LoadEccentricity(rec, rec.Loads[0], 0, 0.6);
    const double N = e.N;
    EXPECT_DOUBLE_EQ(N, 480);
    EXPECT_DOUBLE_EQ(e.ey * N, 82);            // |100 - 0.6·30|
    EXPECT_DOUBLE_EQ(e.ex * N, 62);            // |50 + 0.6·20|
    setLoad(rec, 0, 300, -100, -50, -20, -30); // signs reversed: same magnitudes
    e = LoadEccentricity(rec, rec.Loads[0], 0, 0.6);
    EXPECT_DOUBLE_EQ(e.ey * N, 82);
    EXPECT_DOUBLE_EQ(e.ex * N, 62);
}

TEST(EdgePressure, PureAxialLoadIsUniform) {
    TBaseRec rec = squareBase();
    setLoad(rec, 0, 720, 0, 0);
    const EdgePressureResult r =
        EdgePressure(rec, rec.Loads[0], LoadEccentricity(rec, rec.Loads[0], 0, 0.5), 0);
    EXPECT_TRUE(r.inKern);
    EXPECT_DOUBLE_EQ(r.pmax, 100);
    EXPECT_DOUBLE_EQ(r.pmin, 100);
}

TEST(EdgePressure, KernBoundaryTakesTheFullContactFormulas) {
    TBaseRec rec = squareBase();
    rec.G = 0;
    setLoad(rec, 0, 900, 0, 450); // ex = 0.5 m: 6 ex = Bx
    const EdgePressureResult r =
        EdgePressure(rec, rec.Loads[0], LoadEccentricity(rec, rec.Loads[0], 0, 0), 0);
    EXPECT_EQ(r.kern, 0);
    EXPECT_TRUE(r.inKern);
    EXPECT_DOUBLE_EQ(r.pmax, 200);
    EXPECT_EQ(r.pmin, 0);
}

TEST(EdgePressure, PartlyLiftedBaseTakesTheExactNoTensionPressure) {
    TBaseRec rec = squareBase();
    setLoad(rec, 0, 300, 400, 300);
    const LoadSetEccentricity e = LoadEccentricity(rec, rec.Loads[0], 0, 0);
    EXPECT_DOUBLE_EQ(e.N, 480);
    EXPECT_DOUBLE_EQ(e.ex, 0.625);
    EXPECT_NEAR(e.ey, 0.8333, 5e-5);
    const EdgePressureResult r = EdgePressure(rec, rec.Loads[0], e, 0);
    EXPECT_FALSE(r.inKern);
    EXPECT_NEAR(r.kern, -1.917, 5e-4);
    // A rigid base without tension under this set has 307.82 kPa at its corner; the
    // wedge approximation once used here gave 308.73.
    EXPECT_NEAR(r.pmax, 307.8222936, 5e-7);
    EXPECT_EQ(r.pmin, 0);
    // Nothing of the plan changes outside the plan sweep.
    EXPECT_EQ(rec.Bx[0], 3.0);
    EXPECT_EQ(rec.A, 9.0);
    EXPECT_EQ(rec.G, 180);
}

TEST(PlanSweep, WidensABaseTheResultantFallsOutsideOf) {
    TBaseRec rec = squareBase();
    rec.Bx[0] = rec.By[0] = 1.5;
    rec.A = 2.25;
    rec.f = 1e6; // no enlargement: only the widening acts
    rec.BxdivBy = 1.25;
    setLoad(rec, 0, 100, 0, 300);
    PlanSweep(rec, 0);
    const double ex = 300 / (100 + 20 * 2.25); // ≈ 2.07 m, beyond the 1.5 m base
    EXPECT_DOUBLE_EQ(rec.Bx[0], 2.1 * ex);
    EXPECT_DOUBLE_EQ(rec.By[0], 2.1 * ex / 1.25);
    EXPECT_DOUBLE_EQ(rec.A, rec.Bx[0] * rec.By[0]);
    EXPECT_DOUBLE_EQ(rec.G, 20 * rec.A);
    // The pressure is that of the widened base with N = F + G of the widened base,
    // at the eccentricity found before the widening.
    EXPECT_EQ(rec.pmax, EdgePressure(rec, rec.Loads[0], {0, ex, 0}, 0).pmax);
}

// A resultant exactly on the edge of the base (2e = B), in either direction, is
// widened as one beyond it is, not refused.
TEST(PlanSweep, WidensABaseTheResultantFallsOnTheEdgeOf) {
    for (const bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "x" : "y");
        TBaseRec rec = squareBase();
        rec.Bx[0] = rec.By[0] = 2.0;
        rec.A = 4.0;
        rec.gammaG = 0; // N = F, so e = M / F = 1.0 m exactly
        rec.f = 1e6;
        rec.BxdivBy = 1;
        if (alongX)
            setLoad(rec, 0, 100, 0, 100);
        else
            setLoad(rec, 0, 100, 100, 0);
        ASSERT_NO_THROW(PlanSweep(rec, 0));
        EXPECT_DOUBLE_EQ(rec.Bx[0], 2.1);
        EXPECT_DOUBLE_EQ(rec.By[0], 2.1);
        EXPECT_DOUBLE_EQ(
            rec.pmax,
            EdgePressure(rec, rec.Loads[0], LoadEccentricity(rec, rec.Loads[0], 0, 0), 0).pmax);
    }
}

// Centric load with no weight: pmax = F/A exactly.
TBaseRec centric(double F, double Bx, double By) {
    TBaseRec rec = squareBase();
    rec.gammaG = 0;
    rec.Bx[0] = Bx;
    rec.By[0] = By;
    rec.A = Bx * By;
    setLoad(rec, 0, F, 0, 0);
    return rec;
}

TEST(PlanSweep, PressureOfExactlyOnePointTwoFIsEnlargedByOneAndAccepted) {
    const double limit = 1.2 * 165;
    TBaseRec rec = centric(4 * limit, 2.5, 1.6); // A = 4 m², pmax = 1.2 f exactly
    PlanSweep(rec, 0.3, 0);                      // no re-examination allowed
    EXPECT_EQ(rec.pmax, limit);
    EXPECT_EQ(rec.A, 4.0);
    EXPECT_EQ(rec.Bx[0], 2.0); // back to the aspect ratio
    EXPECT_EQ(rec.By[0], 2.0);
}

TEST(PlanSweep, OneEnlargementGrowsTheAreaByAtMostOnePointOne) {
    const double limit = 1.2 * 165;
    TBaseRec rec = centric(1.5 * limit * 4, 2.0, 2.0); // √1.5 ≈ 1.225, capped
    try {
        PlanSweep(rec, 0.3, 1); // two examinations, then the bound
        FAIL() << "the bound of re-examinations was not applied";
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("超过1次"), std::string::npos) << e.what();
    }
    EXPECT_DOUBLE_EQ(rec.A, 4.0 * 1.1 * 1.1);
}

TEST(PlanSweep, RepeatsALoadSetUntilWithinOnePointTwoZeroZeroOneF) {
    const double limit = 1.2 * 165;
    TBaseRec rec = centric(1.5 * limit * 4, 2.0, 2.0);
    PlanSweep(rec, 0.3);
    EXPECT_LE(rec.pmax, 1.2001 * 165);
    EXPECT_GT(rec.A, 4.0 * 1.1 * 1.1 * 1.1);
    EXPECT_DOUBLE_EQ(rec.Bx[0] * rec.By[0], rec.A);
}

TEST(PressureSweep, OrderOfLoadSetsChangesOnlyTheEccentricities) {
    const std::array<std::array<double, 5>, 3> sets = {
        {{300, 400, 300, 0, 0}, {720, 0, 0, 0, 0}, {600, -150, 100, 20, 10}}};
    std::array<int, 3> order = {0, 1, 2};
    bool first = true;
    double p = 0, pmax = 0, pmin = 0, pjmax = 0;
    do {
        TBaseRec rec = squareBase();
        rec.Loads.resize(3);
        for (int i = 0; i < 3; ++i) {
            const auto& s = sets[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            setLoad(rec, i, s[0], s[1], s[2], s[3], s[4]);
        }
        const double pj = PressureSweep(rec, kGbj7_89Code, 0.5);
        // One set lies outside the kern: pmin is 0 whatever the order.
        EXPECT_EQ(rec.pmin, 0);
        if (first) {
            p = rec.p;
            pmax = rec.pmax;
            pmin = rec.pmin;
            pjmax = pj;
            first = false;
        } else {
            EXPECT_EQ(rec.p, p);
            EXPECT_EQ(rec.pmax, pmax);
            EXPECT_EQ(rec.pmin, pmin);
            EXPECT_EQ(pj, pjmax);
        }
        EXPECT_DOUBLE_EQ(pj, rec.pmax - rec.G / rec.A);
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_NEAR(pmax, 307.8222936, 5e-7);
    EXPECT_DOUBLE_EQ(p, (720 + 180) / 9.0);
}

TEST(PressureSweep, SmallestEdgePressureOfTheSetsInsideTheKern) {
    TBaseRec rec = squareBase();
    rec.Loads.resize(2);
    setLoad(rec, 0, 720, 0, 0);   // 100 kPa everywhere
    setLoad(rec, 1, 720, 0, 150); // ex = 150/900: pmin = 100·(1 - 1/3)
    PressureSweep(rec, kGbj7_89Code, 0);
    EXPECT_DOUBLE_EQ(rec.pmin, 100 * (1 - 6 * (150.0 / 900) / 3));
    EXPECT_DOUBLE_EQ(rec.pmax, 100 * (1 + 6 * (150.0 / 900) / 3));
}

} // namespace
