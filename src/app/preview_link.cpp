#include "preview_link.h"

#include "main_window.h"
#include "sheet_ui/preview_window.h"

#include <QMessageBox>

namespace {

// The checks the design fails, told before the sheet is shown, so that nobody
// prints it without having been warned.
void warnOfFailedChecks(QWidget* parent, const FootingDesign& design) {
    if (design.warnings.empty())
        return;
    QString text = QStringLiteral("计算完成，但以下验算未满足：\n");
    for (const std::string& w : design.warnings)
        text += QStringLiteral("\n") + QString::fromStdString(w);
    QMessageBox::warning(parent, parent->windowTitle(), text);
}

} // namespace

void LinkPreview(TForm1& form1, TForm7& form7) {
    form1.setSheetHook([&form1, &form7](const FootingDesign& design, const FormTexts& texts) {
        warnOfFailedChecks(&form1, design);
        form7.ShowSheet(design, SheetSource{SoilText(texts)});
    });
    // The main window's print button stays disabled; were it enabled, it would print
    // the preview's sheet through the main window's own dialog.
    form1.setPrintCommand([&form7, &form1] { form7.PrintSheetWith(StandardPrintDialog(&form1)); });
}
