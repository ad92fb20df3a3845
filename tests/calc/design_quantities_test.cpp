// The quantities every finished design carries, read from the record: the
// blinding's size and the bars' cover (40 mm on blinding, 70 mm without) in both
// editions.
#include "calc/calculate.h"
#include "calc/footing_design.h"
#include "model/form_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The form's footing (GBJ 7-89): 3.8 × 3.8 m, H 0.90 m in two steps of 0.45 m, the
// upper 1.8 × 1.8 m; 16@150 both ways.
//   Concrete  3.8·3.8·0.45 + 1.8·1.8·0.45 = 6.498 + 1.458 = 7.956 m³
//   Formwork  2·7.6·0.45 + 2·3.6·0.45 = 6.84 + 3.24 = 10.08 m²
//   Blinding  100 mm, 100 mm beyond: 4.0·4.0·0.1 = 1.600 m³
//   Bars, cover 40 mm: (3800 − 80)/150 = 24.8 → 25 per direction; 3.8 m ≥ 2.5 m,
//   so two of 3720 mm and 23 of 0.9·3800 = 3420 mm; 0.00617·16² = 1.57952 kg/m:
//   7.44 m → 11.7516 kg, 78.66 m → 124.2450 kg; both directions 271.9933 kg.
//   Cover 70 mm: (3800 − 140)/150 = 24.4 → 25; two of 3660 mm, 7.32 m → 11.5621 kg;
//   both directions 271.6143 kg.
TEST(DesignQuantities, TheFormsFootingInBothEditionsWorkedByHand) {
    struct Case {
        const char* what;
        std::function<void(FormTexts&)> form;    // before Calculate
        std::function<void(TBaseRec&)> redesign; // then finished again, if set
        double blinding;
        int fullLength; // mm, marks x1 and y1
        double steel;
    };
    const std::vector<Case> cases = {
        {"GBJ 7-89, the form's blinding", [](FormTexts&) {}, nullptr, 1.600, 3720, 271.9933},
        {"GBJ 7-89, blinding 150 mm thick, 200 mm beyond",
         [](FormTexts& f) {
             f.BlindingThickEdit = "150";
             f.BlindingOverhangEdit = "200";
         },
         nullptr, 4.2 * 4.2 * 0.15, 3720, 271.9933},
        // The box is disabled under GBJ 7-89: not read, the footing is on blinding.
        {"GBJ 7-89, the disabled box unchecked", [](FormTexts& f) { f.BlindingChk = "0"; }, nullptr,
         1.600, 3720, 271.9933},
        {"GB 50007-2011 on blinding", [](FormTexts&) {},
         [](TBaseRec& r) { r.Code = CodeEdition::Gb50007_2011; }, 1.600, 3720, 271.9933},
        {"GB 50007-2011 without blinding", [](FormTexts&) {},
         [](TBaseRec& r) {
             r.Code = CodeEdition::Gb50007_2011;
             r.Blinding = 0;
         },
         0.0, 3660, 271.6143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormTexts form;
        c.form(form);
        TBaseRec rec;
        FootingDesign design = CalculateFooting(form, rec, true);
        ASSERT_EQ(design.rec.BarsX, "16@150");
        ASSERT_EQ(design.rec.BarsY, "16@150");
        if (c.redesign) {
            c.redesign(rec);
            design = FinishDesign(rec, rec, 0);
        }
        const FootingQuantities& q = design.quantities;
        EXPECT_NEAR(q.concrete, 7.956, 1e-9);
        EXPECT_NEAR(q.formwork, 10.08, 1e-9);
        EXPECT_NEAR(q.blinding, c.blinding, 1e-9);
        ASSERT_EQ(q.bars.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const BarScheduleRow& b = q.bars[i];
            const bool outer = i % 2 == 0;
            EXPECT_EQ(b.mark, std::string(1, i < 2 ? 'x' : 'y') + (outer ? "1" : "2"));
            EXPECT_EQ(b.d, 16);
            EXPECT_EQ(b.count, outer ? 2 : 23);
            EXPECT_NEAR(b.length, (outer ? c.fullLength : 3420) / 1000.0, 1e-12);
        }
        EXPECT_NEAR(q.steel, c.steel, 5e-5);
        EXPECT_NEAR(q.steelPerConcrete, c.steel / 7.956, 1e-5);
    }
}

} // namespace
