// Division of the footing height into steps and the plan size of every upper step
// from punching, bending with the base reinforcement, overhang and plan modulus.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"

#include <vector>

// Limit of passes of each bending search.
inline constexpr int kMaxBendingPasses = 1000;

// Number of steps, 1 to 3: enough to keep every step within HsMax (mm), raised to
// the largest count that keeps every step at least HsMin (mm) over h0 (m).
int StepCount(double H0, double h0, double HsMax, double HsMin);

// Root of q2 x² - q1 x + q0 = 0 in the form that keeps its digits when q2 is near
// zero, and gives q0 / q1 when it is zero: 2 q0 / (q1 + sqrt(q1² - 4 q2 q0)).
double PunchingRoot(double q2, double q1, double q0, int step);

// Widths each rule asks of one step, before the overhang limit and the modulus.
struct StepWidths {
    int k = 0;         // step index, 1 = the step on the base
    double punchX = 0; // x width from punching in x
    double punchY = 0; // y width from punching in y
    double bendX = 0;  // x width from bending in x
    double bendY = 0;  // y width from bending in y
};

// Sets BaseStep, the step sizes Bx[k], By[k] (k = 1 … n-1), the section depths
// H[j] (j = 1 … n-1) and the column entry Bx[n], By[n], by the code's punching
// resistance, net-pressure factor and face moment. pjc and h0 come from the
// reinforcement stage; ft, fy, Asx and Asy are read from the record. `trace`, when
// given, receives the widths of every sized step in the order they were sized.
void SteppedFootingStage(TBaseRec& rec, const DesignCode& code, double pjc, double h0,
                         std::vector<StepWidths>* trace = nullptr,
                         int maxBendingPasses = kMaxBendingPasses);
