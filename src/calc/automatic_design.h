// The automatic design: sizing, moments and bars, steps, and the bars of every
// section; under GB 50007-2011 the height is raised by its modulus until the shear
// of every section (8.2.9) holds too.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"
#include "model/materials.h"
#include "step_table.h"

#include <vector>

// Most raises of the height for shear before the design stops with a message.
inline constexpr int kMaxShearRaises = 200;

// Returns the passes of the last sizing loop; `steps`, when given, receives the
// per-step table of the footing designed (the one its bars were checked with).
// Throws CalcError where shear still fails after kMaxShearRaises raises.
int AutomaticDesign(TBaseRec& rec, const DesignCode& code,
                    std::vector<StepTableRow>* steps = nullptr);
