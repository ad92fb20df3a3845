// The per-step check table of the calculation sheet: sizes, moments, areas and
// punching ratios of every step, recomputed from the record on every drawing.
#pragma once

#include "model/base_rec.h"
#include "model/materials.h"

#include <vector>

struct StepTableRow {
    int i = 0;                    // step number, 1 = the base
    double Bx = 0, By = 0, H = 0; // m: Bx[i-1], By[i-1], H[i-1]
    double Mx = 0, My = 0;        // kN·m at the faces of the block
    double Asx = 0, Asy = 0;      // mm²/m
    double rx = 0, ry = 0;        // punching ratios, 1 or more: met
};

// By the code of the record's edition. Writes only the working fields ex, ey,
// pjmax, pjmin, pjI and fy of the record. Throws CalcError on an arithmetic fault.
std::vector<StepTableRow> ComputeStepTable(TBaseRec& rec, const FreeStrengthTexts& free);
