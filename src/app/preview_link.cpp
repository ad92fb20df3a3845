#include "preview_link.h"

#include "calc/design_record_check.h"
#include "calc/design_warnings.h"
#include "calc/step_table.h"
#include "main_window.h"
#include "sheet/preview_image.h"
#include "sheet/preview_window.h"
#include "sheet/sheet_date.h"
#include "sheet/sheet_output.h"
#include "window_keys.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kSizedForTheSheet = "sizedForTheSheet";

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

// Before the preview opens: large enough for the sheet's whole width (and as
// much of its height as the screen allows), at a zoom at which that width fits
// on the screen. A window the user made larger stays so.
void sizeForTheSheet(TForm7& form7, TBaseRec& rec) {
    const QScreen* screen = form7.screen();
    auto* spin = form7.findChild<QSpinBox*>(QStringLiteral("SpinEdit4"));
    auto* image = form7.findChild<QWidget*>(QStringLiteral("ImageM2"));
    if (!screen || !spin || !image)
        return;
    constexpr int kFrame = 40;  // window frame and title, roughly
    constexpr int kMargin = 10; // beside and below the sheet
    const QRect room = screen->availableGeometry();
    const int widest = std::min(room.width() - kFrame, kPreviewImageSize.width());
    SheetState s = form7.sheetState();
    s.PanX = s.PanY = 0;
    QRect extent;
    int zoom = spin->value();
    for (;; ++zoom) {
        s.SheetScale = 10.0 / zoom;
        extent = SheetExtent(s, rec, form7.sheetInputs());
        if (extent.right() + 1 + kMargin <= widest || zoom >= spin->maximum())
            break;
    }
    const int top = image->geometry().top();
    const int width = std::min(widest, extent.right() + 1 + kMargin);
    const int height = std::min(room.height() - kFrame - top, extent.bottom() + 1 + kMargin);
    form7.resize(std::max(form7.width(), width), std::max(form7.height(), top + height));
    spin->setValue(zoom);
}

// The popup menu shows the mouse mode in force.
void checkModeInMenu(TForm7& form7) {
    auto* menu = form7.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    auto* pan = form7.findChild<QAction*>(QStringLiteral("N1"));
    auto* zoom = form7.findChild<QAction*>(QStringLiteral("N2"));
    if (!menu || !pan || !zoom)
        return;
    pan->setCheckable(true);
    zoom->setCheckable(true);
    QObject::connect(menu, &QMenu::aboutToShow, &form7, [&form7, pan, zoom] {
        pan->setChecked(form7.mouseState().PanMode);
        zoom->setChecked(form7.mouseState().ZoomMode);
    });
}

} // namespace

void LinkPreview(TForm1& form1, TForm7& form7) {
    AddPreviewKeys(form7);
    checkModeInMenu(form7);
    // The preview keeps its own copy of the design: a later Save or Open changes
    // the main window's record, never the sheet that is shown or printed.
    auto shown = std::make_shared<TBaseRec>();
    form1.setSheetHook([&form1, &form7, shown](TBaseRec& rec, const FormTexts& texts) {
        warnOfFailedChecks(&form1, rec, texts.freeStrengths());
        *shown = rec;
        form7.DrawIntoImage(
            *shown, SheetSource{SoilText(texts), texts.freeStrengths(), SheetDateTimeText()});
        // Not modal: the form stays usable, and the next Calculate redraws this.
        // The first showing of a run fits the sheet's width; later the user's
        // size and zoom stand.
        if (!form7.property(kSizedForTheSheet).toBool()) {
            sizeForTheSheet(form7, *shown);
            form7.setProperty(kSizedForTheSheet, true);
        }
        form7.show();
        form7.raise();
        form7.activateWindow();
        if (auto* image = form7.findChild<QWidget*>(QStringLiteral("ImageM2")))
            image->setFocus();
    });
    // The main window's print button prints the design of the last Calculate
    // through the main window's own dialog.
    form1.setPrintCommand([&form7, &form1] { form7.PrintSheetWith(StandardPrintDialog(&form1)); });
}
