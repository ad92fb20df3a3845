// The six drawing operations of the sheet: points in sheet units mapped to device
// pixels with the zoom, the pan and the pivot of the current drawing block.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"

#include <string>
#include <string_view>

// The largest device coordinate, far beyond any page.
inline constexpr double kDeviceCoordinateLimit = 1.0e9;

// A whole number of device pixels (already rounded as the caller wants), checked
// to fit a device coordinate (kDeviceCoordinateLimit); throws CalcError otherwise.
int ToDevice(double whole);
// Rounds half to even, then ToDevice.
int RoundToDevice(double value);
// Rounds half to even for a whole number shown as text (mm values); throws
// CalcError when it is not finite or too large to be one.
long long RoundToWhole(double value);
// A length in metres as whole millimetres (WholeMillimetres); throws CalcError
// as RoundToWhole does.
long long WholeMm(double metres);

// x in sheet units from the left edge: rounded(x · SheetScale) + PanX.
int DeviceX(const SheetState& s, double x);
// y = PivotY + a distance in sheet units; only the distance is scaled:
// rounded((y − PivotY) · SheetScale + PivotY) + PanY.
int DeviceY(const SheetState& s, double y);

void SheetMoveTo(const SheetState& s, SheetCanvas& c, double x, double y);
void SheetLineTo(const SheetState& s, SheetCanvas& c, double x, double y);
void SheetRectangle(const SheetState& s, SheetCanvas& c, double x1, double y1, double x2,
                    double y2);
void SheetEllipse(const SheetState& s, SheetCanvas& c, double x1, double y1, double x2, double y2);
void SheetTextOut(const SheetState& s, SheetCanvas& c, std::string_view text, double x, double y);

// One line of the text block at X sheet units and Y device pixels (only PanY is
// added to Y). Each "^" raises the one character after it: written at the same
// top with a cell height of 0.6 · TextSize; the rest at character height
// TextSize. "^^" is one "^" at character height (user text, see
// LiteralCarets). The whole line is written, however long. Leaves the canvas
// font at height −TextSize and the alignment at left/top.
void TextOutSup(const SheetState& s, SheetCanvas& c, int X, int Y, std::string_view text);

// User text (a footing or soil name) for a line of TextOutSup, shown as typed:
// every "^" doubled. The marker raises characters of the program's own texts only.
std::string LiteralCarets(std::string_view text);
// The line as written, for outputs without raised characters (DXF): "^^" back to "^".
std::string PlainCarets(std::string_view text);
