// The calculation sheet as an image, a PDF page or an SVG drawing, without a
// window: what the preview, printing and the batch tool share.
#pragma once

#include "qpainter_canvas.h"
#include "sheet_state.h"
#include "sheet_text.h"

#include "calc/footing_design.h"
#include "model/base_rec.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>

class QIODevice;

// The preview bitmap.
inline constexpr QSize kPreviewImageSize{1279, 981};

enum class SheetFormat { Png, Pdf, Svg, Dxf };

// PDF pages: A4 with 10 mm margins (the printable area) at 1200 dots per inch.
inline constexpr int kSheetPdfResolution = 1200;
QPageLayout SheetPdfPageLayout(QPageLayout::Orientation orientation = QPageLayout::Portrait);

// The PDF writer stamps the clock into the document information; under
// SOURCE_DATE_EPOCH this puts that time there instead, in as many bytes (the
// cross-reference table counts them), so the same input gives the same file.
void StampSourceDate(QByteArray& pdf);

// The title of a printed or PDF sheet: "Varimo-" followed directly by the footing name.
QString PrintJobTitle(const TBaseRec& rec);

// The footing's name as a file name without extension: trimmed, with control
// characters and those no file name holds on one system or another ("/\:*?\"<>|")
// replaced by "_". Empty for a blank name.
QString FootingFileStem(const std::string& baseName);

// DrawSheet onto an active painter (the preview image, a printer page).
void DrawSheetOnPainter(QPainter& painter, SheetState& s, const FootingDesign& design,
                        const SheetInputs& in, QPainterCanvas::Options options = {});

// Page `page` (from 0) of the sheet's pages (SheetPages) onto an active painter:
// a printer or PDF page.
void DrawSheetPageOnPainter(QPainter& painter, SheetState& s, const FootingDesign& design,
                            const SheetInputs& in, int page);

// The device box of everything the sheet draws with the state's zoom, scale and
// pan (the background not counted), 10 pixels wider on every side.
QRect SheetExtent(SheetState s, const FootingDesign& design, const SheetInputs& in);

// The sheet in an image of the given size with the state as it is (zoom, pan,
// background by DrawingToPrinter), as the preview shows it.
QImage RenderSheetImage(SheetState& s, const FootingDesign& design, const SheetInputs& in,
                        QSize size = kPreviewImageSize);

// Writes one sheet to a device:
// - Png: RenderSheetImage at the preview size with the state as given, taller
//   where the sheet reaches lower (a sheet of several pages: all of them, one
//   under the other, as the preview shows them);
// - Pdf: A4 pages (10 mm margins, the printable area) at 1200 dots per inch,
//   one for each of SheetPages,
//   SheetScale = 1200/180, white background, title "Varimo-" + BaseName;
// - Svg: one sheet unit per pixel at 180 per inch, white background, the view box
//   fitted around everything drawn (every page of a longer sheet, as the PNG), fonts named by the
//   family found here;
// - Dxf: the plan and section in real size with the text block and step table,
//   for CAD programs (FootingDxfBytes).
// The drawing scale and the pan come from the state. Throws DesignError when the
// sheet cannot be drawn or the device cannot be written.
void WriteSheet(QIODevice& out, SheetFormat format, SheetState s, const FootingDesign& design,
                const SheetInputs& in);
QByteArray SheetBytes(SheetFormat format, SheetState s, const FootingDesign& design,
                      const SheetInputs& in);
// What a message of a failed save starts with: "计算书无法写出：", for a DXF
// drawing "DXF图形无法写出：". The callers save the bytes (SaveOutputFile of io),
// made whole first, so nothing is created for a sheet that cannot be drawn.
const char* SheetWriteFailure(SheetFormat format);
