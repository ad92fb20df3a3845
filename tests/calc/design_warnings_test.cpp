// The warnings of a finished design: one sentence per failed check, none for a
// design that meets them all, with numbers that show why.
#include "calc/design.h"
#include "calc/design_warnings.h"
#include "calc/step_table.h"
#include "calc_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Designed {
    TBaseRec rec;
    std::vector<StepTableRow> steps;
};

Designed DesignedDefaults() {
    Designed d;
    const FormTexts form;
    d.rec = Captured(form);
    DesignFooting(d.rec, form.freeStrengths(), true);
    d.steps = ComputeStepTable(d.rec, form.freeStrengths());
    return d;
}

TEST(DesignWarnings, OneSentencePerFailedCheck) {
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
         [](Designed& d) { d.steps[1].ry = 0.9999; },
         {"基础阶号2的y向冲切验算不满足：有效高度与所需高度之比为0.9999，小于1。"}},
        {"all at once, in the sheet's order",
         [](Designed& d) {
             d.rec.p = 200;
             d.rec.pmax = 250;
             d.steps[0].rx = 0.5;
             d.steps[0].ry = 0.75;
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
        EXPECT_EQ(DesignWarnings(d.rec, d.steps), c.warnings) << c.what;
    }
}

} // namespace
