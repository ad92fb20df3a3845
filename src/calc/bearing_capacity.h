// Design bearing capacity of the subsoil and the plan of the base outside the
// pressure checks: first estimate from the axial forces, rounding to the modulus.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"

#include <string_view>

// Sets f from fk with the width term (bw above 3 m) and the depth term (d above
// 0.5 m), raised to the code's floor (1.1 fk under GBJ 7-89).
void DesignBearingCapacity(TBaseRec& rec, const DesignCode& code, double bw);

// Sets A, Bx[0], By[0] from the largest axial force and the current f; returns the
// base width of the width term (the shorter side, at most 6 m).
double FirstPlanEstimate(TBaseRec& rec);

// Column clearance of 0.3 m, enlargement by alfab and rounding up to the plan
// modulus of Bx[0] and By[0]; then A and G.
void RoundPlan(TBaseRec& rec);

// x rounded up to a whole multiple of m, unless it lies within a ten-thousandth of
// m above one: Round(x/m + 0.4999) * m, a half going to the even number.
// `modulus` names m in the error message when m is zero.
double SnapUp(double x, double m, std::string_view modulus = "取整模数");
