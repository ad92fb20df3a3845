// The "验算" table of the sheet: every check of the design on a line of its own
// (what, clause, demand, capacity, unit, ratio, "满足" or "不满足"), with the notes
// its checks need, under the editions that make the footing checks of GB 50007-2011.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"
#include "sheet_text.h"

#include "calc/footing_design.h"

#include <vector>

// The header, one line per check (a clause too wide for the page goes on over
// lines, each ending after a "、" of it), then the notes. Empty for an edition without the table
// (GBJ 7-89 sheets keep their lines).
std::vector<SheetTextLine> CheckTableLines(const FootingDesign& design);

// The lines of CheckTableLines from line lineNo on, at X = 10. Returns the next line.
int DrawCheckTable(const SheetState& s, SheetCanvas& c, const FootingDesign& design, int lineNo);
