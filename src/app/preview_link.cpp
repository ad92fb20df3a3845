#include "preview_link.h"

#include "main_window.h"
#include "sheet/preview_window.h"

void LinkPreview(TForm1& form1, TForm7& form7) {
    form1.setSheetHook([&form7](TBaseRec& rec, const FormTexts& texts) {
        form7.ShowSheet(rec, SheetSource{SoilText(texts), texts.freeStrengths()});
    });
    // The main window's print button stays disabled; were it enabled, it would print
    // the preview's sheet through the main window's own dialog.
    form1.setPrintCommand([&form7, &form1] { form7.PrintSheetWith(StandardPrintDialog(&form1)); });
}
