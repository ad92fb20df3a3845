// The checks of a finished design and the warnings derived from them: one
// sentence per failed check, none for a design that meets them all, with numbers
// that show why.
#include "calc/design_checks.h"
#include "calc/footing_design.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Designed {
    TBaseRec rec;
    std::vector<StepTableRow> steps;
};

Designed DesignedDefaults() {
    Designed d;
    d.rec = Captured(FormTexts{});
    d.steps = DesignFooting(d.rec, true).steps;
    return d;
}

// A row's punching ratio h0/need in one direction, as the table would give it.
void setPunching(StepTableRow& row, char direction, double ratio) {
    (direction == 'x' ? row.needX : row.needY) = row.h0 / ratio;
    (direction == 'x' ? row.rx : row.ry) = ratio;
}

std::vector<std::string> warningsOf(const std::vector<Check>& checks) {
    std::vector<std::string> out;
    for (const Check& c : checks)
        if (!c.met)
            out.push_back(c.warning);
    return out;
}

TEST(DesignChecks, TheListInItsOrderWithRatiosThatAgreeWithMet) {
    TBaseRec rec = Captured(FormTexts{});
    const FootingDesign d = DesignFooting(rec, true);
    std::vector<std::string> ids;
    for (const Check& c : d.checks) {
        ids.push_back(c.id);
        EXPECT_EQ(c.met, c.ratio <= 1) << c.id;
        EXPECT_DOUBLE_EQ(c.ratio, c.demand / c.capacity) << c.id;
        EXPECT_EQ(c.clause.rfind("GBJ 7-89 ", 0), 0u) << c.id;
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"bearing-mean", "bearing-edge", "punching-x-1",
                                             "punching-y-1", "punching-x-2", "punching-y-2"}));
    const Check& mean = d.checks[0];
    EXPECT_EQ(std::make_tuple(mean.demand, mean.capacity, mean.unit),
              std::make_tuple(rec.p, rec.f, std::string("kPa")));
    EXPECT_EQ(d.checks[1].capacity, 1.2 * rec.f);
    // Punching: the depth needed against h0, the inverse of the table's ratio.
    const StepTableRow& base = d.steps[0];
    EXPECT_EQ(d.checks[2].capacity, base.h0);
    EXPECT_EQ(base.h0 / d.checks[2].demand, base.rx);
    EXPECT_EQ(d.checks[2].unit, "m");
    EXPECT_TRUE(d.warnings.empty());

    rec = Captured(FormTexts{});
    rec.Code = CodeEdition::Gb50007_2011;
    const FootingDesign gb = DesignFooting(rec, true);
    EXPECT_EQ(gb.checks[0].clause, "GB 50007-2011 5.2.1");
    EXPECT_EQ(gb.checks[2].clause, "GB 50007-2011 8.2.8");
}

TEST(DesignChecks, ACapacityOfZeroOrLessCannotBeJudged) {
    Designed d = DesignedDefaults();
    d.rec.f = 0;
    EXPECT_THROW(DesignChecks(d.rec, d.steps), CalcError);
    d = DesignedDefaults();
    d.steps[1].h0 = -0.01; // a hand-entered step shallower than the bars' cover
    EXPECT_THROW(DesignChecks(d.rec, d.steps), CalcError);
}

TEST(DesignChecks, OneWarningPerFailedCheck) {
    const struct {
        const char* what;
        std::function<void(Designed&)> change;
        std::vector<std::string> warnings;
    } cases[] = {
        {"as designed", [](Designed&) {}, {}},
        {"p equal to f", [](Designed& d) { d.rec.p = d.rec.f; }, {}},
        {"pmax equal to 1.2f", [](Designed& d) { d.rec.pmax = 1.2 * d.rec.f; }, {}},
        {"p above f",
         [](Designed& d) { d.rec.p = 170; },
         {"平均基底压力p=170.0kPa，大于地基承载力设计值f=165.0kPa。"}},
        {"p a hair above f shows the digits that differ",
         [](Designed& d) { d.rec.p = 165.004; },
         {"平均基底压力p=165.004kPa，大于地基承载力设计值f=165.000kPa。"}},
        {"pmax within the sweep's tolerance, above 1.2f",
         [](Designed& d) { d.rec.pmax = 1.2001 * d.rec.f; },
         {"最大基底压力pmax=198.02kPa，大于1.2f=198.00kPa。"}},
        {"punching of step 2 in y",
         [](Designed& d) { setPunching(d.steps[1], 'y', 0.9999); },
         {"基础阶号2的y向冲切验算不满足：有效高度与所需高度之比为0.9999，小于1。"}},
        {"all at once, in the sheet's order",
         [](Designed& d) {
             d.rec.p = 200;
             d.rec.pmax = 250;
             setPunching(d.steps[0], 'x', 0.5);
             setPunching(d.steps[0], 'y', 0.75);
         },
         {"平均基底压力p=200.0kPa，大于地基承载力设计值f=165.0kPa。",
          "最大基底压力pmax=250.0kPa，大于1.2f=198.0kPa。",
          "基础阶号1的x向冲切验算不满足：有效高度与所需高度之比为0.50，小于1。",
          "基础阶号1的y向冲切验算不满足：有效高度与所需高度之比为0.75，小于1。"}},
        {"GB 50007-2011 says fa",
         [](Designed& d) {
             d.rec.Code = CodeEdition::Gb50007_2011;
             d.rec.p = 200;
             d.rec.pmax = 250;
         },
         {"平均基底压力p=200.0kPa，大于修正后的地基承载力特征值fa=165.0kPa。",
          "最大基底压力pmax=250.0kPa，大于1.2fa=198.0kPa。"}},
    };
    for (const auto& c : cases) {
        Designed d = DesignedDefaults();
        ASSERT_EQ(d.steps.size(), 2u);
        c.change(d);
        EXPECT_EQ(warningsOf(DesignChecks(d.rec, d.steps)), c.warnings) << c.what;
    }
}

} // namespace
