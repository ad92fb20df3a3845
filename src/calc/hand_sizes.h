// Hand-entered step sizes: refuse sizes that cannot describe a footing, then check
// the footing as entered (bearing capacity, pressures, moments, areas, bars).
#pragma once

#include "design_code.h"
#include "model/base_rec.h"
#include "model/materials.h"
#include "step_table.h"

#include <vector>

// Title of the step table on the form, named in the messages.
inline constexpr const char* kStepTableTitle = "基础各阶尺寸、弯矩、配筋、抗剪及抗冲切验算表";

// Throws InputError naming the row and column of the step table for: a size or
// height of zero or less, a step wider than the one below it, a top step narrower
// than the column, a height above the one in the row before.
void ValidateHandSizes(const TBaseRec& rec);

// Checks the entered footing without changing any entered size: f with the shorter
// base side (at most 6 m), A and G, the pressure sweep with the lever arm H[0], ft,
// the reinforcement stage and the column entry Bx[BaseStep], By[BaseStep].
// `steps`, when given, receives the per-step table the bars were checked with.
void CheckHandSizes(TBaseRec& rec, const DesignCode& code,
                    std::vector<StepTableRow>* steps = nullptr);
