// The checks a finished design can fail and still be shown: the texts that warn
// of them, the same for the main window, the batch tool and any other report.
#pragma once

#include "model/base_rec.h"
#include "step_table.h"

#include <string>
#include <vector>

// p > f: the mean base pressure above the design bearing capacity.
bool MeanPressureExceeds(const TBaseRec& rec);
// pmax > 1.2 f: the edge pressure above its limit.
bool EdgePressureExceeds(const TBaseRec& rec);

// One Chinese sentence per failed check, in the order of the sheet: p > f,
// pmax > 1.2 f, then each step's punching ratio below 1 (x, then y). Empty when
// every check is met. `steps` is the per-step table of the same record.
std::vector<std::string> DesignWarnings(const TBaseRec& rec,
                                        const std::vector<StepTableRow>& steps);
