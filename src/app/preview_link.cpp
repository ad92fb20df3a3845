#include "preview_link.h"

#include "main_window.h"
#include "sheet/sheet_date.h"
#include "sheet/sheet_output.h"
#include "sheet_ui/preview_image.h"
#include "sheet_ui/preview_window.h"
#include "window_keys.h"

#include <QAction>
#include <QMargins>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kSizedForTheSheet = "sizedForTheSheet";

// The checks the design fails, told before the sheet is shown, so that nobody
// prints it without having been warned.
void warnOfFailedChecks(QWidget* parent, const FootingDesign& design) {
    if (design.warnings.empty())
        return;
    // After the failed checks' sentences come those of the construction rules.
    const auto failed = std::count_if(design.checks.begin(), design.checks.end(),
                                      [](const Check& c) { return !c.met; });
    const bool rules = design.warnings.size() > static_cast<std::size_t>(failed);
    QString text = rules ? QStringLiteral("计算完成，但以下验算或构造要求未满足：\n")
                         : QStringLiteral("计算完成，但以下验算未满足：\n");
    for (const std::string& w : design.warnings)
        text += QStringLiteral("\n") + QString::fromStdString(w);
    QMessageBox::warning(parent, parent->windowTitle(), text);
}

constexpr int kMargin = 10; // beside and below the sheet
// Less room than this beside the form, and the preview is not put there.
constexpr int kNarrowestBeside = 480;

// Before the preview opens: as wide as the sheet (at most `widest` pixels
// inside its frame) and as much of its height as the screen allows, at a zoom
// at which the sheet's width fits. A window the user made larger stays so,
// within `widest`.
void sizeForTheSheet(TForm7& form7, const FootingDesign& design, int widest, int highest) {
    auto* spin = form7.findChild<QSpinBox*>(QStringLiteral("SpinEdit4"));
    auto* image = form7.findChild<QWidget*>(QStringLiteral("ImageM2"));
    if (!spin || !image)
        return;
    widest = std::min(widest, kPreviewImageSize.width());
    SheetState s = form7.sheetState();
    s.PanX = s.PanY = 0;
    QRect extent;
    int zoom = spin->value();
    for (;; ++zoom) {
        s.SheetScale = 10.0 / zoom;
        extent = SheetExtent(s, design, form7.sheetInputs());
        if (extent.right() + 1 + kMargin <= widest || zoom >= spin->maximum())
            break;
    }
    const int top = image->geometry().top();
    const int width = std::min(widest, extent.right() + 1 + kMargin);
    const int height = std::min(highest - top, extent.bottom() + 1 + kMargin);
    form7.resize(std::min(widest, std::max(form7.width(), width)),
                 std::max(form7.height(), top + height));
    spin->setValue(zoom);
}

// The frame a window manager puts around a window, as the main window has it.
QMargins frameOf(const QWidget& w) {
    const QRect f = w.frameGeometry();
    const QRect g = w.geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Shows the preview where it leaves the form usable: beside it, right or left,
// where the screen has room. On the first showing of a run the preview is also
// sized for the sheet; when neither side has room for it then, the form goes
// to the screen's left edge to make room on its right. Without room at all the
// preview shows centred, over the form, as a dialog does.
void showBesideTheForm(QWidget& form1, TForm7& form7, const FootingDesign& design, bool first) {
    const QScreen* screen = form1.screen();
    if (!screen) {
        form7.show();
        return;
    }
    const QRect room = screen->availableGeometry();
    const QMargins frame = frameOf(form1);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const auto rightRoom = [&] {
        return room.right() - form1.frameGeometry().right() - frameWidth;
    };
    const auto leftRoom = [&] { return form1.frameGeometry().left() - room.left() - frameWidth; };
    if (first) {
        if (std::max(rightRoom(), leftRoom()) < std::max(kNarrowestBeside, form7.width()))
            form1.move(room.left() + (form1.pos().x() - form1.frameGeometry().left()),
                       form1.pos().y());
        const int beside = std::max(rightRoom(), leftRoom());
        sizeForTheSheet(form7, design,
                        beside >= kNarrowestBeside ? beside : room.width() - frameWidth,
                        room.height() - frameHeight);
    }
    const bool visible = form7.isVisible();
    form7.show(); // a preview shown again is centred by its own window first
    if (visible)
        return;
    const int width = form7.width() + frameWidth;
    const int height = form7.height() + frameHeight;
    const QRect f = form1.frameGeometry();
    const int y = std::max(room.top(), std::min(f.top(), room.bottom() + 1 - height));
    if (rightRoom() >= form7.width())
        form7.move(f.right() + 1, y);
    else if (leftRoom() >= form7.width())
        form7.move(f.left() - width, y);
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

void PreparePreview(TForm7& form7) {
    AddPreviewKeys(form7);
    checkModeInMenu(form7);
}

void LinkPreview(TForm1& form1, TForm7& form7) {
    PreparePreview(form7);
    LinkPreview(form1, [&form7]() -> TForm7& { return form7; });
}

void LinkPreview(TForm1& form1, PreviewAccess preview) {
    // The preview keeps its own copy of the design: a later Save or Open changes
    // the main window's record, never the sheet that is shown or printed.
    form1.setSheetHook([&form1, preview](const FootingDesign& design, const FormTexts& texts) {
        TForm7& form7 = preview();
        warnOfFailedChecks(&form1, design);
        form7.DrawIntoImage(design, SheetSource{SoilText(texts), SheetDateTimeText()});
        // Not modal: the form stays usable, and the next Calculate redraws this.
        // The first showing of a run fits the sheet's width; later the user's
        // size and zoom stand.
        const bool first = !form7.property(kSizedForTheSheet).toBool();
        form7.setProperty(kSizedForTheSheet, true);
        showBesideTheForm(form1, form7, *form7.sheetDesign(), first);
        form7.raise();
        form7.activateWindow();
        if (auto* image = form7.findChild<QWidget*>(QStringLiteral("ImageM2")))
            image->setFocus();
    });
    // The main window's print button prints the design of the last Calculate
    // through the main window's own dialog.
    form1.setPrintCommand(
        [preview, &form1] { preview().PrintSheetWith(StandardPrintDialog(&form1)); });
}
