// Self-weight pressure of the soil with depth: γ0 down to the base, then the
// layers from the base down, γ − 10 below the water table.
#pragma once

#include "soil_check.h"

#include "model/soil_profile.h"

// σc at `depth` below ground (kPa). Throws CalcError for a depth below the last
// layer or above ground.
double SelfWeightPressure(const BaseOnSoil& base, const SoilProfile& profile, double depth);

// Mean unit weight γm from ground down to `depth` (> 0): σc / depth.
double MeanUnitWeight(const BaseOnSoil& base, const SoilProfile& profile, double depth);

// Depth of the top of layer k (0-based) below the base, m.
double LayerTop(const SoilProfile& profile, std::size_t k);
// Total thickness of the layers given, m.
double LayersBottom(const SoilProfile& profile);
