#include "preview_window.h"

#include "preview_image.h"
#include "sheet/dxf_export.h"
#include "sheet/sheet_date.h"
#include "sheet/sheet_fonts.h"
#include "sheet/sheet_output.h"
#include "ui_preview_window.h"

#include "io/save_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// A pan beyond this many pixels shows nothing of the sheet anyway; the bound
// keeps repeated drags from overflowing the device coordinates.
constexpr std::int64_t kPanLimit = 10'000'000;

std::int32_t boundedPan(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp(v, -kPanLimit, kPanLimit));
}

} // namespace

QString DxfFileName(const std::string& baseName) {
    const QString stem = FootingFileStem(baseName);
    return (stem.isEmpty() ? QStringLiteral("基础") : stem) + QStringLiteral(".dxf");
}

std::optional<std::int32_t> ParseScaleDenom(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v <= 0)
        return std::nullopt;
    return v;
}

TForm7::TForm7(QWidget* parent) : QDialog(parent), ui(new Ui::Form7) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(MakeSheetFont({"宋体", -13, 0}));
    ui->ImageM2->setFixedSize(kPreviewImageSize);

    for (QAction* action : {ui->ToolButton36, ui->DxfButton}) {
        if (QWidget* button = ui->ToolBar2->widgetForAction(action)) {
            button->setObjectName(action->objectName());
            button->setMinimumSize(33, 21);
        }
    }
    // Typed text is taken as typed: no completion from the list.
    ui->ComboBox1->setCompleter(nullptr);
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(QStringLiteral("100")));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui->N1);
    PopupMenu1->addAction(ui->N2);
    PopupMenu1->addAction(ui->N3);
    PopupMenu1->addAction(ui->N4);

    reporter_ = [this](const QString& message) {
        QWidget* owner = parentWidget() ? parentWidget() : this;
        QMessageBox::critical(this, owner->windowTitle(), message);
    };
    FormCreate();

    connect(ui->SpinEdit4, &QSpinBox::valueChanged, this, &TForm7::zoomChanged);
    connect(ui->ComboBox1, &QComboBox::currentTextChanged, this, &TForm7::scaleTextChanged);
    // Leaving the box with a text that is no scale shows the scale in force again.
    connect(ui->ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!ParseScaleDenom(ui->ComboBox1->currentText()))
            ui->ComboBox1->setEditText(QString::number(state_.ScaleDenom));
    });
    connect(ui->N1, &QAction::triggered, this, &TForm7::panModeChosen);
    connect(ui->N2, &QAction::triggered, this, &TForm7::zoomModeChosen);
    connect(ui->N3, &QAction::triggered, this, &TForm7::viewReset);
    connect(ui->N4, &QAction::triggered, this, &TForm7::fitToWindow);
    connect(ui->ToolButton36, &QAction::triggered, this, &TForm7::printClicked);
    connect(ui->DxfButton, &QAction::triggered, this, &TForm7::dxfClicked);
    connect(ui->ImageM2, &PreviewImage::mouseDown, this, &TForm7::imagePressed);
    connect(ui->ImageM2, &PreviewImage::mouseMove, this, &TForm7::imageMoved);
    connect(ui->ImageM2, &PreviewImage::mouseUp, this, &TForm7::imageReleased);
    connect(ui->ImageM2, &PreviewImage::wheelTurned, this, &TForm7::imageWheelTurned);
    connect(ui->ImageM2, &PreviewImage::popupRequested, this,
            [this](QPoint globalPos) { PopupMenu1->popup(globalPos); });
}

TForm7::~TForm7() {
    delete ui;
}

void TForm7::FormCreate() {
    state_ = SheetState{}; // zoom 17 (10/17 pixel per sheet unit), 1:100, no pan
    mouse_ = PreviewMouseState{};
}

const QImage& TForm7::image() const {
    return ui->ImageM2->picture();
}

SheetInputs TForm7::sheetInputs() const {
    return SheetInputs{source_.soilText,
                       source_.dateTimeText.empty() ? SheetDateTimeText() : source_.dateTimeText};
}

QPrinter& TForm7::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TForm7::reportError(const QString& message) {
    if (reporter_)
        reporter_(message);
}

void TForm7::DrawIntoImage(const FootingDesign& design, const SheetSource& source) {
    layout_.Forget();
    design_ = design;
    source_ = source;
    paintSheet();
}

void TForm7::paintSheet() {
    const SheetInputs in = sheetInputs();
    // Worked out before the painter starts, so an error leaves the image as it was.
    const SheetLayout& layout = layout_.For(state_, *design_, in);
    {
        QPainter painter(&ui->ImageM2->picture());
        QPainterCanvas canvas(painter);
        DrawSheet(state_, canvas, *design_, in, layout);
    }
    ui->ImageM2->update();
}

void TForm7::ShowSheet(const FootingDesign& design, const SheetSource& source) {
    DrawIntoImage(design, source);
    exec();
}

bool TForm7::redraw() {
    if (!design_)
        return true; // nothing calculated yet
    try {
        paintSheet();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TForm7::zoomChanged(int value) {
    if (value < 1)
        return; // the spin's range keeps this out; never a zoom of 0 or less
    state_.SheetScale = 10.0 / value;
    redraw();
}

void TForm7::scaleTextChanged(const QString& text) {
    // Part-typed and other texts that are no scale leave the sheet as it is.
    const std::optional<std::int32_t> denom = ParseScaleDenom(text);
    if (!denom)
        return;
    state_.ScaleDenom = *denom;
    redraw();
}

void TForm7::panModeChosen() {
    mouse_.PanMode = true;
    mouse_.ZoomMode = false;
    ui->ImageM2->setCursor(Qt::PointingHandCursor);
}

void TForm7::zoomModeChosen() {
    mouse_.ZoomMode = true;
    mouse_.PanMode = false;
    ui->ImageM2->setCursor(Qt::SizeAllCursor);
}

void TForm7::viewReset() {
    mouse_.ZoomMode = false;
    mouse_.PanMode = false;
    ui->ImageM2->setCursor(Qt::CrossCursor);
    state_.PanX = state_.PanY = 0;
    mouse_.SavedPanX = mouse_.SavedPanY = 0;
    redraw();
}

void TForm7::fitToWindow() {
    if (!design_)
        return; // nothing calculated yet
    const QRect shown = visibleImageRect();
    SheetState s = state_;
    s.PanX = s.PanY = 0;
    const auto fits = [&](int n) {
        s.SheetScale = 10.0 / n;
        const QRect e = SheetExtent(s, *design_, sheetInputs());
        return e.right() <= shown.right() && e.bottom() <= shown.bottom();
    };
    int n = 10;
    try {
        // A first guess from the size at one pixel per sheet unit, then a step at a time.
        s.SheetScale = 1.0;
        const QRect e = SheetExtent(s, *design_, sheetInputs());
        const double ratio = std::max(double(e.right() + 1) / std::max(1, shown.right() + 1),
                                      double(e.bottom() + 1) / std::max(1, shown.bottom() + 1));
        n = std::clamp(static_cast<int>(std::ceil(10 * ratio)), 1, 50);
        while (n > 1 && fits(n - 1))
            --n;
        while (n < 50 && !fits(n))
            ++n;
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
        return;
    }
    setPan(0, 0);
    setZoom(n);
}

void TForm7::imagePressed(Qt::MouseButton button, QPoint pos) {
    mouse_.MouseIsDown = true;
    if (button == Qt::MiddleButton)
        mouse_.MiddleDrag = true;
    if (mouse_.PanMode || button == Qt::MiddleButton) {
        mouse_.DownX = pos.x();
        mouse_.DownY = pos.y();
    }
}

void TForm7::imageMoved(QPoint pos) {
    if (!mouse_.MiddleDrag && !(mouse_.PanMode && mouse_.MouseIsDown))
        return;
    state_.PanX = boundedPan(std::int64_t{mouse_.SavedPanX} + pos.x() - mouse_.DownX);
    state_.PanY = boundedPan(std::int64_t{mouse_.SavedPanY} + pos.y() - mouse_.DownY);
    redraw();
}

void TForm7::imageReleased(Qt::MouseButton, QPoint) {
    mouse_.SavedPanX = state_.PanX;
    mouse_.SavedPanY = state_.PanY;
    mouse_.MouseIsDown = false;
    mouse_.MiddleDrag = false;
}

void TForm7::imageWheelTurned(QPoint pos, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    constexpr int kNotch = 120; // eighths of a degree
    if (modifiers & Qt::ControlModifier) {
        wheelZoomAngle_ += angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
        const int notches = wheelZoomAngle_ / kNotch;
        wheelZoomAngle_ -= notches * kNotch;
        const int from = ui->SpinEdit4->value();
        const int to = std::clamp(from - notches, 1, 50); // turned away from the user: closer
        if (to == from)
            return;
        // The sheet point under the mouse stays under it.
        const double k = (10.0 / to) / state_.SheetScale;
        setPan(pos.x() - std::llround((pos.x() - state_.PanX) * k),
               pos.y() - std::llround((pos.y() - state_.PanY) * k));
        setZoom(to);
        return;
    }
    QPoint step = angleDelta;
    if (modifiers & Qt::ShiftModifier)
        step = QPoint(angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x(), 0);
    // Fine wheels and touchpads turn a fraction of a notch at a time: what is short
    // of a whole pixel is kept for the next turn, and a turn that moves nothing
    // draws nothing.
    wheelPanRest_ += step * kWheelStepPixels;
    const QPoint move(wheelPanRest_.x() / kNotch, wheelPanRest_.y() / kNotch);
    wheelPanRest_ -= move * kNotch;
    if (move.isNull())
        return;
    setPan(std::int64_t{state_.PanX} + move.x(), std::int64_t{state_.PanY} + move.y());
    redraw();
}

void TForm7::setPan(std::int64_t x, std::int64_t y) {
    state_.PanX = mouse_.SavedPanX = boundedPan(x);
    state_.PanY = mouse_.SavedPanY = boundedPan(y);
}

void TForm7::setZoom(int value) {
    if (ui->SpinEdit4->value() != value) {
        ui->SpinEdit4->setValue(value); // zoomChanged redraws
        return;
    }
    state_.SheetScale = 10.0 / value;
    redraw();
}

QRect TForm7::visibleImageRect() const {
    const QRect image = ui->ImageM2->geometry();
    return (image & rect()).translated(-image.topLeft());
}

void TForm7::printClicked() {
    PrintSheetWith(printDialog_ ? printDialog_ : StandardPrintDialog(this));
}

void TForm7::PrintSheetWith(const PrintDialogRunner& dialog) {
    if (!design_)
        return; // no sheet before the first Calculate
    try {
        PrintSheet(printer(), dialog, state_, *design_, sheetInputs());
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
}

void TForm7::dxfClicked() {
    if (saveDialog_) {
        SaveDxfWith(saveDialog_);
        return;
    }
    SaveDxfWith([this](const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("保存DXF图形"), suggested, filter);
    });
}

void TForm7::SaveDxfWith(const SaveDialogRunner& dialog) {
    if (!design_)
        return; // no drawings before the first Calculate
    const QString name = DxfFileName(design_->rec.BaseName);
    const QString suggested = dxfDir_.isEmpty() ? name : QDir(dxfDir_).filePath(name);
    QString path = dialog(suggested, QString::fromUtf8(kDxfFilter));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dxf");
    try {
        SaveOutputFile(path, SheetBytes(SheetFormat::Dxf, state_, *design_, sheetInputs()),
                       SheetWriteFailure(SheetFormat::Dxf));
        dxfDir_ = QFileInfo(path).absolutePath();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
}

void TForm7::showEvent(QShowEvent* event) {
    if (const QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

void TForm7::resizeEvent(QResizeEvent* event) {
    ui->CoolBar1->resize(width(), ui->CoolBar1->height());
    QDialog::resizeEvent(event);
}
