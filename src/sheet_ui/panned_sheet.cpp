#include "panned_sheet.h"

#include "sheet/qpainter_canvas.h"
#include "sheet/recording_canvas.h"
#include "sheet/sheet_output.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <vector>

namespace {

// Larger images are not kept (two of them, 4 bytes a pixel): a sheet zoomed so
// far is drawn directly, most of it outside the preview anyway.
constexpr qint64 kMostPixels = 4 * 1024 * 1024;
// Around the box the recording of the sheet reaches: its texts are measured
// without fonts.
constexpr int kMargin = 64;
// The preview's background draws 2000 pixels at most (PrepareSheetCanvas).
constexpr int kBackgroundPixels = 2000;

const QColor kSilverColour(192, 192, 192);

// Pixels outside the image within which a line may still be cut by its edge:
// Qt's cosmetic lines are not drawn pixel for pixel the same when cut.
constexpr int kEdgeMargin = 4;

// The canvas of a kept image: everything but the background rectangle, the
// first rectangle of a sheet, which the image's fill stands for. Notes the box
// of every line, rectangle and ellipse, and the box all of them and every text
// (its advance, by its alignment, and three of the largest font's heights
// around) lie in.
class WithoutBackground : public SheetCanvas {
  public:
    WithoutBackground(SheetCanvas& inner, std::vector<QRect>* shapes)
        : inner_(inner), shapes_(shapes) {}
    const QRect& reach() const { return reach_; }
    void MoveTo(int x, int y) override { inner_.MoveTo(x, y); }
    void LineTo(int x, int y) override {
        note(inner_.PenX(), inner_.PenY(), x, y);
        inner_.LineTo(x, y);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        if (background_) {
            background_ = false;
            return;
        }
        note(x1, y1, x2, y2);
        inner_.Rectangle(x1, y1, x2, y2);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        note(x1, y1, x2, y2);
        inner_.Ellipse(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, std::string_view text) override {
        inner_.TextOut(x, y, text);
        const int w = std::abs(inner_.PenX() - x), m = 3 * fontHeight_;
        if (current_.escapement != 0) { // turned: the advance to every side
            reach_ |= QRect(x - w - m, y - w - m, 2 * (w + m) + 1, 2 * (w + m) + 1);
            return;
        }
        int left = x; // of the advance, by the alignment
        if ((align_ & TextAlign::Center) == TextAlign::Center)
            left = x - w / 2 - 1;
        else if (align_ & TextAlign::Right)
            left = x - w;
        reach_ |= QRect(left - m, y - m, w + 2 * m + 2, 2 * m + 1);
    }
    int TextWidth(std::string_view text) override { return inner_.TextWidth(text); }
    int PenX() const override { return inner_.PenX(); }
    int PenY() const override { return inner_.PenY(); }
    void SetTextAlign(int align) override {
        align_ = align;
        inner_.SetTextAlign(align);
    }
    void SetTransparentBackground() override { inner_.SetTransparentBackground(); }
    void SetPenColor(Rgb colour) override { inner_.SetPenColor(colour); }
    void SetBrushColor(Rgb colour) override { inner_.SetBrushColor(colour); }
    Rgb BrushColor() const override { return inner_.BrushColor(); }
    void SetCanvasFont(const FontSpec& font) override {
        fontHeight_ = std::max(fontHeight_, std::abs(font.height));
        canvasFont_ = font;
        if (selected_ == kCanvasFont)
            current_ = font;
        inner_.SetCanvasFont(font);
    }
    FontSpec CanvasFont() const override { return inner_.CanvasFont(); }
    FontHandle CreateFont(const FontSpec& font) override {
        fontHeight_ = std::max(fontHeight_, std::abs(font.height));
        const FontHandle h = inner_.CreateFont(font);
        made_[h] = font;
        return h;
    }
    FontHandle SelectFont(FontHandle font) override {
        selected_ = font;
        const auto it = made_.find(font);
        current_ = it != made_.end() ? it->second : canvasFont_;
        return inner_.SelectFont(font);
    }
    void DeleteFont(FontHandle font) override { inner_.DeleteFont(font); }
    int DeviceWidth() const override { return inner_.DeviceWidth(); }
    int DeviceHeight() const override { return inner_.DeviceHeight(); }

  private:
    void note(int x1, int y1, int x2, int y2) {
        const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2), std::max(y1, y2)));
        reach_ |= box.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
        if (shapes_)
            shapes_->push_back(box);
    }

    SheetCanvas& inner_;
    std::vector<QRect>* shapes_;
    QRect reach_;
    int fontHeight_ = 0; // the largest font's
    int align_ = 0;
    std::map<FontHandle, FontSpec> made_;
    FontSpec canvasFont_, current_;
    FontHandle selected_ = kCanvasFont;
    bool background_ = true;
};

// The background as PrepareSheetCanvas paints it on the preview.
void paintBackground(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, 0));
    painter.setBrush(kSilverColour);
    painter.drawRect(QRectF(0, 0, std::min(kBackgroundPixels, image.width()),
                            std::min(kBackgroundPixels, image.height())));
}

// Pixels [x0, x1) of row y of `to` from row ly of `from`, columns shifted by dx.
void copySpan(QImage& to, int y, int x0, int x1, const QImage& from, int ly, int dx) {
    if (x1 <= x0)
        return;
    auto* dst = reinterpret_cast<QRgb*>(to.scanLine(y)) + x0;
    const auto* src = reinterpret_cast<const QRgb*>(from.constScanLine(ly)) + x0 + dx;
    std::memcpy(dst, src, sizeof(QRgb) * static_cast<std::size_t>(x1 - x0));
}

} // namespace

bool PannedSheet::Draw(QImage& image, SheetState& s, const FootingDesign& design,
                       const SheetInputs& in, const SheetLayout& layout) {
    if (s.DrawingToPrinter || image.format() != QImage::Format_RGB32 ||
        image.width() > kBackgroundPixels || image.height() > kBackgroundPixels)
        return false;
    const Key key{s.SheetScale, s.ScaleDenom, in, image.size()};
    if (!key_ || !(*key_ == key)) {
        key_ = key;
        drawings_ = 0;
        tooLarge_ = false;
        overSilver_ = overWhite_ = QImage();
    }
    if (overSilver_.isNull()) {
        // The first drawing with a key is drawn directly: a zoom or scale step
        // draws once; the images pay from the second drawing on.
        if (tooLarge_ || ++drawings_ < 2)
            return false;
        bool made = false;
        try {
            made = make(s, design, in, layout);
        } catch (const std::exception&) {
            // Drawn directly instead, which reports what is wrong.
        }
        if (!made) {
            tooLarge_ = true;
            return false;
        }
    }
    if (crossesEdge(image.rect(), s))
        return false;
    compose(image, s);
    s.TextSize = textSize_;
    s.PivotY = pivotY_; // in sheet rows, not panned
    return true;
}

bool PannedSheet::make(const SheetState& state, const FootingDesign& design, const SheetInputs& in,
                       const SheetLayout& layout) {
    SheetState s = state;
    s.PanX = s.PanY = 0;
    // Where the sheet reaches, with the recording's own measure of the texts; the
    // drawing itself then confirms it.
    QRect box;
    {
        SheetState rs = s;
        RecordingCanvas rc(100000, 100000);
        WithoutBackground without(rc, nullptr);
        DrawSheet(rs, without, design, in, layout);
        box = without.reach().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    }
    if (box.isEmpty() || qint64{box.width()} * box.height() > kMostPixels)
        return false;
    origin_ = -box.topLeft();
    shapes_.clear();
    bool inside = true;
    const auto drawOver = [&](std::vector<QRgb>& memory, const QColor& background,
                              std::vector<QRect>* shapes) {
        // The memory is kept from one design to the next: fresh memory costs a
        // page fault per page, far more than the drawing on this kind of machine.
        const auto pixels = static_cast<std::size_t>(box.width()) * box.height();
        if (memory.size() < pixels)
            memory = std::vector<QRgb>(pixels);
        QImage layer(reinterpret_cast<uchar*>(memory.data()), box.width(), box.height(),
                     box.width() * static_cast<int>(sizeof(QRgb)), QImage::Format_RGB32);
        layer.fill(background);
        SheetState ls = s;
        ls.PanX = origin_.x();
        ls.PanY = origin_.y();
        QPainter painter(&layer);
        QPainterCanvas canvas(painter);
        WithoutBackground without(canvas, shapes);
        DrawSheet(ls, without, design, in, layout);
        painter.end();
        inside = inside && layer.rect().contains(without.reach());
        textSize_ = ls.TextSize;
        pivotY_ = ls.PivotY;
        return layer;
    };
    overSilver_ = drawOver(silverMemory_, kSilverColour, &shapes_);
    overWhite_ = drawOver(whiteMemory_, Qt::white, nullptr);
    if (!inside) {
        overSilver_ = overWhite_ = QImage();
        return false;
    }
    return true;
}

bool PannedSheet::crossesEdge(const QRect& image, const SheetState& s) const {
    const QPoint shift(s.PanX - origin_.x(), s.PanY - origin_.y());
    const QRect outer = image.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
    const QRect inner = image.adjusted(1, 1, -1, -1);
    return std::any_of(shapes_.begin(), shapes_.end(), [&](const QRect& box) {
        const QRect b = box.translated(shift);
        return b.intersects(outer) && !inner.contains(b);
    });
}

void PannedSheet::compose(QImage& image, const SheetState& s) const {
    paintBackground(image);
    // Image pixel (x, y) shows layer pixel (x + dx, y + dy).
    const int dx = origin_.x() - s.PanX, dy = origin_.y() - s.PanY;
    const int x0 = std::max(0, -dx), x1 = std::min(image.width(), overSilver_.width() - dx);
    const int y0 = std::max(0, -dy), y1 = std::min(image.height(), overSilver_.height() - dy);
    for (int y = y0; y < y1; ++y) {
        // The background's white edge lies under row 0 and column 0.
        if (y == 0) {
            copySpan(image, y, x0, x1, overWhite_, y + dy, dx);
            continue;
        }
        if (x0 == 0) {
            copySpan(image, y, 0, std::min(1, x1), overWhite_, y + dy, dx);
            copySpan(image, y, 1, x1, overSilver_, y + dy, dx);
        } else {
            copySpan(image, y, x0, x1, overSilver_, y + dy, dx);
        }
    }
}
