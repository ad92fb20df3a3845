// The per-step check table of the calculation sheet: sizes, moments, areas and
// punching ratios of every step, worked out once with the design.
#pragma once

#include "model/base_rec.h"
#include "model/materials.h"

#include <vector>

struct StepTableRow {
    int i = 0;                    // step number, 1 = the base
    double Bx = 0, By = 0, H = 0; // m: Bx[i-1], By[i-1], H[i-1]
    double Mx = 0, My = 0;        // kN·m at the faces of the block
    double Asx = 0, Asy = 0;      // mm²/m
    double rx = 0, ry = 0;        // punching ratios h0/need, 1 or more: met
    double h0 = 0;                // m, effective depth of the row's section
    double needX = 0, needY = 0;  // m, effective depth the punching check needs
    // The basic combinations (indices into the basic list) that give Mx, My and
    // the punching pressure.
    int mxCombination = 0, myCombination = 0, punchingCombination = 0;
};

// By the code of the record's edition. Writes only fy (from the reinforcement
// table) into the record. Throws CalcError on an arithmetic fault.
// Part of DesignFooting: nothing outside the calculation runs it.
std::vector<StepTableRow> ComputeStepTable(TBaseRec& rec);
