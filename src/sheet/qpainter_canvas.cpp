#include "qpainter_canvas.h"

#include "sheet_fonts.h"
#include "sheet_primitives.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QRectF box(int x1, int y1, int x2, int y2) {
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                  QPointF(std::max(x1, x2), std::max(y1, y2)));
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, Options options)
    : painter_(painter), options_(options) {
    // Lines stay crisp one-pixel lines as on a device context; text is smoothed.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setPen(QPen(Qt::black, 0)); // cosmetic: one device pixel at any scale
    painter_.setBrush(toQColor(brush_));
}

namespace {

// Fonts and laid-out texts are kept per thread across canvases: every pan step
// of the preview draws the same sheet again on a new canvas, and laying out a
// text costs as much as drawing it.
// A text in a font, looked up without copying the text.
using TextKey = std::pair<const QPainterCanvas::QtFont*, std::string>;
using TextView = std::pair<const QPainterCanvas::QtFont*, std::string_view>;

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TextView& k) const {
        return std::hash<std::string_view>()(k.second) ^
               (std::hash<const void*>()(k.first) * 0x9E3779B97F4A7C15ULL);
    }
    std::size_t operator()(const TextKey& k) const { return (*this)(TextView(k.first, k.second)); }
};

struct TextKeyEqual {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        return a.first == b.first && std::string_view(a.second) == std::string_view(b.second);
    }
};

template <typename T> using TextMap = std::unordered_map<TextKey, T, TextKeyHash, TextKeyEqual>;

struct TextCache {
    using FontKey = std::tuple<std::string, int, bool, int>;
    std::map<FontKey, QPainterCanvas::QtFont> fonts;
    std::map<std::pair<const QPainterCanvas::QtFont*, std::string>, QStaticText> texts;
    // Texts shaped for a recording, and the faces of this thread that draw them.
    TextMap<RecordingCanvas::Shaped> shaped;
    // Advances measured for a recording: a book's drawings measure the same
    // dimension texts from sheet to sheet.
    TextMap<double> advances;
    std::map<std::pair<const QPainterCanvas::QtFont*, int>, QRawFont> faces;
};

TextCache& textCache() {
    thread_local TextCache cache;
    return cache;
}

// Metrics for a resolution without a device of that resolution at hand.
class DpiDevice : public QPaintDevice {
  public:
    explicit DpiDevice(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmWidth:
        case PdmHeight:
            return 1;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(m);
        }
    }

  private:
    int dpi_;
};

const QPainterCanvas::QtFont& sheetFont(const FontSpec& spec, bool resolveFamilies,
                                        const QPaintDevice& device) {
    TextCache& cache = textCache();
    // The escapement is applied by rotating the painter, so it is not part of the key.
    const TextCache::FontKey key{spec.face, spec.height, resolveFamilies, device.logicalDpiY()};
    auto it = cache.fonts.find(key);
    if (it == cache.fonts.end()) {
        if (cache.fonts.size() >= 256) { // zoom and scale give only a few sizes
            cache.texts.clear();
            cache.shaped.clear();
            cache.advances.clear();
            cache.faces.clear();
            cache.fonts.clear();
        }
        QFont font = MakeSheetFont(spec, resolveFamilies);
        // Metrics in the device's own resolution (a printer's differs from the screen's).
        QFontMetricsF metrics(font, &device);
        const VerticalMetrics v = SheetVerticalMetrics(spec, font, metrics);
        it = cache.fonts.emplace(key, QPainterCanvas::QtFont{font, metrics, v.ascent, v.descent})
                 .first;
    }
    return it->second;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text laid out on one line at x = 0, as QPainter::drawText lays it out; the
// line is invalid for a text that would not be drawn as one line of glyphs.
QTextLine layOutLine(QTextLayout& layout) {
    for (const QChar c : layout.text())
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return {};
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
    return line;
}

// A number for each face a text was shaped in (family, style, size), the same on
// every thread: the threads that draw find their own font of that face by it.
int shapedFace(const QRawFont& font) {
    static std::mutex mutex;
    static std::map<std::tuple<QString, QString, double>, int> faces;
    const std::lock_guard lock(mutex);
    return faces
        .emplace(std::make_tuple(font.familyName(), font.styleName(), font.pixelSize()),
                 static_cast<int>(faces.size()))
        .first->second;
}

} // namespace

const QPainterCanvas::QtFont& QPainterCanvas::currentFont() {
    return sheetFont(fonts_.Current(), options_.resolveFontFamilies, *painter_.device());
}

double QPainterCanvas::TextAdvance(const FontSpec& spec, int dpi, std::string_view text) {
    const QtFont* f = nullptr;
    {
        const DpiDevice device(dpi);
        f = &sheetFont(spec, false, device);
    }
    TextCache& cache = textCache();
    const auto it = cache.advances.find(TextView(f, text));
    if (it != cache.advances.end())
        return it->second;
    if (cache.advances.size() >= 4096)
        cache.advances.clear();
    const double advance = f->metrics.horizontalAdvance(fromUtf8(text));
    cache.advances.emplace(TextKey(f, std::string(text)), advance);
    return advance;
}

RecordingCanvas::Shaped QPainterCanvas::ShapeText(const FontSpec& spec, int dpi,
                                                  std::string_view text) {
    TextCache& cache = textCache();
    const DpiDevice device(dpi);
    const QtFont& f = sheetFont(spec, false, device);
    const auto it = cache.shaped.find(TextView(&f, text));
    if (it != cache.shaped.end())
        return it->second;
    if (cache.shaped.size() >= 2048) // a sheet has a few hundred texts
        cache.shaped.clear();

    RecordingCanvas::Shaped out;
    const QString s = fromUtf8(text);
    QTextLayout layout(s, f.font, &device);
    const QTextLine line = layOutLine(layout);
    if (!line.isValid()) {
        out.width = f.metrics.horizontalAdvance(s);
    } else {
        // The advance of the whole line, trailing blanks included, as the metrics give it.
        out.width = line.horizontalAdvance();
        auto shaped = std::make_shared<ShapedText>();
        const double ascent = line.ascent();
        for (const QGlyphRun& run : line.glyphRuns()) {
            ShapedText::Run r{shapedFace(run.rawFont()), run.glyphIndexes(), run.positions()};
            for (QPointF& p : r.positions)
                p.ry() -= ascent; // from the baseline
            shaped->runs.push_back(std::move(r));
        }
        out.glyphs = std::move(shaped);
    }
    return cache.shaped.emplace(TextKey(&f, std::string(text)), std::move(out)).first->second;
}

const QStaticText& QPainterCanvas::laidOut(const QtFont& font, std::string_view text) {
    TextCache& cache = textCache();
    auto key = std::make_pair(&font, std::string(text));
    auto it = cache.texts.find(key);
    if (it == cache.texts.end()) {
        if (cache.texts.size() >= 4096)
            cache.texts.clear();
        QStaticText laid(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font.font);
        it = cache.texts.emplace(std::move(key), std::move(laid)).first;
    }
    return it->second;
}

void QPainterCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void QPainterCanvas::LineTo(int x, int y) {
    painter_.drawLine(QPointF(penX_, penY_), QPointF(x, y));
    penX_ = x;
    penY_ = y;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    painter_.drawRect(box(x1, y1, x2, y2));
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    painter_.drawEllipse(box(x1, y1, x2, y2));
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
    const QtFont& f = currentFont();
    // The raster engine draws a prepared text without laying it out again; other
    // engines (PDF, SVG) take the text itself.
    const bool raster = painter_.paintEngine()->type() == QPaintEngine::Raster;
    const QStaticText* laid = raster && !text.empty() ? &laidOut(f, text) : nullptr;
    const QString s = laid ? QString() : fromUtf8(text);
    drawText(f, x, y, laid, s, laid ? laid->size().width() : f.metrics.horizontalAdvance(s));
}

void QPainterCanvas::TextOutMeasured(int x, int y, std::string_view text, double width) {
    drawText(currentFont(), x, y, nullptr, fromUtf8(text), width);
}

void QPainterCanvas::TextOutShaped(int x, int y, std::string_view text, double width,
                                   const ShapedText* shaped) {
    drawText(currentFont(), x, y, nullptr, fromUtf8(text), width, shaped);
}

bool QPainterCanvas::drawGlyphs(const QtFont& f, QPointF baseline, const QString& s,
                                const ShapedText& shaped) {
    // This thread's face for each run: the glyph numbers are those of the same
    // face file, which the PDF engine embeds once whichever thread opened it.
    TextCache& cache = textCache();
    QVarLengthArray<const QRawFont*, 4> faces;
    for (int pass = 0; pass < 2 && faces.size() < static_cast<qsizetype>(shaped.runs.size());
         ++pass) {
        faces.clear();
        for (const ShapedText::Run& run : shaped.runs) {
            const auto it = cache.faces.find({&f, run.face});
            if (it == cache.faces.end())
                break;
            faces.push_back(&it->second);
        }
        if (pass == 0 && faces.size() < static_cast<qsizetype>(shaped.runs.size())) {
            // Not met yet: the faces this text takes here, found once.
            QTextLayout layout(s, f.font, painter_.device());
            const QTextLine line = layOutLine(layout);
            if (!line.isValid())
                return false;
            for (const QGlyphRun& run : line.glyphRuns())
                cache.faces.emplace(std::make_pair(&f, shapedFace(run.rawFont())), run.rawFont());
        }
    }
    if (faces.size() < static_cast<qsizetype>(shaped.runs.size()))
        return false;
    // drawText puts the start on Qt's 1/64-pixel grid (cut toward zero) and adds
    // the advances there; a glyph run's places are cut only after the addition.
    // Cut first, so that every glyph lands where drawText puts it.
    const auto grid = [](double v) { return std::trunc(v * 64) / 64; };
    baseline = QPointF(grid(baseline.x()), grid(baseline.y()));
    for (std::size_t i = 0; i < shaped.runs.size(); ++i) {
        QGlyphRun run;
        run.setRawFont(*faces[static_cast<qsizetype>(i)]);
        run.setGlyphIndexes(shaped.runs[i].glyphs);
        run.setPositions(shaped.runs[i].positions);
        painter_.drawGlyphRun(baseline, run);
    }
    return true;
}

void QPainterCanvas::drawText(const QtFont& f, int x, int y, const QStaticText* laid,
                              const QString& s, double width, const ShapedText* shaped) {
    if (laid || !s.isEmpty()) {
        // Offsets from the reference point to the start of the baseline, in the
        // text's own direction.
        double dx = 0;
        if ((align_ & TextAlign::Center) == TextAlign::Center)
            dx = -width / 2;
        else if (align_ & TextAlign::Right)
            dx = -width;
        double dy = f.ascent; // top
        if ((align_ & TextAlign::Baseline) == TextAlign::Baseline)
            dy = 0;
        else if (align_ & TextAlign::Bottom)
            dy = -f.descent;
        // Text has its own colour on a device context, black on the sheet,
        // whatever the pen's colour.
        if (pen_ != kBlack)
            painter_.setPen(QPen(Qt::black, 0));
        const int escapement = fonts_.Current().escapement;
        if (escapement != 0) {
            painter_.save();
            painter_.translate(x, y);
            painter_.rotate(-escapement / 10.0); // counter-clockwise on a y-down device
        }
        const QPointF baseline = escapement == 0 ? QPointF(x + dx, y + dy) : QPointF(dx, dy);
        // Glyphs carry their face: the painter's font is for text laid out here.
        if (laid) { // placed by its top-left corner, Qt's ascent above the baseline
            painter_.setFont(f.font);
            painter_.drawStaticText(baseline - QPointF(0, f.metrics.ascent()), *laid);
        } else if (!shaped || !drawGlyphs(f, baseline, s, *shaped)) {
            painter_.setFont(f.font);
            painter_.drawText(baseline, s);
        }
        if (escapement != 0)
            painter_.restore();
        if (pen_ != kBlack)
            painter_.setPen(QPen(toQColor(pen_), 0));
    }
    penX_ = x + ToDevice(std::round(width));
    penY_ = y;
}

int QPainterCanvas::TextWidth(std::string_view text) {
    return ToDevice(std::round(currentFont().metrics.horizontalAdvance(fromUtf8(text))));
}

void QPainterCanvas::SetTransparentBackground() {
    painter_.setBackgroundMode(Qt::TransparentMode);
}

void QPainterCanvas::SetPenColor(Rgb colour) {
    pen_ = colour;
    painter_.setPen(QPen(toQColor(colour), 0));
}

void QPainterCanvas::SetBrushColor(Rgb colour) {
    brush_ = colour;
    painter_.setBrush(toQColor(colour));
}

int QPainterCanvas::DeviceWidth() const {
    return painter_.device()->width();
}

int QPainterCanvas::DeviceHeight() const {
    return painter_.device()->height();
}
