// Printing the calculation sheet: its pages (one unless it is longer), one sheet unit = 1/180 inch
// at the printer's resolution, job title "Varimo-" + footing name.
#pragma once

#include "sheet/sheet_output.h"
#include "sheet/sheet_state.h"
#include "sheet/sheet_text.h"

#include "model/design_error.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Shows the printer's settings to the user, who may change them (printer, paper,
// a PDF file instead of a printer); true when the user chose to print.
using PrintDialogRunner = std::function<bool(QPrinter&)>;

// The standard print dialog over the given window.
PrintDialogRunner StandardPrintDialog(QWidget* parent);

// The printer reports no usable resolution, or the job could not be written.
class PrintError : public DesignError {
  public:
    using DesignError::DesignError;
};

inline constexpr const char* kNoDeviceModeMessage = "Could not initialize TDeviceMode structure";

// Runs the dialog and, unless it is cancelled, prints the sheet (each of its
// SheetPages on a page of paper) with
// a white background, SheetScale = printer dots per inch / 180 and the drawing
// scale and pan of `s` (the pan taken as printer dots). A resolution of 0 or less
// raises PrintError(kNoDeviceModeMessage) before anything changes. The sheet is
// checked and laid out before the job starts, so a sheet that cannot be drawn
// starts no job. On return, normal or by an error, s.SheetScale and
// s.DrawingToPrinter are as they were; s.TextSize and s.PivotY are those of the
// printed sheet.
void PrintSheet(QPrinter& printer, const PrintDialogRunner& dialog, SheetState& s,
                const FootingDesign& design, const SheetInputs& in);
