#include "footing_design.h"

#include "automatic_design.h"

#include "design_checks.h"
#include "design_code.h"
#include "design_record_check.h"
#include "footing_height.h"
#include "hand_sizes.h"
#include "model/design_error.h"
#include "reinforcement.h"
#include "stepped_footing.h"

#include <string>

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

FootingDesign DesignFooting(TBaseRec& rec, bool autoSize) {
    // The form and files hold one to six load sets (load cases where the edition
    // combines them).
    if (EditionEntry(rec.Code).loads != EnteredLoads::LoadCases &&
        (rec.Loads.empty() || rec.Loads.size() > 6))
        throw InputError("“荷载组数”应为1到6，现为" + std::to_string(rec.Loads.size()) + "。");
    const DesignCode& code = DesignCodeOf(rec.Code);
    // GB 55008-2021 2.0.2: with bars of 500 MPa and above, C30 at least.
    if (code.edition == CodeEdition::Gb55003_2021 && GetFy(code.Tables(), rec) >= 435 &&
        !FreeConcrete(code.Tables(), rec.ConcreteGrade) && rec.ConcreteGrade < 30)
        throw InputError("采用500MPa级钢筋时，混凝土强度等级不应低于C30（GB 55008-2021 "
                         "2.0.2），现为C" +
                         std::to_string(rec.ConcreteGrade) + "。");
    const TBaseRec input = rec;
    int passes = 0;
    if (!autoSize) {
        CheckHandSizes(rec, code);
    } else {
        passes = AutomaticDesign(rec, code);
    }
    return FinishDesign(input, rec, passes);
}

FootingDesign FinishDesign(const TBaseRec& input, TBaseRec& rec, int passes) {
    FootingDesign design;
    design.input = input;
    design.passes = passes;
    // What the sheet refuses to show, no output is handed.
    CheckDesignRecord(rec);
    design.steps = ComputeStepTable(rec);
    design.checks = DesignChecks(rec, design.steps);
    for (const Check& c : design.checks)
        if (!c.met)
            design.warnings.push_back(c.warning);
    design.rec = rec;
    return design;
}
