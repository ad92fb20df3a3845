// The finished design of one footing, and the one entry point that makes it:
// every output (sheet, preview, printing, DXF, book, JSON, schedule, warnings)
// reads this value and computes nothing of its own.
#pragma once

#include "check.h"
#include "governing.h"
#include "quantities.h"
#include "soil_below.h"
#include "step_table.h"

#include "model/base_rec.h"

#include <string>
#include <string_view>
#include <vector>

struct FootingDesign {
    FootingInput input; // what the design started from
    TBaseRec rec;       // the designed footing (plan, steps, heights, bars) and its results
    int passes = 0;     // passes of the sizing loop (0 when sizes were entered by hand)
    std::vector<StepTableRow> steps; // the per-step table, row 1 the base
    SoilBelow soil; // weak layers and settlement, where the edition and the layers ask
    // In order: bearing-mean, bearing-edge, then punching-x-i and punching-y-i for
    // every step row i.
    std::vector<Check> checks;
    // One Chinese sentence per failed check, in the order of the checks; then a
    // settlement computed only to the layers' bottom; then one per construction
    // rule of GB 50007-2011 8.2.1 the footing departs from.
    std::vector<std::string> warnings;
    // What the footing takes to build: concrete, blinding, formwork, bar schedule.
    FootingQuantities quantities;
    // The combinations that govern the plan, the height and the bars.
    std::vector<GoverningResult> governing;

    // The check of that id; nullptr when the design has none.
    const Check* check(std::string_view id) const;
    // Whether the check of that id is met (a check the design lacks is not).
    bool met(std::string_view id) const;
};

// Designs the footing in `rec` to the code of its edition (Code, LoadFactor).
// autoSize: the automatic sizing (bearing capacity, plan, height, moments, bars,
// steps); otherwise the footing entered by hand is checked as it stands. Then
// the record check (what no output may show), the per-step table, the checks and
// the quantities.
// Throws CalcError (arithmetic fault, non-convergence) or DesignError; the record
// then keeps what was written so far (as the main window's record does).
FootingDesign DesignFooting(TBaseRec& rec, bool autoSize);

// The second half of DesignFooting, for a record whose footing and results are
// already in it: the record check, the per-step table (which writes fy into
// `rec`), the checks, the warnings and the quantities. `input` is what the design
// started from. Throws DesignError.
FootingDesign FinishDesign(const FootingInput& input, TBaseRec& rec, int passes);
