// DrawSheet: the whole calculation sheet of the footing in the record, onto any
// canvas — text block, results, per-step table, plan and section — on as many
// A4 pages as it needs.
#pragma once

#include "footing_geometry.h"
#include "sheet_canvas.h"
#include "sheet_state.h"
#include "sheet_text.h"

#include "calc/footing_design.h"

#include <cstdint>
#include <vector>

// Refuses a state the sheet cannot be drawn with: a drawing scale or screen scale
// that is not positive (CalcError naming it). The design was checked when it was made.
void CheckSheetInput(const SheetState& s);

// The printable height of an A4 page (297 mm less two 10 mm margins) in sheet units.
inline constexpr double kSheetPageUnits = 277 * 180 / 25.4;
// What of it a sheet's lines and drawings may fill: the book puts a header line
// above the sheet and the page number below it.
inline constexpr double kSheetPageRoomUnits = kSheetPageUnits - 25 - 50;

// Where a sheet's pages break. The text lines of the sheet are numbered from 1 as
// on one long page; a page holds lines first … last (none where last < first),
// after the two lines of the continuation header on every page but the first
// and the column header (line `header`) of a table it goes on with, and the plan
// and section where `drawings` is set.
struct SheetPage {
    int first = 1, last = 0;
    bool drawings = false;
    int header = 0;
};

// The pages of the sheet: one where the text and the drawings fit an A4 page at
// the drawing scale (drawn as a sheet always was); otherwise the lines go on over
// continuation pages, broken between lines, never after the first line of a
// block, a table's column header repeated, and the drawings follow the last line where they fit
// whole below it, else on a page of their own (drawings too large for any page at
// the chosen scale stay under the last line, as always). Decided in sheet units,
// whatever the device.
std::vector<SheetPage> SheetPages(const SheetState& s, const FootingDesign& design,
                                  const SheetInputs& in);

// What drawing a sheet works out before it draws: the footing's geometry and the
// pages (SheetPages). Both hang on the design, the inputs and the drawing scale
// (ScaleDenom) alone, not on the zoom or the pan, so a preview that redraws on
// every pan step works them out once and keeps them.
struct SheetLayout {
    FootingGeometry geometry;
    std::vector<SheetPage> pages;
    std::int32_t scaleDenom = 0; // the drawing scale the pages were found at
    // How far from the origin the sheet reaches, in sheet units: its lines and its
    // drawings one under the other, on as many pages as it has.
    double reach = 0;
};

// Checks the state (CheckSheetInput) and works out the layout; throws DesignError
// for a footing that cannot be drawn.
SheetLayout LayOutSheet(const SheetState& s, const FootingDesign& design, const SheetInputs& in);

// Whether every device coordinate of the sheet drawn with `s` surely fits
// (ToDevice), judged from the layout's reach with a wide margin. False says only
// that drawing it is the way to know.
bool SheetSurelyInRange(const SheetState& s, const SheetLayout& layout);

// The layout of a sheet whose pages LayOutSheet found before for this design,
// these inputs and this drawing scale: they are not worked out again (no reach).
SheetLayout LayOutSheet(const SheetState& s, const FootingDesign& design,
                        std::vector<SheetPage> pages);

// Checks the state and only then draws the finished design, so an error leaves
// the canvas untouched. Computes nothing of the design. Sets s.TextSize and
// s.PivotY (of the last page); throws DesignError. The pages of a sheet longer
// than one stand one under the other, each an A4 page's height below the one
// before (device pixels rounded up), a line across between them.
void DrawSheet(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in);
// The same with the layout LayOutSheet gave for this design and these inputs; a
// layout of another drawing scale is worked out again.
void DrawSheet(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in,
               const SheetLayout& layout);

// Page `page` (from 0) of SheetPages alone, as DrawSheet draws a one-page sheet:
// for the outputs with pages (PDF, printing, the book).
void DrawSheetPage(SheetState& s, SheetCanvas& c, const FootingDesign& design,
                   const SheetInputs& in, int page);
void DrawSheetPage(SheetState& s, SheetCanvas& c, const FootingDesign& design,
                   const SheetInputs& in, const SheetLayout& layout, int page);

// Device pixels from the top of one page of a long sheet to the next in DrawSheet.
int SheetPageStride(const SheetState& s);
