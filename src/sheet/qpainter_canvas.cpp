#include "qpainter_canvas.h"

#include "sheet_fonts.h"

#include <QPaintDevice>
#include <QPen>

#include <algorithm>
#include <cmath>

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

const QPainterCanvas::QtFont& QPainterCanvas::currentFont() {
    const FontSpec& spec = fonts_.Current();
    const auto key = std::make_pair(spec.face, spec.height);
    auto it = qtFonts_.find(key);
    if (it == qtFonts_.end()) {
        QFont font = MakeSheetFont(spec, options_.resolveFontFamilies);
        // Metrics in the device's own resolution (a printer's differs from the screen's).
        QFontMetricsF metrics(font, painter_.device());
        const VerticalMetrics v = SheetVerticalMetrics(spec, font, metrics);
        it = qtFonts_.emplace(key, QtFont{font, metrics, v.ascent, v.descent}).first;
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
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double width = f.metrics.horizontalAdvance(s);
    if (!s.isEmpty()) {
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
        painter_.setFont(f.font);
        // Text has its own colour on a device context, black on the sheet,
        // whatever the pen's colour.
        if (pen_ != kBlack)
            painter_.setPen(QPen(Qt::black, 0));
        const int escapement = fonts_.Current().escapement;
        if (escapement == 0) {
            painter_.drawText(QPointF(x + dx, y + dy), s);
        } else {
            painter_.save();
            painter_.translate(x, y);
            painter_.rotate(-escapement / 10.0); // counter-clockwise on a y-down device
            painter_.drawText(QPointF(dx, dy), s);
            painter_.restore();
        }
        if (pen_ != kBlack)
            painter_.setPen(QPen(toQColor(pen_), 0));
    }
    penX_ = x + static_cast<int>(std::lround(width));
    penY_ = y;
}

int QPainterCanvas::TextWidth(std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<int>(std::lround(currentFont().metrics.horizontalAdvance(s)));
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
