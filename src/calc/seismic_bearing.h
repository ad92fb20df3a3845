// The seismic bearing checks of GB 50011-2010 4.2.3 and 4.2.4, for an edition that
// forms seismic combinations from an earthquake case: under D+0.5L±E the mean
// pressure within faE = ζa·fa, the edge pressure within 1.2 faE, and the part of
// the base without contact pressure no more than 15 %.
#pragma once

#include "check_figures.h"
#include "design_code.h"
#include "model/base_rec.h"

#include <vector>

// The share of the Bx × By base that a rigid base's pressure leaves without
// contact under N at (ex, ey), N > 0: 0 inside the kern.
double LiftedShare(double N, double ex, double ey, double Bx, double By, int loadSet);

// "seismic-bearing-mean", "seismic-bearing-edge" and "seismic-zero-pressure", each
// the largest over the seismic bearing combinations; none where there is no
// earthquake case.
std::vector<CheckFigures> SeismicBearingChecks(const TBaseRec& rec, const DesignCode& code);
