// The per-step check table of the sheet: its header and one fixed-width line
// per step, from the rows that ComputeStepTable works out.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"

#include "calc/step_table.h"

#include <string>
#include <vector>

extern const char* const kStepTableHeader;

// Ten right-aligned fields: step, Bx, By, H (mm), Mx, My, Asx, Asy, rx, ry; a
// number longer than its field widens it.
std::string StepTableRowText(const StepTableRow& row);

// Header on line lineNo and the rows below it, at X = 10. Returns the next line.
int DrawStepTable(const SheetState& s, SheetCanvas& c, const std::vector<StepTableRow>& rows,
                  int lineNo);
