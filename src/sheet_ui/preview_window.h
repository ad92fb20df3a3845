// The preview window Form7: the calculation sheet in an image, with the screen
// zoom, the drawing scale, panning with the mouse, reset and printing. Created
// once; zoom, scale, pan and mode survive closing it and a new Calculate.
#pragma once

#include "print_sheet.h"
#include "sheet_layout_cache.h"
#include "sheet/sheet_state.h"
#include "sheet/sheet_text.h"

#include "calc/footing_design.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class QPrinter;

namespace Ui {
class Form7;
}

// What the sheet shows besides the design, as Calculate found it.
struct SheetSource {
    std::string soilText;
    // The date line, taken once per Calculate so that the preview, the print and
    // the files of one design show one time; empty: the time of each drawing.
    std::string dateTimeText;
};

// The mouse state of the window.
struct PreviewMouseState {
    bool PanMode = false;
    bool ZoomMode = false;
    bool MouseIsDown = false;
    std::int32_t DownX = 0, DownY = 0;         // last press in pan mode, image pixels
    std::int32_t SavedPanX = 0, SavedPanY = 0; // pan at the end of the last drag
    bool MiddleDrag = false;                   // the middle button is down: it pans in any mode
};

// Asks where to save a file: given the suggested path and the file-type filter,
// returns the chosen path, or an empty text when the user cancels.
using SaveDialogRunner = std::function<QString(const QString& suggested, const QString& filter)>;

inline constexpr const char* kDxfFilter = "DXF 图形 (*.dxf)";

// The file name the DXF save dialog suggests: the footing's name with ".dxf",
// characters that a file name cannot hold replaced by "_"; "基础" for a blank name.
QString DxfFileName(const std::string& baseName);

// Pixels the sheet moves for one notch of the mouse wheel.
inline constexpr int kWheelStepPixels = 60;

// The scale-box text as a drawing-scale denominator: a whole positive number,
// blanks around it allowed; anything else gives nothing.
std::optional<std::int32_t> ParseScaleDenom(const QString& text);

class TForm7 : public QDialog {
    Q_OBJECT
  public:
    using ErrorReporter = std::function<void(const QString&)>;

    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    // Calculate: keeps a copy of the design, draws its sheet into the image, then
    // shows the window modally and returns when it is closed. An error of the
    // drawing is thrown before the window shows.
    void ShowSheet(const FootingDesign& design, const SheetSource& source);
    // The first half of ShowSheet: the sheet into the image, without showing.
    void DrawIntoImage(const FootingDesign& design, const SheetSource& source);

    // The print command with the given dialog (the main window passes its own).
    void PrintSheetWith(const PrintDialogRunner& dialog);

    // The DXF command: the plan and section of the sheet to a file the save dialog names.
    void SaveDxfWith(const SaveDialogRunner& dialog);

    // The print dialog of this window; the standard one by default.
    void setPrintDialog(PrintDialogRunner dialog) { printDialog_ = std::move(dialog); }
    // The save dialog of the DXF command; the standard file dialog by default.
    void setSaveDialog(SaveDialogRunner dialog) { saveDialog_ = std::move(dialog); }
    // Shows an error message (a message box by default).
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    // The printer object, made on first use and kept with its settings.
    QPrinter& printer();

    const SheetState& sheetState() const { return state_; }
    const PreviewMouseState& mouseState() const { return mouse_; }
    const QImage& image() const;
    // The design and inputs of the last Calculate (the date line taken now); no
    // design before the first Calculate.
    const FootingDesign* sheetDesign() const { return design_ ? &*design_ : nullptr; }
    SheetInputs sheetInputs() const;

  public slots:
    void zoomChanged(int value);
    void scaleTextChanged(const QString& text);
    void panModeChosen();
    void zoomModeChosen();
    void viewReset();
    void fitToWindow(); // "适合窗口": the zoom that shows the whole sheet, from the corner
    void imagePressed(Qt::MouseButton button, QPoint pos);
    void imageMoved(QPoint pos);
    void imageReleased(Qt::MouseButton button, QPoint pos);
    // The wheel scrolls the sheet up and down, with Shift sideways; with Ctrl it
    // turns the zoom spin, keeping the point under the mouse where it is.
    void imageWheelTurned(QPoint pos, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    void printClicked();
    void dxfClicked();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FormCreate();
    // DrawSheet of the current design into the image; throws when it cannot be drawn.
    void paintSheet();
    // paintSheet after a change of zoom, scale or pan; false (reported) on an error.
    bool redraw();
    void reportError(const QString& message);
    // Sets the pan and the pan a next drag starts from.
    void setPan(std::int64_t x, std::int64_t y);
    // Sets the zoom spin (which redraws); a value it already shows is redrawn here.
    void setZoom(int value);
    // The part of the image the window shows, in image pixels.
    QRect visibleImageRect() const;

    Ui::Form7* ui;
    QMenu* PopupMenu1 = nullptr;
    SheetState state_;
    PreviewMouseState mouse_;
    std::optional<FootingDesign> design_;
    SheetSource source_;
    SheetLayoutCache layout_; // of design_, kept across pan and zoom steps
    std::unique_ptr<QPrinter> printer_;
    PrintDialogRunner printDialog_;
    SaveDialogRunner saveDialog_;
    QString dxfDir_; // where the last DXF file went
    ErrorReporter reporter_;
    int wheelZoomAngle_ = 0; // Ctrl+wheel turned short of a whole notch
    QPoint wheelPanRest_;    // wheel turned short of a whole pixel, times kWheelStepPixels
};
