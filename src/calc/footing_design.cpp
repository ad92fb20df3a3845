#include "footing_design.h"

#include "automatic_design.h"

#include "construction_rules.h"
#include "design_checks.h"
#include "design_code.h"
#include "design_quantities.h"
#include "design_record_check.h"
#include "footing_height.h"
#include "hand_sizes.h"
#include "lifted_base.h"
#include "load_combinations.h"
#include "model/design_error.h"
#include "reinforcement.h"
#include "sloped_footing.h"
#include "stepped_footing.h"

#include <string>
#include <utility>
#include <vector>

const Check* FootingDesign::check(std::string_view id) const {
    for (const Check& c : checks)
        if (c.id == id)
            return &c;
    return nullptr;
}

bool FootingDesign::met(std::string_view id) const {
    const Check* c = check(id);
    return c && c->met;
}

namespace {

// `steps`: the per-step table the design already worked out for this footing
// (the stages check the bars of every section with it); nullptr: work it out.
FootingDesign finish(FootingInput input, TBaseRec& rec, int passes,
                     std::vector<StepTableRow>* steps) {
    FootingDesign design;
    design.input = std::move(input);
    design.passes = passes;
    if (IsSloped(rec))
        CheckSlopedFooting(rec);
    // What the sheet refuses to show, no output is handed.
    CheckDesignRecord(rec);
    design.steps = steps ? std::move(*steps) : ComputeStepTable(rec);
    design.soil = SoilBelowOf(rec);
    design.checks = DesignChecks(rec, design.steps, design.soil);
    design.governing = GoverningResults(rec, design.steps, design.checks);
    for (const Check& c : design.checks)
        if (!c.met)
            design.warnings.push_back(c.warning);
    if (const std::string depth = SoilDepthWarning(design.soil); !depth.empty())
        design.warnings.push_back(depth);
    // GB 50007-2011 8.2.1 ("宜"): told as the failed checks are, after them.
    for (const ConstructionWarning& w : ConstructionWarnings(rec, DesignCodeOf(rec.Code)))
        design.warnings.push_back(w.text);
    design.quantities = QuantitiesOfDesign(rec);
    design.rec = rec;
    return design;
}

} // namespace

FootingDesign DesignFooting(TBaseRec& rec, bool autoSize) {
    // The form and files hold one to six load sets (load cases where the edition
    // combines them).
    if (EditionEntry(rec.Code).loads != EnteredLoads::LoadCases &&
        (rec.Loads.empty() || rec.Loads.size() > 6))
        throw InputError("“荷载组数”应为1到6，现为" + std::to_string(rec.Loads.size()) + "。");
    const DesignCode& code = DesignCodeOf(rec.Code);
    ForgetLiftedSolves();
    ForgetKeptCombinations();
    if (const std::string fault = EditionMaterialFault(rec); !fault.empty())
        throw InputError(fault);
    // A sloped footing by hand: the base and H of the table's first row.
    if (IsSloped(rec)) {
        CheckSlopedInput(rec);
        if (!autoSize)
            rec.BaseStep = 1;
    }
    FootingInput input = rec;
    int passes = 0;
    std::vector<StepTableRow> steps;
    if (!autoSize) {
        CheckHandSizes(rec, code, &steps);
    } else {
        passes = AutomaticDesign(rec, code, &steps);
    }
    return finish(std::move(input), rec, passes, &steps);
}

FootingDesign FinishDesign(const FootingInput& input, TBaseRec& rec, int passes) {
    return finish(input, rec, passes, nullptr);
}
