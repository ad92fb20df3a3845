// The check every output makes of a finished design: lengths the sheet shows in
// whole millimetres must fit, whatever output is asked for.
#include "calc/design_record_check.h"
#include "calc/footing_design.h"
#include "calc_fixtures.h"
#include "model/design_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

TBaseRec DesignedDefaults() {
    TBaseRec rec = Captured(FormTexts{});
    const FormTexts form;
    DesignFooting(rec, true);
    return rec;
}

TEST(DesignRecordCheck, LengthsBeyondWholeMillimetresAndUnbuildableStepsAreRefusedByName) {
    const struct {
        const char* what;
        std::function<void(TBaseRec&)> change;
        const char* message; // empty: accepted
    } cases[] = {
        {"as designed", [](TBaseRec&) {}, ""},
        {"base at the limit", [](TBaseRec& r) { r.Bx[0] = 1e12; }, ""},
        {"base beyond", [](TBaseRec& r) { r.Bx[0] = 1.01e12; }, "基础尺寸Bx[0]"},
        {"step depth beyond", [](TBaseRec& r) { r.By[1] = 5e15; }, "基础尺寸By[1]"},
        {"height below minus", [](TBaseRec& r) { r.H[1] = -2e12; }, "基础尺寸H[1]"},
        {"cover", [](TBaseRec& r) { r.aas = 3e12; }, "钢筋距底边距离aas"},
        {"column", [](TBaseRec& r) { r.Hc = 3e12; }, "上柱高度Hc"},
        {"not finite", [](TBaseRec& r) { r.H[0] = std::numeric_limits<double>::infinity(); },
         "H[0]"},
        // Steps that cannot be built.
        {"upper step of no height", [](TBaseRec& r) { r.H[1] = r.H[0]; },
         "第2阶（自下而上）的高度为0mm"},
        {"upper step below the lower", [](TBaseRec& r) { r.H[1] = r.H[0] + 0.1; }, "高度为-100mm"},
        {"lower step of no height", [](TBaseRec& r) { r.H[1] = 0; },
         "第1阶（自下而上）的高度为0mm"},
        {"three steps, one negative",
         [](TBaseRec& r) {
             r.BaseStep = 3;
             r.H[0] = 1.0, r.H[1] = 0.7, r.H[2] = 1.0;
             r.Bx[1] = r.By[1] = 0.5, r.Bx[2] = r.By[2] = 1.2, r.Bx[3] = r.By[3] = 0.5;
         },
         "第2阶（自下而上）的高度为-300mm"},
        {"upper step wider", [](TBaseRec& r) { r.By[1] = r.By[0] + 0.1; }, "上阶不能比下阶宽"},
        {"column wider than the top step",
         [](TBaseRec& r) { r.Bc = r.Bx[r.BaseStep] = r.Bx[1] + 0.1; }, "柱截面的平面尺寸"},
    };
    for (const auto& c : cases) {
        TBaseRec rec = DesignedDefaults();
        c.change(rec);
        const std::string expected = c.message;
        try {
            CheckDesignRecord(rec);
            EXPECT_TRUE(expected.empty()) << c.what << ": accepted";
        } catch (const DesignError& e) {
            const std::string m = e.what();
            EXPECT_FALSE(expected.empty()) << c.what << ": " << m;
            EXPECT_NE(m.find(expected), std::string::npos) << c.what << ": " << m;
        }
    }
}

} // namespace
