// The block "地基土层" of the calculation sheet, after the per-step table: the
// layers as entered, then the weak underlying layers and the settlement where
// the edition makes them. Nothing for a footing without layers.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"

#include "calc/footing_design.h"

#include <string>
#include <vector>

// The block's lines, texts with their "^" marks; empty without layers.
std::vector<std::string> SoilBlockLines(const FootingDesign& design);

// Draws SoilBlockLines from line `lineNo` on; returns the number of the next line.
int DrawSoilBlock(const SheetState& s, SheetCanvas& c, const FootingDesign& design, int lineNo);
