// DrawSheet: the whole calculation sheet of the footing in the record, onto any
// canvas — text block, results, per-step table, plan and section.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"
#include "sheet_text.h"

#include "model/base_rec.h"

// Refuses a state the sheet cannot be drawn with (a drawing scale or screen scale
// that is not positive: CalcError), then a record no output may show
// (CheckDesignRecord). The message names the quantity.
void CheckSheetInput(const SheetState& s, const TBaseRec& rec);

// Checks, computes the per-step table (which writes the working fields ex, ey,
// pjmax, pjmin, pjI and fy of the record) and only then draws, so an error leaves
// the canvas untouched. Sets s.TextSize and s.PivotY; throws DesignError.
void DrawSheet(SheetState& s, SheetCanvas& c, TBaseRec& rec, const SheetInputs& in);
