// A sheet drawn once into a list of canvas operations, each text with its width
// measured as a QPainterCanvas measures it at the same resolution, and played
// back later onto such a canvas: the drawing runs on worker threads while one
// thread writes the PDF.
#pragma once

#include "font_table.h"
#include "qpainter_canvas.h"
#include "sheet_canvas.h"

#include <string>
#include <vector>

class SheetRecording : public SheetCanvas {
  public:
    // A device of width × height pixels at `dpi` dots per inch.
    SheetRecording(int width, int height, int dpi);

    // The same calls, in the same order, onto `canvas`, whose device must have
    // the recording's resolution.
    void Replay(QPainterCanvas& canvas) const;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int PenX() const override { return penX_; }
    int PenY() const override { return penY_; }
    void SetTextAlign(int align) override;
    void SetTransparentBackground() override;
    void SetPenColor(Rgb colour) override;
    void SetBrushColor(Rgb colour) override;
    Rgb BrushColor() const override { return brush_; }
    void SetCanvasFont(const FontSpec& font) override;
    FontSpec CanvasFont() const override { return fonts_.CanvasFont(); }
    FontHandle CreateFont(const FontSpec& font) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    int DeviceWidth() const override { return width_; }
    int DeviceHeight() const override { return height_; }

  private:
    enum class Kind {
        MoveTo,
        LineTo,
        Rectangle,
        Ellipse,
        Text,
        TextAlign,
        TransparentBackground,
        PenColor,
        BrushColor,
        CanvasFont,
        CreateFont,
        SelectFont,
        DeleteFont
    };
    struct Op {
        Kind kind = Kind::MoveTo;
        int a = 0, b = 0, c = 0, d = 0; // coordinates, alignment, handle
        Rgb colour;
        double width = 0;      // of a text
        std::size_t index = 0; // into texts_ or fontSpecs_
    };

    Op& add(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0);
    double measure(std::string_view text) const;

    int width_, height_, dpi_;
    std::vector<Op> ops_;
    std::vector<std::string> texts_;
    std::vector<FontSpec> fontSpecs_;
    FontTable fonts_;
    int penX_ = 0, penY_ = 0;
    Rgb brush_ = kWhite;
};
