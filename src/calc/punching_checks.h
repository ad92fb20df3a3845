// The punching checks of a footing at the column face and every step face, both
// directions (GB 50007-2011 8.2.8, the section ending at the base side where the
// 45° line leaves the base), as entries of the design's list of checks.
#pragma once

#include "check_figures.h"
#include "design_code.h"
#include "model/base_rec.h"

#include <vector>

// Section i as in the per-step table (1 = the column face at H[0] - aas, then the
// step faces outward at H[i-1] - aas); id "punching-x-<i>" / "punching-y-<i>".
// pj: the net pressure of the basic combination that loads Al, kPa (the table's
// largest corner pressure). Only sections whose Al carries load are returned.
std::vector<CheckFigures> PunchingChecks(const TBaseRec& rec, const DesignCode& code, double pj);
