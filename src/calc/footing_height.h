// Footing height from the punching check of the column, and the sizing loop that
// repeats plan, pressures and height until the height settles.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"
#include "model/materials.h"

// Limit of passes of the sizing loop.
inline constexpr int kMaxSizingPasses = 100;

// Effective depth the punching check of the column needs, from the governing net
// pressure pjmax and ft, with the resistance of the code for a section of height h.
double PunchingDepth(const TBaseRec& rec, const DesignCode& code, double h, double pjmax);

// Sets H[0] from the effective depth: enlargement, overhang rules, cover, height
// modulus and minimum height.
void FootingHeight(TBaseRec& rec, double h0);

// The whole automatic sizing: f, plan, pressures, ft and H[0]. Returns the number
// of passes of the sizing loop. Hfloor: a height H[0] is not to go below (the
// height another check asked for; 0: none).
int SizeFooting(TBaseRec& rec, const DesignCode& code, int maxPasses = kMaxSizingPasses,
                double Hfloor = 0);
