#include "print_sheet.h"

#include "sheet/draw_sheet.h"
#include "sheet/recording_canvas.h"
#include "sheet/sheet_output.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Puts back the preview's zoom and background however the job ends.
class RestoreScreenState {
  public:
    explicit RestoreScreenState(SheetState& s)
        : s_(s), scale_(s.SheetScale), toPrinter_(s.DrawingToPrinter) {}
    ~RestoreScreenState() {
        s_.SheetScale = scale_;
        s_.DrawingToPrinter = toPrinter_;
    }
    RestoreScreenState(const RestoreScreenState&) = delete;
    RestoreScreenState& operator=(const RestoreScreenState&) = delete;

  private:
    SheetState& s_;
    double scale_;
    bool toPrinter_;
};

int printerResolution(QPrinter& printer) {
    int dpi = printer.resolution();
    if (dpi <= 0 && printer.outputFormat() == QPrinter::NativeFormat) {
        // Load the current printer again and ask once more.
        printer.setPrinterName(printer.printerName());
        dpi = printer.resolution();
    }
    return dpi;
}

} // namespace

PrintDialogRunner StandardPrintDialog(QWidget* parent) {
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

void PrintSheet(QPrinter& printer, const PrintDialogRunner& dialog, SheetState& s,
                const FootingDesign& design, const SheetInputs& in) {
    // Named before the dialog, which offers the name for a PDF file.
    printer.setDocName(PrintJobTitle(design.rec));
    if (!dialog(printer))
        return;
    const int dpi = printerResolution(printer);
    if (dpi <= 0)
        throw PrintError(kNoDeviceModeMessage);

    RestoreScreenState restore(s);
    s.SheetScale = dpi / 180.0;
    s.DrawingToPrinter = true;

    // A dry run first: most print engines cannot take back a started page, so a
    // sheet that cannot be drawn must fail before the job begins.
    {
        SheetState trial = s;
        RecordingCanvas nowhere;
        DrawSheet(trial, nowhere, design, in);
    }
    const std::size_t pages = SheetPages(s, design, in).size();

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError("无法开始打印作业，请检查打印机设置。");
    try {
        for (std::size_t k = 0; k < pages; ++k) {
            if (k > 0 && !printer.newPage())
                throw PrintError("打印作业未能完成。");
            DrawSheetPageOnPainter(painter, s, design, in, static_cast<int>(k));
        }
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw PrintError("打印作业未能完成。");
}
