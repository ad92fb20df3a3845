// Weak underlying layer, GB 50007-2011 5.2.7: the pressure spread down to a
// layer weaker than the bearing layer, with its self-weight pressure, against
// the layer's capacity corrected for depth: pz + pcz ≤ faz.
#pragma once

#include "soil_check.h"

#include "model/soil_profile.h"

#include <vector>

// θ of Table 5.2.7 in degrees: 0 for z/b < 0.25, linear in z/b up to 0.50 and in
// Es1/Es2 between the rows 3, 5 and 10; a ratio outside 3 … 10 takes the end row
// and sets ratioClamped (only where θ depends on it).
struct SpreadAngle {
    double theta = 0;
    bool ratioClamped = false;
};
SpreadAngle SpreadAngleOf(double esRatio, double zOverB);

struct WeakLayerResult {
    std::size_t layer = 0; // 1-based; 2 = the first below the bearing layer
    double z = 0;          // base to the layer's top, m
    double Es1 = 0;        // MPa, the smaller of the bearing layer's and the layer above's
    double Es2 = 0;        // MPa, the layer's own
    double theta = 0;      // degrees
    bool ratioClamped = false;
    double pz = 0;     // kPa
    double pcz = 0;    // kPa
    double gammaM = 0; // kN/m³, ground to the layer's top
    double faz = 0;    // kPa
    SoilCheck check;   // id weak-layer-<layer>: pz + pcz against faz
};

// One result for every layer below the first whose fak is lower than the first
// layer's, top down. pk is the mean base pressure of the governing standard
// combination (kPa). The profile is validated by the caller.
std::vector<WeakLayerResult> WeakLayerChecks(const BaseOnSoil& base, const SoilProfile& profile,
                                             double pk);
