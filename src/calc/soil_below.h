// The soil below a footing in its finished design: the weak underlying layers
// (GB 50007-2011 5.2.7) and the settlement (5.3.5), made under the GB 50007
// editions wherever the soil profile holds layers. GBJ 7-89 makes neither.
#pragma once

#include "settlement.h"
#include "weak_layer.h"

#include "model/base_rec.h"

#include <optional>
#include <string>
#include <vector>

struct SoilBelow {
    double pk = 0; // mean base pressure of the governing standard combination, kPa
    double pq = 0; // mean base pressure of the quasi-permanent combination, kPa
    std::vector<WeakLayerResult> weakLayers;    // layers softer than the bearing layer
    std::optional<SettlementResult> settlement; // none where not made

    bool made() const { return settlement.has_value(); }
};

// Whether the edition makes the checks of the soil below.
bool SoilChecksApply(CodeEdition edition);

// The soil below the designed footing in `rec` (plan, d, γ0, p, loads, G, A).
// Empty where the edition makes no such checks or no layer is given. The
// quasi-permanent pressure is (ratio·F + G)/A, F the largest axial force of the
// sets (the one whose mean pressure governs). Throws CalcError.
SoilBelow SoilBelowOf(const TBaseRec& rec);

// The sentence that warns of a settlement computed only to the layers' bottom;
// empty where zn lies within the layers.
std::string SoilDepthWarning(const SoilBelow& soil);
