// Base pressure of one load set under a rigid rectangular base (full contact inside
// the kern, a pressure wedge outside it) and the two sweeps over the load sets.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"

// Limit of re-examinations of load sets within one plan sweep.
inline constexpr int kMaxPlanRepeats = 1000;
// Limit of the partial-contact passes of one load set (two always suffice).
inline constexpr int kMaxWedgePasses = 100;

// N = F + G of load set k; sets ex, ey with the shears acting at height Hpass.
double LoadEccentricity(TBaseRec& rec, int k, double Hpass);

// One load set's edge pressures, with the working figures of the wedge for checks.
struct EdgePressureResult {
    double pmax = 0;
    double pmin = 0; // only inside the kern
    bool inKern = true;
    double kern = 0; // 1 - 6 ex/Bx - 6 ey/By
    double ax0 = 0;  // wedge legs before the correction of the last pass
    double ay0 = 0;
    double ax = 0; // corrected wedge legs of the last pass
    double ay = 0;
    double peak = 0;
    double Vx = 0, Vy = 0; // wedge parts beyond the far edges
    double Sx = 0, Sy = 0; // their correction sums
    int passes = 0;        // partial-contact passes
};

// Pressures of load set k on the plan Bx[0] x By[0] with ex, ey of LoadEccentricity.
// `previous` is the running value the partial-contact passes compare with; `widen`
// (plan sweep only) widens a base whose resultant falls outside it.
EdgePressureResult EdgePressure(TBaseRec& rec, int k, double previous, bool widen);

// Widens and enlarges the base until every load set's pmax is within 1.2 f.
void PlanSweep(TBaseRec& rec, double Hpass, int maxRepeats = kMaxPlanRepeats);

// Governing p, pmax, pmin and pjmax on the rounded plan; pjmax is the net pressure
// for strength (the code's load factor applied).
void PressureSweep(TBaseRec& rec, const DesignCode& code, double Hpass);
