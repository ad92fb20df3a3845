// DrawSheet: the whole calculation sheet of the footing in the record, onto any
// canvas — text block, results, per-step table, plan and section.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"
#include "sheet_text.h"

#include "model/base_rec.h"

// Refuses a record or state the sheet cannot be drawn from: fewer than 1 or more
// than 6 steps, a load count outside 1 … 6 (DesignError); a drawing scale or
// screen scale that is not positive, a value that is not a finite number
// (CalcError). The message names the quantity.
void CheckSheetInput(const SheetState& s, const TBaseRec& rec);

// Checks, computes the per-step table (which writes the working fields ex, ey,
// pjmax, pjmin, pjI and fy of the record) and only then draws, so an error leaves
// the canvas untouched. Sets s.TextSize and s.PivotY; throws DesignError.
void DrawSheet(SheetState& s, SheetCanvas& c, TBaseRec& rec, const SheetInputs& in);
