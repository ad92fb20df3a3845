#include "automatic_design.h"

#include "footing_height.h"
#include "model/design_error.h"
#include "model/number_text.h"
#include "reinforcement.h"
#include "shear.h"
#include "sloped_footing.h"
#include "step_table.h"
#include "stepped_footing.h"

#include <string>
#include <utility>

int AutomaticDesign(TBaseRec& rec, const DesignCode& code, std::vector<StepTableRow>* steps) {
    // A sloped footing starts above its edge height.
    double Hfloor = IsSloped(rec) ? SlopedHeightFloor(rec) : 0;
    for (int raise = 0;; ++raise) {
        const int passes = SizeFooting(rec, code, kMaxSizingPasses, Hfloor);
        const ReinforcementResult r = ReinforcementStage(rec, code);
        if (IsSloped(rec))
            SlopedFootingStage(rec);
        else
            SteppedFootingStage(rec, code, r.pjc, r.h0);
        std::vector<StepTableRow> rows = ComputeStepTable(rec);
        BarsForEverySection(rec, code, rows, r.h0);
        if (!code.footingChecks || ShearHolds(rec, code)) {
            if (steps)
                *steps = std::move(rows);
            return passes;
        }
        if (raise == kMaxShearRaises)
            throw CalcError("基础高度已增加到" + FormatFixed(1000 * rec.H[0], 0) +
                            "mm，受剪验算（GB 50007-2011 8.2.9）仍不满足，计算已中止。可能的"
                            "原因：基础底面过窄或荷载过大，请加大基础底面或改为手工输入尺寸。");
        // The height with which the sizing starts and below which it does not go;
        // the plan may change with it (the shears' lever arm).
        Hfloor = rec.H[0] + rec.BaseHSnap;
    }
}
