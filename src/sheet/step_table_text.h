// The per-step check table of the sheet: its header and one fixed-width line
// per step, from the rows that ComputeStepTable works out. A sloped footing has
// one row, the section at the column's faces.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"

#include "calc/step_table.h"
#include "model/footing_shape.h"

#include <string>
#include <vector>

extern const char* const kStepTableHeader;
// The same columns, the first named for the one section of a sloped footing.
extern const char* const kSlopedStepTableHeader;

// The header for a footing of that shape.
const char* StepTableHeader(FootingShape shape);

// Ten right-aligned fields: step, Bx, By, H (mm), Mx, My, Asx, Asy, rx, ry; a
// number longer than its field widens it.
std::string StepTableRowText(const StepTableRow& row);

// Header on line lineNo and the rows below it, at X = 10. Returns the next line.
int DrawStepTable(const SheetState& s, SheetCanvas& c, const std::vector<StepTableRow>& rows,
                  int lineNo, const char* header = kStepTableHeader);
