// State of the sheet canvas: how sheet units (1/180 inch) map to device pixels,
// the drawing scale, the pan offset, and the values DrawSheet leaves behind.
#pragma once

#include <cstdint>

struct SheetState {
    double SheetScale = 10.0 / 17.0; // device pixels per sheet unit
    bool DrawingToPrinter = false;   // white background instead of silver
    std::int32_t ScaleDenom = 100;   // drawings at 1:ScaleDenom
    std::int32_t PanX = 0;           // pan offset in device pixels, added after scaling
    std::int32_t PanY = 0;
    std::int32_t PivotY = 0;   // device y of the top of the current drawing block
    std::int32_t TextSize = 0; // character height in device pixels
};

// Drawings use 7.085 sheet units per millimetre of paper (not 180/25.4).
inline constexpr double kSheetUnitsPerMm = 7.085;
