// Whether the steps of a footing can be built: every step of positive height,
// every step no wider than the one below it and the column no wider than the top
// step. The step division tries fewer steps until this holds, and the record
// check refuses any footing for which it does not.
#pragma once

#include "model/base_rec.h"

#include <string>

// The depths H[1 … n−1] and H[0] give every step a positive height: H[0] >
// H[1] > … > H[n−1] > 0 (H[j] is the depth at the face of step n − j). The
// first fault as a message naming the step, or empty.
std::string StepHeightsProblem(const TBaseRec& rec);

// Bx, By of steps 0 … n, the column last, never grow upward. The first fault as
// a message naming the step, or empty.
std::string StepPlansProblem(const TBaseRec& rec);

// Heights, then plans.
std::string StepShapeProblem(const TBaseRec& rec);
