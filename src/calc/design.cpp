#include "design.h"

#include "automatic_design.h"
#include "hand_sizes.h"
#include "model/design_error.h"

#include <string>

DesignOutcome DesignFooting(TBaseRec& rec, const FreeStrengthTexts& free, bool autoSize) {
    // The load arrays hold six sets; a count outside that would read past them.
    if (rec.LoadNum < 1 || rec.LoadNum > 6)
        throw InputError("“荷载组数”应为1到6，现为" + std::to_string(rec.LoadNum) + "。");
    const DesignCode& code = DesignCodeOf(rec.Code);
    DesignOutcome outcome;
    if (!autoSize) {
        CheckHandSizes(rec, code, free);
        return outcome;
    }
    outcome.passes = AutomaticDesign(rec, code, free);
    return outcome;
}
