// The check of a finished design before any of it is shown: the sheet, the batch
// tool's JSON and anything else that reports a design refuse the same records.
#pragma once

#include "model/base_rec.h"

// Refuses a record whose results cannot be shown: a step count or load count
// outside 1 … 6 (DesignError), a value that is not a finite number, or a length
// too large to be shown in whole millimetres, or steps that cannot be built (a
// step of no height, one wider than the step below: CalcError). The message
// names the quantity.
void CheckDesignRecord(const TBaseRec& rec);
