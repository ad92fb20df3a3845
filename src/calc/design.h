// The whole design of the Calculate command, in one call.
#pragma once

#include "model/base_rec.h"
#include "model/materials.h"

struct DesignOutcome {
    int passes = 0; // passes of the sizing loop (0 when sizes were entered by hand)
};

// Designed to the code of the record's edition (Code, LoadFactor).
// autoSize: the automatic sizing (bearing capacity, plan, height, moments, bars,
// steps). Otherwise the footing entered by hand is checked as it stands.
// Throws CalcError (arithmetic fault, non-convergence) or InputError (a free-entry
// strength that is not a number); the record then keeps what was written so far.
DesignOutcome DesignFooting(TBaseRec& rec, const FreeStrengthTexts& free, bool autoSize);
