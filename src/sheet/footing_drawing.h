// The plan and the section of the footing (stepped or sloped) below the step table, with
// their dimension chains and the bottom bars, at the drawing scale 1:ScaleDenom.
#pragma once

#include "footing_geometry.h"
#include "sheet_canvas.h"
#include "sheet_state.h"

#include "model/base_rec.h"

// Draws below PivotY (the top of the drawing block). Needs 1 <= BaseStep <= 6 and
// ScaleDenom > 0 (DrawSheet checks both). Shrinks TextSize to 0.8 of the text
// block's for the annotations; leaves the canvas font selected again and every
// font it made deleted.
void DrawFootingDrawings(SheetState& s, SheetCanvas& c, const TBaseRec& rec);
// The same from the geometry of the record; positions come from its metres
// with the sheet's own rounding, texts from its dimensions.
void DrawFootingDrawings(SheetState& s, SheetCanvas& c, const FootingGeometry& g);
