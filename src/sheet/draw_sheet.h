// DrawSheet: the whole calculation sheet of the footing in the record, onto any
// canvas — text block, results, per-step table, plan and section.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"
#include "sheet_text.h"

#include "calc/footing_design.h"

// Refuses a state the sheet cannot be drawn with: a drawing scale or screen scale
// that is not positive (CalcError naming it). The design was checked when it was made.
void CheckSheetInput(const SheetState& s);

// Checks the state and only then draws the finished design, so an error leaves
// the canvas untouched. Computes nothing of the design. Sets s.TextSize and
// s.PivotY; throws DesignError.
void DrawSheet(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in);
