// The sloped (锥形) footing: the checks of its shape, the one design stage it
// has instead of the step sizing, the width of its column-face shear section
// (GB 50007-2011 Appendix U.0.2) and its body for the quantities.
//
// A designed sloped footing is held as a one-step footing: BaseStep = 1, Bx[0],
// By[0] the base, Bx[1], By[1] the column, H[0] the total height H; the edge
// height h1 and the platform come from the input (Slope, PlatformX/PlatformY).
#pragma once

#include "footing_body.h"
#include "model/base_rec.h"

// Whether the record holds a sloped footing.
bool IsSloped(const FootingInput& input);

// The input of the shape alone, before any design: h1 above zero, the ledge not
// negative, both finite. Throws InputError with the form's names.
void CheckSlopedInput(const FootingInput& input);

// The designed (or entered) footing against its shape: h1 below H and above as, the platform
// narrower than the base in both directions. Throws InputError.
void CheckSlopedFooting(const TBaseRec& rec);

// Instead of the step sizing: the footing as one step under the column.
void SlopedFootingStage(TBaseRec& rec);

// The lowest height the automatic design starts from: the first multiple of the
// height modulus above h1 (a sloped footing needs a slope).
double SlopedHeightFloor(const TBaseRec& rec);

// b0 of Appendix U.0.2 at the column face, m: [1 − 0.5·(h1′/h0)·(1 − b2/b1)]·b1,
// b1 the base across the section, b2 the platform across it, h1′ the height of the
// sloped part, h0 the effective depth at the column face.
double SlopedShearWidth(double b1, double b2, double h1Sloped, double h0);

// The same for the record's footing, the section across x (alongX) or y.
double SlopedShearWidthOf(const TBaseRec& rec, bool alongX);

// The slope of one direction, rise over run: (H − h1) / ((base − platform)/2).
// Throws InputError where the run is not positive.
double SlopeRatio(const TBaseRec& rec, bool alongX);

// The body the quantities are taken from.
SlopedBody SlopedBodyOf(const TBaseRec& rec);
