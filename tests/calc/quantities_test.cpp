// Quantities of a footing and of a building: concrete, blinding, formwork and the
// bar schedule, checked against hand calculations.
#include "calc/bar_designation.h"
#include "calc/bar_schedule.h"
#include "calc/footing_body.h"
#include "calc/quantities.h"
#include "calc/quantity_totals.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Two steps: base 3.0 (x) × 2.2 (y) × 0.4 m, upper step 1.8 × 1.4 × 0.3 m.
// x bars 14@150, y bars 12@200; cover 40 mm; blinding 100 mm, 100 mm beyond.
const FootingBody kTwoSteps = SteppedBody{{{3.0, 2.2, 0.4}, {1.8, 1.4, 0.3}}};

TEST(Quantities, TwoStepFootingWorkedByHand) {
    // Concrete  3.0·2.2·0.4 + 1.8·1.4·0.3 = 2.640 + 0.756 = 3.396 m³
    // Blinding  (3.0 + 0.2)·(2.2 + 0.2)·0.1 = 0.768 m³
    // Formwork  2·(3.0 + 2.2)·0.4 + 2·(1.8 + 1.4)·0.3 = 4.16 + 1.92 = 6.08 m²
    // x bars 14@150 run along y (2.2 m < 2.5 m: all full length), spread over x:
    //   count  (3000 − 80)/150 = 19.47 → 19 spacings + 1 = 20
    //   length 2200 − 80 = 2120 mm; 20·2.12 = 42.40 m; 0.00617·14² = 1.20932 kg/m
    //   mass   42.40·1.20932 = 51.2752 kg
    // y bars 12@200 run along x (3.0 m ≥ 2.5 m: 8.2.1-5 applies), spread over y:
    //   count  (2200 − 80)/200 = 10.6 → 10 spacings + 1 = 11
    //   y1: the outermost two, 3000 − 80 = 2920 mm; 5.84 m · 0.88848 = 5.1887 kg
    //   y2: the other nine, 0.9·3000 = 2700 mm; 24.30 m · 0.88848 = 21.5901 kg
    // Steel 51.2752 + 5.1887 + 21.5901 = 78.0540 kg; 78.0540/3.396 = 22.984 kg/m³
    const FootingQuantities q = ComputeQuantities(kTwoSteps, "14@150", "12@200");
    EXPECT_NEAR(q.concrete, 3.396, 1e-12);
    EXPECT_NEAR(q.blinding, 0.768, 1e-12);
    EXPECT_NEAR(q.formwork, 6.08, 1e-12);

    struct Mark {
        const char* mark;
        char direction;
        int d;
        bool staggered;
        int count;
        double length, totalLength, mass;
    };
    const std::vector<Mark> expected{
        {"x1", 'x', 14, false, 20, 2.120, 42.40, 51.275168},
        {"y1", 'y', 12, false, 2, 2.920, 5.84, 5.1887232},
        {"y2", 'y', 12, true, 9, 2.700, 24.30, 21.590064},
    };
    ASSERT_EQ(q.bars.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].mark);
        const BarScheduleRow& r = q.bars[i];
        EXPECT_EQ(r.mark, expected[i].mark);
        EXPECT_EQ(r.direction, expected[i].direction);
        EXPECT_EQ(r.d, expected[i].d);
        EXPECT_EQ(r.shape, BarShape::Straight);
        EXPECT_EQ(r.staggered, expected[i].staggered);
        EXPECT_EQ(r.count, expected[i].count);
        EXPECT_NEAR(r.length, expected[i].length, 1e-12);
        EXPECT_NEAR(r.totalLength, expected[i].totalLength, 1e-9);
        EXPECT_NEAR(r.mass, expected[i].mass, 1e-9);
    }
    EXPECT_STREQ(BarShapeText(q.bars[2].shape), "直筋");
    EXPECT_STREQ(BarRemark(q.bars[2]), "0.9倍边长，交错布置");
    EXPECT_STREQ(BarRemark(q.bars[1]), "");
    EXPECT_NEAR(q.steel, 78.0539552, 1e-9);
    EXPECT_NEAR(q.steelPerConcrete, 22.984086, 5e-7);
}

TEST(Quantities, BaseBelowTwoAndAHalfMetresWorkedByHand) {
    // Base 2.4 × 2.4 × 0.35 m, upper step 1.4 × 1.4 × 0.25 m, 12@150 both ways.
    // Concrete  2.4·2.4·0.35 + 1.4·1.4·0.25 = 2.016 + 0.490 = 2.506 m³
    // Blinding  2.6·2.6·0.1 = 0.676 m³
    // Formwork  2·4.8·0.35 + 2·2.8·0.25 = 3.36 + 1.40 = 4.76 m²
    // Each direction: 2.4 m < 2.5 m, no bar is cut; (2400 − 80)/150 = 15.47 → 16
    //   bars of 2320 mm, 37.12 m · 0.88848 kg/m = 32.9804 kg
    // Steel 65.9608 kg; 65.9608/2.506 = 26.321 kg/m³
    const FootingBody body = SteppedBody{{{2.4, 2.4, 0.35}, {1.4, 1.4, 0.25}}};
    const FootingQuantities q = ComputeQuantities(body, "12@150", "12@150");
    EXPECT_NEAR(q.concrete, 2.506, 1e-12);
    EXPECT_NEAR(q.blinding, 0.676, 1e-12);
    EXPECT_NEAR(q.formwork, 4.76, 1e-12);
    ASSERT_EQ(q.bars.size(), 2u);
    for (const BarScheduleRow& r : q.bars) {
        SCOPED_TRACE(r.mark);
        EXPECT_FALSE(r.staggered);
        EXPECT_EQ(r.count, 16);
        EXPECT_NEAR(r.length, 2.32, 1e-12);
        EXPECT_NEAR(r.mass, 32.9803776, 1e-9);
    }
    EXPECT_EQ(q.bars[0].mark, "x1");
    EXPECT_EQ(q.bars[1].mark, "y1");
    EXPECT_NEAR(q.steel, 65.9607552, 1e-9);
    EXPECT_NEAR(q.steelPerConcrete, 26.321131, 5e-7);
}

TEST(Quantities, OptionsChangeCoverAndBlinding) {
    QuantityOptions o;
    o.endCover = 0.070; // no blinding: 70 mm
    o.blindingThickness = 0;
    const FootingQuantities q = ComputeQuantities(kTwoSteps, "14@150", "12@200", o);
    EXPECT_EQ(q.blinding, 0);
    // x: (3000 − 140)/150 = 19.07 → 20 bars of 2200 − 140 = 2060 mm.
    EXPECT_EQ(q.bars[0].count, 20);
    EXPECT_NEAR(q.bars[0].length, 2.060, 1e-12);
    // y: (2200 − 140)/200 = 10.3 → 11 bars: 2 of 2860 mm, 9 of 2700 mm.
    EXPECT_NEAR(q.bars[1].length, 2.860, 1e-12);
    EXPECT_EQ(q.bars[2].count, 9);
}

// One direction's marks for the edge cases of the count, the length and 8.2.1-5.
TEST(Quantities, CountsLengthsAndShortenedBars) {
    struct Case {
        const char* what;
        double along, across, cover;
        BarLayout bars;
        std::vector<std::pair<int, double>> marks; // count, length (m)
    };
    const std::vector<Case> cases{
        {"a spacing that fits exactly counts", 2.0, 1.68, 0.04, {12, 100}, {{17, 1.92}}},
        {"one spacing short of the next bar", 2.0, 1.679, 0.04, {12, 100}, {{16, 1.92}}},
        {"side of exactly 2.5 m is cut", 2.5, 2.0, 0.04, {12, 200}, {{2, 2.42}, {8, 2.25}}},
        {"side just below 2.5 m is not", 2.499, 2.0, 0.04, {12, 200}, {{10, 2.419}}},
        {"0.9 of the side rounds up to the mm",
         2.555,
         2.0,
         0.04,
         {12, 200},
         {{2, 2.475}, {8, 2.3}}},
        {"only the outermost two: nothing to cut", 3.0, 0.3, 0.04, {12, 200}, {{2, 2.92}}},
        {"0.9 of the side no shorter: not cut", 2.5, 2.0, 0.13, {12, 200}, {{9, 2.24}}},
        {"full length rounds down to the mm", 2.0005, 1.0, 0.04, {12, 200}, {{5, 1.92}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BarScheduleRow> rows =
            DirectionBars('y', c.bars, c.along, c.across, c.cover);
        ASSERT_EQ(rows.size(), c.marks.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].mark, "y" + std::to_string(i + 1));
            EXPECT_EQ(rows[i].count, c.marks[i].first);
            EXPECT_NEAR(rows[i].length, c.marks[i].second, 1e-12);
            EXPECT_EQ(rows[i].staggered, i == 1);
        }
    }
}

TEST(Quantities, BarsXRunAlongYAndSpreadOverX) {
    // A long narrow base: 4.0 m along x, 1.2 m along y.
    const std::vector<BarScheduleRow> rows = FootingBars({4.0, 1.2}, {14, 200}, {12, 200}, 0.04);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].mark, "x1"); // along y: 1200 − 80; over x: 3920/200 → 19 + 1
    EXPECT_NEAR(rows[0].length, 1.12, 1e-12);
    EXPECT_EQ(rows[0].count, 20);
    EXPECT_EQ(rows[1].mark, "y1"); // along x (4.0 ≥ 2.5): 4000 − 80 and 0.9·4000
    EXPECT_NEAR(rows[1].length, 3.92, 1e-12);
    EXPECT_EQ(rows[2].mark, "y2");
    EXPECT_NEAR(rows[2].length, 3.6, 1e-12);
    EXPECT_EQ(rows[1].count + rows[2].count, 6); // over y: 1120/200 → 5 + 1
}

TEST(Quantities, SlopedFootingOfTheGb50007Example) {
    // Base 3.7 × 2.2 m, H 0.95 m, h1 0.44 m, platform = column 0.7 × 0.4 m:
    // V = 3.7·2.2·0.44 + 0.51/6·[3.7·2.2 + 4.4·2.6 + 0.7·0.4]
    //   = 3.5816 + 0.085·19.86 = 5.2697 m³.
    // Slopes 0.51/1.5 = 1 : 2.9 in x and 0.51/0.9 = 1 : 1.8 in y, both steeper than
    // 1 : 3, so all four faces are formed:
    //   edge slab 2·(3.7 + 2.2)·0.44                      = 5.1920
    //   faces across x 2·(2.2 + 0.4)/2·√(1.5² + 0.51²)    = 4.1193
    //   faces across y 2·(3.7 + 0.7)/2·√(0.9² + 0.51²)    = 4.5516
    //   formwork                                          = 13.8629 m²
    const FootingBody sloped = SlopedBody{3.7, 2.2, 0.44, 0.95, 0.7, 0.4};
    EXPECT_NEAR(ConcreteVolume(sloped), 5.2697, 1e-12);
    EXPECT_NEAR(FormworkArea(sloped), 13.8629, 5e-5);
    const FootingQuantities q = ComputeQuantities(sloped, "14@150", "14@150");
    EXPECT_NEAR(q.blinding, 3.9 * 2.4 * 0.1, 1e-12);
    EXPECT_EQ(q.bars.size(), 3u); // 3.7 m along x is cut, 2.2 m along y is not
}

TEST(Quantities, SlopeOfOneInThreeOrFlatterIsNotFormed) {
    // 3.0 m square, platform 0.6 m: runs of 1.2 m; a rise of 0.4 m is 1 : 3 exactly.
    const FootingBody flat = SlopedBody{3.0, 3.0, 0.3, 0.7, 0.6, 0.6};
    EXPECT_NEAR(FormworkArea(flat), 2 * 6.0 * 0.3, 1e-12);
    const FootingBody steeper = SlopedBody{3.0, 3.0, 0.3, 0.71, 0.6, 0.6};
    EXPECT_NEAR(FormworkArea(steeper), 2 * 6.0 * 0.3 + 4 * 1.8 * std::hypot(1.2, 0.41), 1e-12);
    EXPECT_FALSE(SlopeNeedsFormwork(0.5, 3.0 - 1.5)); // 1 : 3 from a sum that rounds
    EXPECT_TRUE(SlopeNeedsFormwork(0.1, 0.0));        // a vertical face
}

TEST(Quantities, PlatformAsWideAsTheBaseIsASlab) {
    const FootingBody slab = SlopedBody{2.0, 1.5, 0.3, 0.6, 2.0, 1.5};
    EXPECT_NEAR(ConcreteVolume(slab), 2.0 * 1.5 * 0.6, 1e-12);
    EXPECT_NEAR(FormworkArea(slab), 2 * 3.5 * 0.6, 1e-12);
}

TEST(Quantities, BlocksFromTheStepArrays) {
    // Three steps under a 0.5 × 0.4 column: H[0] total, H[1] top of the second block,
    // H[2] top of the base block.
    const double bx[] = {3.0, 2.0, 1.2, 0.5};
    const double by[] = {2.6, 1.8, 1.0, 0.4};
    const double h[] = {1.0, 0.7, 0.4};
    const SteppedBody body = SteppedBodyOfSteps(bx, by, h, 3);
    ASSERT_EQ(body.blocks.size(), 3u);
    EXPECT_EQ(body.blocks[0].bx, 3.0);
    EXPECT_NEAR(body.blocks[0].height, 0.4, 1e-12);
    EXPECT_NEAR(body.blocks[1].height, 0.3, 1e-12);
    EXPECT_EQ(body.blocks[2].by, 1.0);
    EXPECT_NEAR(body.blocks[2].height, 0.3, 1e-12);
}

TEST(Quantities, ScheduleTotalsAreTheSumOfItsFootings) {
    const FootingBody small = SteppedBody{{{1.8, 1.8, 0.5}}};
    const FootingBody sloped = SlopedBody{3.7, 2.2, 0.44, 0.95, 0.7, 0.4};
    std::vector<TypeQuantities> types{
        {"J-1", 4, ComputeQuantities(kTwoSteps, "14@150", "12@200"), {}},
        {"J-2", 2, ComputeQuantities(sloped, "16@150", "14@200"), {}},
        {"J-3", 3, ComputeQuantities(small, "12@200", "12@200"), {}},
    };
    // The building footing by footing.
    QuantityTotals each;
    for (const TypeQuantities& t : types)
        for (int n = 0; n < t.count; ++n) {
            each.concrete += t.one.concrete;
            each.blinding += t.one.blinding;
            each.formwork += t.one.formwork;
            for (const BarScheduleRow& r : t.one.bars) {
                each.steel += r.mass;
                each.steelByDiameter[r.d] += r.mass;
            }
        }
    const BuildingQuantities b = SumQuantities(types);
    EXPECT_EQ(b.footings, 9);
    EXPECT_NEAR(b.total.concrete, each.concrete, 1e-9);
    EXPECT_NEAR(b.total.blinding, each.blinding, 1e-9);
    EXPECT_NEAR(b.total.formwork, each.formwork, 1e-9);
    EXPECT_NEAR(b.total.steel, each.steel, 1e-9);
    ASSERT_EQ(b.total.steelByDiameter.size(), 3u); // 12, 14, 16
    for (const auto& [d, kg] : each.steelByDiameter)
        EXPECT_NEAR(b.total.steelByDiameter.at(d), kg, 1e-9) << d;
    EXPECT_NEAR(b.total.steelPerConcrete, each.steel / each.concrete, 1e-12);
    // Each type: its count times one footing.
    ASSERT_EQ(b.types.size(), 3u);
    for (const TypeQuantities& t : b.types) {
        SCOPED_TRACE(t.type);
        EXPECT_NEAR(t.all.concrete, t.count * t.one.concrete, 1e-12);
        EXPECT_NEAR(t.all.steel, t.count * t.one.steel, 1e-9);
        EXPECT_NEAR(t.all.steelPerConcrete, t.one.steelPerConcrete, 1e-9);
    }
    EXPECT_EQ(SumQuantities({}).total.steelPerConcrete, 0);
}

TEST(Quantities, BarDesignationsReadBack) {
    const BarLayout b = ParseBarDesignation("14@150", "x");
    EXPECT_EQ(b.d, 14);
    EXPECT_EQ(b.spacing, 150);
}

// Every fault stops with a Chinese message naming the quantity, never NaN or inf.
TEST(Quantities, FaultsStopWithAMessageNamingTheQuantity) {
    const auto steps = [](std::vector<FootingBlock> blocks) {
        return FootingBody{SteppedBody{std::move(blocks)}};
    };
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* names;
    };
    const std::vector<Case> cases{
        {"zero spacing", [] { ParseBarDesignation("14@0", "x"); }, "x向钢筋根数"},
        {"no @", [] { ParseBarDesignation("14-150", "y"); }, "“14-150”不是“直径@间距”"},
        {"no diameter", [] { ParseBarDesignation("@150", "x"); }, "不是“直径@间距”"},
        {"zero diameter", [] { ParseBarDesignation("0@150", "x"); }, "直径为0"},
        {"a diameter beyond int", [] { ParseBarDesignation("99999999999@150", "x"); },
         "不是“直径@间距”"},
        {"width within the covers",
         [] {
             DirectionBars('x', {12, 150}, 2.0, 0.08, 0.04);
         },
         "x向钢筋根数：布筋宽度"},
        {"length within the covers",
         [] {
             DirectionBars('y', {12, 150}, 0.05, 2.0, 0.04);
         },
         "y向钢筋长度"},
        {"count beyond any schedule",
         [] {
             DirectionBars('x', {12, 1}, 2.0, 1e9, 0.04);
         },
         "x向钢筋根数：根数超过1000000"},
        {"negative cover",
         [] {
             DirectionBars('x', {12, 150}, 2.0, 2.0, -0.04);
         },
         "保护层厚度"},
        {"no blocks", [&] { ConcreteVolume(steps({})); }, "基础没有台阶"},
        {"a zero step height",
         [&] {
             ConcreteVolume(steps({{2, 2, 0.4}, {1, 1, 0}}));
         },
         "第2阶（自底向上）的高度不大于零"},
        {"a width not a number",
         [&] {
             FormworkArea(steps({{std::nan(""), 2, 0.4}}));
         },
         "第1阶（自底向上）的x向宽度不是有限数"},
        {"a volume that overflows",
         [&] {
             ConcreteVolume(steps({{1e200, 1e200, 1e200}}));
         },
         "混凝土体积：结果不是有限数"},
        {"edge above the top",
         [] {
             ConcreteVolume(SlopedBody{3, 3, 0.8, 0.6, 0.5, 0.5});
         },
         "边缘高度h1大于总高度H"},
        {"platform wider than the base",
         [] {
             FormworkArea(SlopedBody{3, 2, 0.3, 0.6, 0.5, 2.4});
         },
         "平台宽于基础底面"},
        {"negative blinding",
         [] {
             BlindingVolume({2, 2}, -0.1, 0.1);
         },
         "垫层厚度为负数"},
        {"steel of a huge base overflows",
         [&] {
             ComputeQuantities(steps({{1e5, 1e5, 1}}), "25@1", "25@1");
         },
         "根数超过"},
        {"a type of no footings", [] { TotalsOf({}, 0); }, "基础个数为0"},
        {"no steps designed", [] { SteppedBodyOfSteps({}, {}, {}, 0); }, "台阶数为0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const CalcError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("无法计算", 0), 0u) << m;
            EXPECT_NE(m.find(c.names), std::string::npos) << m;
            EXPECT_EQ(m.find("nan"), std::string::npos) << m;
            EXPECT_EQ(m.find("inf"), std::string::npos) << m;
        }
    }
}

} // namespace
