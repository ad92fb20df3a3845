// Shear of a column footing (GB 50007-2011 8.2.9 with Appendix U): where the
// punching pyramid runs out of the base, every vertical section at the column face
// and at the step faces is checked for Vs <= 0.7 βhs ft A0.
//
// Sections follow the per-step table: section i = 1 runs along the column faces at
// the depth H[0] - aas, section i >= 2 along the faces of step BaseStep - i + 1 at
// the depth H[i-1] - aas. Direction x: the sections across x (the overhang along x,
// widths across it By); y the other way round.
#pragma once

#include "check_figures.h"
#include "design_code.h"
#include "model/base_rec.h"

#include <vector>

// βhs = (800/h0)^¼ with h0 in mm, taken as 800 below 800 and 2000 above 2000.
double ShearHeightFactor(double h0);

// Whether the clause asks for shear in a direction: the base side across the
// sections (By for x) is not wider than the column side across them + 2 h0, with
// h0 = H[0] - aas.
bool ShearApplies(const TBaseRec& rec, bool alongX);

// b0 of Appendix U at section i, m. At a step face: the width of the step below it
// (the base for the outermost). At the column face of a stepped footing: the widths
// of the layers the section cuts, weighted by their effective heights,
// Σ bi h0i / Σ h0i (U.0.1-1 for two steps, the same weighting for three); the
// layer on the base has the height H[BaseStep-1] - aas. At the column face of a
// sloped footing: U.0.2 (SlopedShearWidthOf).
double ShearSectionWidth(const TBaseRec& rec, bool alongX, int section);

// Vs at a section `offset` from the centre of the base (kN): the largest over the
// basic combinations of the net pressure integrated over the part of the base beyond
// the section on the more loaded side. The net pressure is the combination's factor
// times the contact
// pressure of the rigid base (linear in the kern, the exact partly lifted plane
// outside it) less G/A, and never taken below zero: the weight of footing and soil
// does not relieve the section, on the safe side of the clause's average pressure.
double ShearForceBeyond(const TBaseRec& rec, const DesignCode& code, bool alongX, double offset);

// The check at one section, id "shear-x-<i>" / "shear-y-<i>", for the footing in the
// record (plan, steps, H, aas, ft, loads). `applies` follows ShearApplies and the
// code (GB 50007-2011 only).
CheckFigures ShearCheck(const TBaseRec& rec, const DesignCode& code, bool alongX, int section);

// The checks of every section that applies: x sections 1 … n, then y.
std::vector<CheckFigures> ShearChecks(const TBaseRec& rec, const DesignCode& code);

// Whether every shear check that applies is met.
bool ShearHolds(const TBaseRec& rec, const DesignCode& code);

// Step sizing: the smallest width x (along the direction) of a step in which the
// section at its face, x/2 from the centre, with effective depth h0 and b0 =
// b0Base + b0Slope·x, carries Vs; searched between lo and the base side. Where even
// the base side's width does not, the base side.
double ShearStepWidth(const TBaseRec& rec, const DesignCode& code, bool alongX, double h0,
                      double b0Base, double b0Slope, double lo);

// Resistance of a section of width b0 and effective depth h0 (m), kN:
// 0.7 βhs ft b0 h0, ft in N/mm².
double ShearResistance(double ft, double b0, double h0);
