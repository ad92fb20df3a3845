// Validation of the layer table: each refusal names the layer and the quantity.
#include "model/design_error.h"
#include "model/soil_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

SoilProfile Valid() {
    SoilProfile p;
    p.layers = {{"粉质黏土", 2, 19, 7.5, 180, 1.6}, {"淤泥质黏土", 3, 18, 2.5, 90, 1.0}};
    p.waterDepth = 2.5;
    return p;
}

TEST(SoilProfile, AcceptsAnOrdinaryTableAndAnEmptyOne) {
    EXPECT_NO_THROW(ValidateSoilProfile(Valid(), 1.5));
    EXPECT_NO_THROW(ValidateSoilProfile(SoilProfile{}, 1.5));
}

TEST(SoilProfile, RefusalsNameLayerAndQuantity) {
    struct Case {
        std::function<void(SoilProfile&)> change;
        const char* text;
    };
    const Case kCases[] = {
        {[](SoilProfile& p) { p.layers[1].thickness = 0; }, "第2层土（淤泥质黏土）的厚度"},
        {[](SoilProfile& p) { p.layers[0].Es = 0; }, "第1层土（粉质黏土）的压缩模量Es"},
        {[](SoilProfile& p) { p.layers[1].Es = NAN; }, "第2层土（淤泥质黏土）的压缩模量Es"},
        {[](SoilProfile& p) { p.layers[1].gamma = -18; }, "第2层土（淤泥质黏土）的重度γ"},
        {[](SoilProfile& p) { p.layers[1].gamma = 9; }, "在地下水位以下应大于10"},
        {[](SoilProfile& p) { p.layers[1].fak = 0; }, "承载力特征值fak"},
        {[](SoilProfile& p) { p.layers[1].etad = -1; }, "深度修正系数ηd"},
        {[](SoilProfile& p) { p.layers[0].name.clear(), p.layers[0].thickness = 1e9; },
         "第1层土的厚度"},
        {[](SoilProfile& p) { p.waterDepth = -1; }, "地下水位埋深"},
        {[](SoilProfile& p) { p.allowableSettlement = 0; }, "地基变形允许值[s]"},
        {[](SoilProfile& p) { p.quasiPermanentRatio = 1.2; }, "准永久组合与标准组合之比"},
        {[](SoilProfile& p) { p.layers.resize(11, p.layers[0]); }, "最多10层"},
    };
    for (const Case& c : kCases) {
        SoilProfile p = Valid();
        c.change(p);
        try {
            ValidateSoilProfile(p, 1.5);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

TEST(SoilProfile, LightLayerAboveTheWaterTableIsAccepted) {
    SoilProfile p = Valid();
    p.waterDepth = 10; // both layers end at 6.5 m, above the water
    p.layers[1].gamma = 9;
    EXPECT_NO_THROW(ValidateSoilProfile(p, 1.5));
}

} // namespace
