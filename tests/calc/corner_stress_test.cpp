// Mean additional-stress coefficient ᾱ against GB 50007-2011 Table K.0.1-2 and
// at the ends of the depth range.
#include "calc/corner_stress.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TableValue {
    double lb, zb, alpha;
};

// Printed values of Table K.0.1-2 (corner, b the corner rectangle's short side).
constexpr TableValue kTableK012[] = {
    {1.0, 0.2, 0.2496}, {1.0, 0.4, 0.2474}, {1.0, 1.0, 0.2252},   {1.0, 2.0, 0.1746},
    {1.0, 3.0, 0.1369}, {1.0, 5.0, 0.0935}, {1.0, 10.0, 0.0514},  {1.2, 0.6, 0.2437},
    {2.0, 1.0, 0.2340}, {2.0, 2.0, 0.1958}, {10.0, 20.0, 0.0524},
};

TEST(MeanCornerCoefficient, ReproducesTableK012) {
    for (const TableValue& v : kTableK012) {
        // b = 1.5 m: the coefficient depends on the ratios only; both orders of sides.
        EXPECT_NEAR(MeanCornerCoefficient(v.lb * 1.5, 1.5, v.zb * 1.5), v.alpha, 0.0001)
            << "l/b " << v.lb << " z/b " << v.zb;
        EXPECT_NEAR(MeanCornerCoefficient(1.5, v.lb * 1.5, v.zb * 1.5), v.alpha, 0.0001)
            << "swapped, l/b " << v.lb << " z/b " << v.zb;
    }
}

TEST(MeanCornerCoefficient, CentreIsFourCorners) {
    // 2 m × 2 m base, z = 1.2 m: corner 1 × 1, z/b = 1.2 → 4 · 0.2149.
    EXPECT_NEAR(MeanCentreCoefficient(2, 2, 1.2), 4 * 0.2149, 4e-4);
}

TEST(MeanCornerCoefficient, FiniteAndFallingOverExtremeDepths) {
    EXPECT_EQ(MeanCornerCoefficient(1, 1, 0), 0.25);
    double previous = 0.25;
    for (double zb = 1e-9; zb < 1e8; zb *= 10) {
        const double a = MeanCornerCoefficient(3, 1, zb);
        ASSERT_TRUE(std::isfinite(a)) << zb;
        EXPECT_GT(a, 0) << zb;
        EXPECT_LE(a, previous + 1e-15) << zb;
        previous = a;
    }
    // Very slender and very squat rectangles stay finite too.
    EXPECT_TRUE(std::isfinite(MeanCornerCoefficient(1e6, 1, 0.5)));
    EXPECT_TRUE(std::isfinite(MeanCornerCoefficient(1e-6, 1, 0.5)));
}

TEST(MeanCornerCoefficient, RejectsSidesAndDepthsNoRectangleHas) {
    EXPECT_THROW(MeanCornerCoefficient(0, 1, 1), CalcError);
    EXPECT_THROW(MeanCornerCoefficient(1, -1, 1), CalcError);
    EXPECT_THROW(MeanCornerCoefficient(1, 1, -0.1), CalcError);
    EXPECT_THROW(MeanCornerCoefficient(1, 1, NAN), CalcError);
    try {
        MeanCornerCoefficient(1, 0, 1);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find("平均附加应力系数ᾱ"), std::string::npos) << e.what();
    }
}

} // namespace
