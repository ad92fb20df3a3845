// Base pressure of one load set under a rigid rectangular base (full contact inside
// the kern, partly lifted outside it) and the two sweeps over the load sets.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"
#include "model/load_set.h"

// Limit of re-examinations of load sets within one plan sweep.
inline constexpr int kMaxPlanRepeats = 1000;
// N = F + G of a load set (k names it in messages); sets ex, ey with the shears
// acting at height Hpass.
double LoadEccentricity(TBaseRec& rec, const LoadSet& s, int k, double Hpass);

// One load set's edge pressures.
struct EdgePressureResult {
    double pmax = 0;
    double pmin = 0; // only inside the kern; 0 for a partly lifted base
    bool inKern = true;
    double kern = 0; // 1 - 6 ex/Bx - 6 ey/By
};

// Pressures of a load set on the plan Bx[0] x By[0] with ex, ey of LoadEccentricity:
// linear inside the kern, the exact no-tension pressure of a rigid base outside it.
EdgePressureResult EdgePressure(const TBaseRec& rec, const LoadSet& s, int k);

// Widens and enlarges the base until every standard combination's pmax is within 1.2 f.
void PlanSweep(TBaseRec& rec, double Hpass, int maxRepeats = kMaxPlanRepeats);

// Governing p, pmax, pmin of the standard combinations on the rounded plan, and
// pjmax, the net pressure for strength, of the basic ones.
void PressureSweep(TBaseRec& rec, const DesignCode& code, double Hpass);
