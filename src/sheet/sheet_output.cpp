#include "sheet_output.h"

#include "draw_sheet.h"
#include "dxf_export.h"
#include "recording_canvas.h"
#include "sheet_date.h"
#include "sheet_fonts.h"
#include "sheet_primitives.h"

#include "model/design_error.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#ifndef VARIMO_WITHOUT_SVG
#include <QSvgGenerator>
#endif
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

[[noreturn]] void writeFailed(const QString& what) {
    throw DesignError("计算书无法写出：" + what.toStdString());
}

// Everything a sheet draws, measured with the fonts found on this machine; the
// background rectangle (the first rectangle) is left out.
QRect drawnExtent(SheetState s, const FootingDesign& design, const SheetInputs& in) {
    std::map<std::pair<std::string, int>, QFontMetricsF> metrics;
    auto fontMetrics = [&](const FontSpec& f) -> const QFontMetricsF& {
        const auto key = std::make_pair(f.face, f.height);
        auto it = metrics.find(key);
        if (it == metrics.end())
            it = metrics.emplace(key, QFontMetricsF(MakeSheetFont(f, true))).first;
        return it->second;
    };
    RecordingCanvas rc(100000, 100000, [&](const FontSpec& f, std::string_view t) {
        return ToDevice(std::ceil(fontMetrics(f).horizontalAdvance(
            QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())))));
    });
    DrawSheet(s, rc, design, in);

    QRectF box;
    auto add = [&](QPointF p) {
        box = box.isNull() ? QRectF(p, QSizeF(1, 1)) : box.united(QRectF(p, QSizeF(1, 1)));
    };
    bool background = true;
    for (const CanvasOp& op : rc.Ops()) {
        switch (op.kind) {
        case CanvasOp::Kind::LineTo:
        case CanvasOp::Kind::Ellipse:
            add(QPointF(op.x1, op.y1));
            add(QPointF(op.x2, op.y2));
            break;
        case CanvasOp::Kind::Rectangle:
            if (!background) {
                add(QPointF(op.x1, op.y1));
                add(QPointF(op.x2, op.y2));
            }
            background = false;
            break;
        case CanvasOp::Kind::Text: {
            if (op.text.empty())
                break;
            const QFontMetricsF& m = fontMetrics(op.font);
            const double w = m.horizontalAdvance(QString::fromStdString(op.text));
            double dx = 0;
            if ((op.align & TextAlign::Center) == TextAlign::Center)
                dx = -w / 2;
            else if (op.align & TextAlign::Right)
                dx = -w;
            QTransform t;
            t.translate(op.x1, op.y1);
            t.rotate(-op.font.escapement / 10.0);
            // Generous above and below: alignment offsets stay within the line height.
            const QRectF local(dx, -m.height(), w, 2 * m.height());
            box = box.isNull() ? t.mapRect(local) : box.united(t.mapRect(local));
            break;
        }
        default:
            break;
        }
    }
    // Coordinates are device coordinates (ToDevice) and text widths: the box fits
    // an int unless something is badly wrong, and is checked before it is converted.
    constexpr double kLimit = 2.0e9;
    if (!(std::fabs(box.left()) < kLimit && std::fabs(box.right()) < kLimit &&
          std::fabs(box.top()) < kLimit && std::fabs(box.bottom()) < kLimit))
        writeFailed(QStringLiteral("SVG图形范围超出可表示的坐标。"));
    return box.toAlignedRect().adjusted(-10, -10, 10, 10);
}

void writePng(QIODevice& out, SheetState s, const FootingDesign& design, const SheetInputs& in) {
    // The preview's size, taller where the sheet reaches lower (its pages one
    // under the other).
    const int bottom = drawnExtent(s, design, in).bottom() + 1;
    const QImage image = RenderSheetImage(
        s, design, in,
        QSize(kPreviewImageSize.width(), std::max(kPreviewImageSize.height(), bottom)));
    if (!image.save(&out, "PNG"))
        writeFailed(QStringLiteral("PNG图像写入失败。"));
}

} // namespace

void StampSourceDate(QByteArray& pdf) {
    const std::optional<QDateTime> epoch = SourceDateEpoch();
    if (!epoch)
        return;
    static const QRegularExpression stamp(
        QStringLiteral("/CreationDate \\(D:(\\d{14})(Z|[+-]\\d\\d'\\d\\d')\\)"));
    const QRegularExpressionMatch m = stamp.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return;
    QByteArray digits = epoch->toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    QByteArray zone = m.captured(2) == QLatin1String("Z") ? QByteArray("Z") : QByteArray("+00'00'");
    pdf.replace(m.capturedStart(1), m.capturedLength(1), digits);
    pdf.replace(m.capturedStart(2), m.capturedLength(2), zone);
}

QPageLayout SheetPdfPageLayout(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

namespace {

void writePdfPage(QIODevice& out, SheetState s, const FootingDesign& design, const SheetInputs& in);

void writePdf(QIODevice& out, SheetState s, const FootingDesign& design, const SheetInputs& in) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writePdfPage(buffer, s, design, in);
    buffer.close();
    StampSourceDate(bytes);
    if (out.write(bytes) != bytes.size())
        writeFailed(QStringLiteral("PDF写入失败：%1").arg(out.errorString()));
}

void writePdfPage(QIODevice& out, SheetState s, const FootingDesign& design,
                  const SheetInputs& in) {
    QPdfWriter pdf(&out);
    pdf.setResolution(kSheetPdfResolution);
    pdf.setPageLayout(SheetPdfPageLayout());
    pdf.setTitle(PrintJobTitle(design.rec));
    pdf.setCreator(QStringLiteral("Varimo"));
    s.SheetScale = pdf.resolution() / 180.0;
    s.DrawingToPrinter = true;
    const std::size_t pages = SheetPages(s, design, in).size();
    QPainter painter;
    if (!painter.begin(&pdf))
        writeFailed(QStringLiteral("无法开始PDF页面。"));
    try {
        for (std::size_t k = 0; k < pages; ++k) {
            if (k > 0 && !pdf.newPage())
                writeFailed(QStringLiteral("无法开始PDF页面。"));
            DrawSheetPageOnPainter(painter, s, design, in, static_cast<int>(k));
        }
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end())
        writeFailed(QStringLiteral("PDF写入失败。"));
}

#ifdef VARIMO_WITHOUT_SVG
void writeSvg(QIODevice&, SheetState, const FootingDesign&, const SheetInputs&) {
    writeFailed(QStringLiteral("此版本不能写出SVG格式，请改用PDF、PNG或DXF。"));
}
#else
void writeSvgDocument(QIODevice& out, SheetState s, const FootingDesign& design,
                      const SheetInputs& in);

// XML 1.0 allows tab, line ends and U+0020 … U+FFFD but the surrogates, and the
// planes above: anything else a name holds (U+FFFF, control characters) would
// make the document not well-formed, and becomes U+FFFD.
QByteArray xmlSafe(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        const char32_t kept = allowed ? c : char32_t{0xFFFD};
        safe += QString::fromUcs4(&kept, 1);
    }
    return safe.toUtf8();
}

void writeSvg(QIODevice& out, SheetState s, const FootingDesign& design, const SheetInputs& in) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeSvgDocument(buffer, s, design, in);
    buffer.close();
    bytes = xmlSafe(bytes);
    if (out.write(bytes) != bytes.size())
        writeFailed(QStringLiteral("SVG写入失败：%1").arg(out.errorString()));
}

void writeSvgDocument(QIODevice& out, SheetState s, const FootingDesign& design,
                      const SheetInputs& in) {
    s.SheetScale = 1.0;
    s.DrawingToPrinter = true;
    const QRect extent = drawnExtent(s, design, in);
    const QRect view(0, 0, extent.right() + 1, extent.bottom() + 1);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setResolution(180);
    svg.setSize(view.size());
    svg.setViewBox(view);
    // The generator writes title and description into the XML as given (it escapes
    // only the texts drawn): the footing name must not become markup.
    svg.setTitle(PrintJobTitle(design.rec).toHtmlEscaped());
    svg.setDescription(QStringLiteral("Varimo"));
    QPainter painter;
    if (!painter.begin(&svg))
        writeFailed(QStringLiteral("无法开始SVG绘图。"));
    // The generator writes the painter's font on its first group: make it one found here too.
    painter.setFont(MakeSheetFont({"宋体", -25, 0}, true));
    try {
        DrawSheetOnPainter(painter, s, design, in, QPainterCanvas::Options{true});
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
}
#endif

} // namespace

QString FootingFileStem(const std::string& baseName) {
    QString name = QString::fromStdString(baseName).trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name;
}

QString PrintJobTitle(const TBaseRec& rec) {
    return QStringLiteral("Varimo-") + QString::fromStdString(rec.BaseName);
}

void DrawSheetOnPainter(QPainter& painter, SheetState& s, const FootingDesign& design,
                        const SheetInputs& in, QPainterCanvas::Options options) {
    QPainterCanvas canvas(painter, options);
    DrawSheet(s, canvas, design, in);
}

void DrawSheetPageOnPainter(QPainter& painter, SheetState& s, const FootingDesign& design,
                            const SheetInputs& in, int page) {
    QPainterCanvas canvas(painter);
    DrawSheetPage(s, canvas, design, in, page);
}

QImage RenderSheetImage(SheetState& s, const FootingDesign& design, const SheetInputs& in,
                        QSize size) {
    // Check before allocating, so that nothing half-drawn comes back.
    CheckSheetInput(s);
    QImage image(size, QImage::Format_RGB32);
    // The sheet's background covers 2000 pixels at most: a taller image (a sheet
    // of several pages) has it all the way down.
    image.fill(size.height() > 2000 && !s.DrawingToPrinter ? QColor(192, 192, 192)
                                                           : QColor(Qt::white));
    QPainter painter(&image);
    DrawSheetOnPainter(painter, s, design, in);
    return image;
}

void WriteSheet(QIODevice& out, SheetFormat format, SheetState s, const FootingDesign& design,
                const SheetInputs& in) {
    switch (format) {
    case SheetFormat::Png:
        writePng(out, s, design, in);
        break;
    case SheetFormat::Pdf:
        writePdf(out, s, design, in);
        break;
    case SheetFormat::Svg:
        writeSvg(out, s, design, in);
        break;
    case SheetFormat::Dxf: {
        const QByteArray bytes = FootingDxfBytes(s, design, in);
        if (out.write(bytes) != bytes.size())
            throw DesignError("DXF图形无法写出：" + out.errorString().toStdString());
        break;
    }
    }
}

QByteArray SheetBytes(SheetFormat format, SheetState s, const FootingDesign& design,
                      const SheetInputs& in) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteSheet(buffer, format, s, design, in);
    buffer.close();
    return bytes;
}

const char* SheetWriteFailure(SheetFormat format) {
    return format == SheetFormat::Dxf ? "DXF图形无法写出：" : "计算书无法写出：";
}

QRect SheetExtent(SheetState s, const FootingDesign& design, const SheetInputs& in) {
    return drawnExtent(s, design, in);
}
