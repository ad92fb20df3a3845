#include "preview_link.h"

#include "calc/design_record_check.h"
#include "calc/design_warnings.h"
#include "calc/step_table.h"
#include "main_window.h"
#include "sheet/preview_window.h"

#include <QMessageBox>

namespace {

// The checks the design fails, told before the sheet is shown, so that nobody
// prints it without having been warned. The sheet recomputes the same table.
void warnOfFailedChecks(QWidget* parent, const TBaseRec& rec, const FreeStrengthTexts& free) {
    TBaseRec copy = rec;
    CheckDesignRecord(copy);
    const std::vector<std::string> warnings = DesignWarnings(copy, ComputeStepTable(copy, free));
    if (warnings.empty())
        return;
    QString text = QStringLiteral("计算完成，但以下验算未满足：\n");
    for (const std::string& w : warnings)
        text += QStringLiteral("\n") + QString::fromStdString(w);
    QMessageBox::warning(parent, parent->windowTitle(), text);
}

} // namespace

void LinkPreview(TForm1& form1, TForm7& form7) {
    form1.setSheetHook([&form1, &form7](TBaseRec& rec, const FormTexts& texts) {
        warnOfFailedChecks(&form1, rec, texts.freeStrengths());
        form7.ShowSheet(rec, SheetSource{SoilText(texts), texts.freeStrengths()});
    });
    // The main window's print button stays disabled; were it enabled, it would print
    // the preview's sheet through the main window's own dialog.
    form1.setPrintCommand([&form7, &form1] { form7.PrintSheetWith(StandardPrintDialog(&form1)); });
}
