// The checks of a finished design, in the order the sheet and the warnings give
// them: the mean and the edge base pressure, then punching at every step row in
// x and in y. A further check is one more entry here.
#pragma once

#include "check.h"
#include "soil_below.h"
#include "step_table.h"

#include "model/base_rec.h"

#include <vector>

// bearing-mean (p ≤ f), bearing-edge (pmax ≤ 1.2 f), then for each row i of the
// per-step table punching-x-i and punching-y-i (the depth the check needs ≤ h0).
// Then the soil below where it was made: weak-layer-k for every weaker layer k
// (GB 50007-2011 5.2.7), settlement (5.3.5) where [s] is given.
// A failed check carries the sentence that warns of it.
std::vector<Check> DesignChecks(const TBaseRec& rec, const std::vector<StepTableRow>& steps,
                                const SoilBelow& soil = {});
