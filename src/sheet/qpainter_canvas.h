// The sheet canvas over a QPainter on any paint device: image, printer, PDF
// writer, SVG generator. The painter belongs to the caller and must be active.
#pragma once

#include "font_table.h"
#include "recording_canvas.h"
#include "sheet_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QStaticText>

// The glyphs of a text as Qt's layout gave them for a device, in runs of one
// face each, placed from the start of the baseline. Plain data: it holds no font
// of the thread that shaped it, so it can be drawn on another.
struct ShapedText {
    struct Run {
        int face = 0; // names the face (ShapedFace), to find it where the text is drawn
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs;
};

class QPainterCanvas : public SheetCanvas {
  public:
    struct Options {
        // Name only the font family found on this machine (for SVG output).
        bool resolveFontFamilies = false;
    };

    explicit QPainterCanvas(QPainter& painter) : QPainterCanvas(painter, Options{}) {}
    QPainterCanvas(QPainter& painter, Options options);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    // TextOut with the width already measured by TextAdvance on a device of this
    // resolution (a sheet drawn on another thread and played back here).
    void TextOutMeasured(int x, int y, std::string_view text, double width);
    // TextOutMeasured with the text's glyphs as ShapeText gave them for this
    // device's resolution: drawn without shaping it again. Without glyphs, or
    // where a face of theirs is not found here, the text is drawn as TextOut does.
    void TextOutShaped(int x, int y, std::string_view text, double width, const ShapedText* shaped);
    int TextWidth(std::string_view text) override;
    int PenX() const override { return penX_; }
    int PenY() const override { return penY_; }
    void SetTextAlign(int align) override { align_ = align; }
    void SetTransparentBackground() override;
    void SetPenColor(Rgb colour) override;
    void SetBrushColor(Rgb colour) override;
    Rgb BrushColor() const override { return brush_; }
    void SetCanvasFont(const FontSpec& font) override { fonts_.SetCanvasFont(font); }
    FontSpec CanvasFont() const override { return fonts_.CanvasFont(); }
    FontHandle CreateFont(const FontSpec& font) override { return fonts_.Create(font); }
    FontHandle SelectFont(FontHandle font) override { return fonts_.Select(font); }
    void DeleteFont(FontHandle font) override { fonts_.Delete(font); }
    int DeviceWidth() const override;
    int DeviceHeight() const override;

    struct QtFont {
        QFont font;
        QFontMetricsF metrics;
        double ascent, descent; // for the alignment
    };

    // The advance width of `text` in the sheet font `spec` as TextOut measures it
    // on a device of `dpi` dots per inch, for drawing on a non-raster device.
    static double TextAdvance(const FontSpec& spec, int dpi, std::string_view text);
    // The advance width as TextAdvance gives it and the glyphs TextOut would draw
    // on such a device; no glyphs for a text the layout would not draw as one line.
    // Kept per thread: a book's sheets repeat most of their texts.
    static RecordingCanvas::Shaped ShapeText(const FontSpec& spec, int dpi, std::string_view text);

  private:
    const QtFont& currentFont();
    void drawText(const QtFont& f, int x, int y, const QStaticText* laid, const QString& s,
                  double width, const ShapedText* shaped = nullptr);
    bool drawGlyphs(const QtFont& f, QPointF baseline, const QString& s, const ShapedText& shaped);
    const QStaticText& laidOut(const QtFont& font, std::string_view text);

    QPainter& painter_;
    Options options_;
    FontTable fonts_;
    int penX_ = 0, penY_ = 0;
    int align_ = 0;
    Rgb brush_ = kWhite;
    Rgb pen_ = kBlack;
};
