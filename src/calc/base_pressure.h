// Base pressure of one load set under a rigid rectangular base (full contact inside
// the kern, partly lifted outside it) and the two sweeps over the load sets.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"
#include "model/load_set.h"

// Limit of re-examinations of load sets within one plan sweep.
inline constexpr int kMaxPlanRepeats = 1000;
// N = F + G of one load set and the eccentricities of N, ex paired with Bx and ey
// with By.
struct LoadSetEccentricity {
    double N = 0;
    double ex = 0;
    double ey = 0;
};

// N, ex and ey of load set s (k names it in messages) with the shears acting at
// height Hpass.
LoadSetEccentricity LoadEccentricity(const TBaseRec& rec, const LoadSet& s, int k, double Hpass);

// One load set's edge pressures.
struct EdgePressureResult {
    double pmax = 0;
    double pmin = 0; // only inside the kern; 0 for a partly lifted base
    bool inKern = true;
    double kern = 0; // 1 - 6 ex/Bx - 6 ey/By
};

// Pressures of load set s (k names it in messages) on the plan Bx[0] x By[0] with
// its eccentricities `e`: linear inside the kern, the exact no-tension pressure of
// a rigid base outside it.
EdgePressureResult EdgePressure(const TBaseRec& rec, const LoadSet& s, const LoadSetEccentricity& e,
                                int k);

// Widens and enlarges the base until every standard combination's pmax is within 1.2 f
// (a seismic bearing one's within 1.2 ζa f).
void PlanSweep(TBaseRec& rec, double Hpass, int maxRepeats = kMaxPlanRepeats);

// Governing p, pmax, pmin of the standard combinations on the rounded plan (the
// seismic bearing ones left to their own checks); returns pjmax, the governing
// net pressure for punching (γRE taken), of the basic ones.
double PressureSweep(TBaseRec& rec, const DesignCode& code, double Hpass);

// The largest net pressure of the basic combinations at the most compressed corner
// among those whose base is partly lifted (shears at H[0]): the exact no-tension
// pressure of the rigid base less G/A, times the combination's factor and its γRE
// for punching. 0 where every resultant stays inside the kern. `governing`, where
// given, receives the index of the basic combination that gives it (untouched at 0).
double LiftedNetCornerPressure(const TBaseRec& rec, const DesignCode& code,
                               int* governing = nullptr);
