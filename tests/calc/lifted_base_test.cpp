// Exact pressure under a partly lifted rigid base: closed forms, equilibrium checked by
// an independent quadrature, continuity at the kern, symmetry, and errors.
#include "calc/lifted_base.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct LiftedCase {
    const char* name;
    double N, ex, ey, Bx, By;
    double pmax;      // exact, kPa
    double tolerance; // relative: 1e-12 for closed forms, else the digits given
};

// Closed forms: uniaxial 2N/(3·L·(B/2 − e)); corner triangle 6N/(4(Bx/2 − ex)·4(By/2 − ey)).
const LiftedCase kCases[] = {
    {"uniaxial, 2 m square", 1000, 0.7, 0, 2.0, 2.0, 2000.0 / (3 * 2 * 0.3), 1e-12},
    {"uniaxial, 3 x 2.5", 1000, 0.9, 0, 3.0, 2.5, 2000.0 / (3 * 2.5 * 0.6), 1e-12},
    {"four corners in contact", 480, 0.625, 400.0 / 480, 3.0, 3.0, 307.8222936, 2e-9},
    {"pentagon", 1500, 0.7, 0.5, 3.0, 2.4, 1001.841919, 2e-9},
    {"quadrilateral, nearly uniaxial", 1000, 1.2, 0.05, 3.0, 2.0, 1196.836945, 2e-9},
    {"corner triangle", 1000, 0.9, 0.8, 2.4, 2.0, 6000.0 / (4 * 0.3 * 4 * 0.2), 1e-12},
};

// ∫p·{1, x, y} by the midpoint rule on a fine grid, independent of the solver.
std::array<double, 3> Quadrature(const LiftedPressure& p, double Bx, double By) {
    constexpr int n = 1200;
    const double hx = Bx / n, hy = By / n;
    std::array<double, 3> r{};
    for (int i = 0; i < n; ++i) {
        const double x = -Bx / 2 + (i + 0.5) * hx;
        for (int j = 0; j < n; ++j) {
            const double y = -By / 2 + (j + 0.5) * hy;
            const double q =
                std::max(0.0, p.pmax + p.bx * (x - Bx / 2) + p.by * (y - By / 2)) * hx * hy;
            r[0] += q;
            r[1] += q * x;
            r[2] += q * y;
        }
    }
    return r;
}

TEST(ExactLiftedPressure, MatchesClosedFormsAndReferenceValues) {
    for (const LiftedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const LiftedPressure p = ExactLiftedPressure(c.N, c.ex, c.ey, c.Bx, c.By, 0);
        EXPECT_NEAR(p.pmax, c.pmax, c.tolerance * c.pmax);
    }
}

TEST(ExactLiftedPressure, CarriesTheLoadAtItsEccentricity) {
    for (const LiftedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const LiftedPressure p = ExactLiftedPressure(c.N, c.ex, c.ey, c.Bx, c.By, 0);
        const std::array<double, 3> exact = LiftedPressureResultants(p, c.Bx, c.By);
        EXPECT_NEAR(exact[0], c.N, 1e-12 * c.N);
        EXPECT_NEAR(exact[1], c.N * c.ex, 1e-12 * c.N * c.Bx);
        EXPECT_NEAR(exact[2], c.N * c.ey, 1e-12 * c.N * c.By);
        const std::array<double, 3> grid = Quadrature(p, c.Bx, c.By);
        EXPECT_NEAR(grid[0], c.N, 2e-5 * c.N);
        EXPECT_NEAR(grid[1], c.N * c.ex, 2e-5 * c.N * c.Bx);
        EXPECT_NEAR(grid[2], c.N * c.ey, 2e-5 * c.N * c.By);
    }
}

TEST(ExactLiftedPressure, UniaxialFormulaFromTheKernToNearTheEdge) {
    const double N = 850, B = 2.6, L = 1.9;
    for (double r = 1.0 / 6 + 1e-9; r <= 0.49; r += 0.0037) {
        const double e = r * B;
        const double expected = 2 * N / (3 * L * (B / 2 - e));
        EXPECT_NEAR(ExactLiftedPressure(N, e, 0, B, L, 0).pmax, expected, 1e-12 * expected)
            << "e/B = " << r;
        EXPECT_NEAR(ExactLiftedPressure(N, 0, e, L, B, 0).pmax, expected, 1e-12 * expected)
            << "e/B = " << r << " in y";
    }
}

// The load and moments of a given plane over every shape of contact it can cut from
// the base (the iterations pass through planes of any slope), against the grid.
TEST(LiftedPressureResultants, MatchesTheGridForEveryShapeOfContact) {
    struct PlaneCase {
        const char* name;
        LiftedPressure p;
    };
    const double Bx = 3.0, By = 2.0;
    const PlaneCase planes[] = {
        {"full contact", {100, 10, 10}},
        {"far corner lifted", {100, 20, 25}},
        {"lifted along an x side, line falling to +x", {100, 5, 60}},
        {"lifted along an x side, line rising to +x", {100, -5, 60}},
        {"lifted along a y side, line falling to +y", {100, 50, 5}},
        {"lifted along a y side, line rising to +y", {100, 50, -5}},
        {"lifted parallel to x", {100, 0, 80}},
        {"corner triangle in contact", {100, 80, 90}},
        {"compressed corner on the other side", {-50, -40, 0}},
        {"no contact", {-10, 1, 1}},
    };
    for (const PlaneCase& c : planes) {
        SCOPED_TRACE(c.name);
        const double peak = std::max({std::fabs(c.p.pmax), std::fabs(c.p.pmax - Bx * c.p.bx),
                                      std::fabs(c.p.pmax - By * c.p.by),
                                      std::fabs(c.p.pmax - Bx * c.p.bx - By * c.p.by)});
        const double load = peak * Bx * By;
        const std::array<double, 3> exact = LiftedPressureResultants(c.p, Bx, By);
        const std::array<double, 3> grid = Quadrature(c.p, Bx, By);
        EXPECT_NEAR(exact[0], grid[0], 2e-5 * load);
        EXPECT_NEAR(exact[1], grid[1], 2e-5 * load * Bx);
        EXPECT_NEAR(exact[2], grid[2], 2e-5 * load * By);
    }
}

TEST(ExactLiftedPressure, JoinsTheLinearFormulaAtTheKernBoundary) {
    const double N = 1200, Bx = 3.2, By = 2.4;
    for (double ey : {0.0, 0.1, 0.25, 0.39}) {
        // 6 ex/Bx + 6 ey/By = 1 + 1e-10: just outside the kern
        const double ex = (1 + 1e-10 - 6 * ey / By) * Bx / 6;
        const double linear = N * (1 + 6 * ex / Bx + 6 * ey / By) / (Bx * By);
        EXPECT_NEAR(ExactLiftedPressure(N, ex, ey, Bx, By, 0).pmax, linear, 1e-8 * linear)
            << "ey = " << ey;
    }
}

TEST(ExactLiftedPressure, SwappingTheAxesGivesTheSamePressure) {
    for (const LiftedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const double a = ExactLiftedPressure(c.N, c.ex, c.ey, c.Bx, c.By, 0).pmax;
        const double b = ExactLiftedPressure(c.N, c.ey, c.ex, c.By, c.Bx, 0).pmax;
        EXPECT_NEAR(a, b, 1e-12 * a);
    }
}

// Every resultant outside the kern and inside the base, up to 0.999 of the way to an
// edge or corner, converges to a pressure in equilibrium.
TEST(ExactLiftedPressure, ConvergesOverTheWholeRangeOfEccentricities) {
    const double N = 1000, Bx = 2.8, By = 2.0;
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 40; ++j) {
            const double ex = 0.4995 * Bx * i / 40;
            const double ey = 0.4995 * By * j / 40;
            if (6 * ex / Bx + 6 * ey / By <= 1)
                continue;
            const LiftedPressure p = ExactLiftedPressure(N, ex, ey, Bx, By, 0);
            const std::array<double, 3> r = LiftedPressureResultants(p, Bx, By);
            ASSERT_NEAR(r[0], N, 1e-10 * N) << ex << ", " << ey;
            ASSERT_NEAR(r[1], N * ex, 1e-10 * N * Bx) << ex << ", " << ey;
            ASSERT_NEAR(r[2], N * ey, 1e-10 * N * By) << ex << ", " << ey;
            ASSERT_GE(p.pmax, N / (Bx * By));
        }
    }
}

TEST(ExactLiftedPressure, RefusesAResultantOnOrBeyondTheEdgeAndNoLoad) {
    struct Bad {
        double N, ex, ey;
        const char* message;
    };
    const Bad bad[] = {
        {1000, 1.0, 0.2, "第3组荷载的最大基底压力pmax：合力作用点位于基础底面边缘或以外"},
        {1000, 0.5, 1.3, "第3组荷载的最大基底压力pmax：合力作用点位于基础底面边缘或以外"},
        {0, 0.5, 0.2, "第3组荷载的最大基底压力pmax：竖向荷载N不大于零"},
    };
    for (const Bad& b : bad) {
        try {
            ExactLiftedPressure(b.N, b.ex, b.ey, 2.0, 2.0, 2);
            ADD_FAILURE() << "no error for " << b.N << ", " << b.ex << ", " << b.ey;
        } catch (const CalcError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
