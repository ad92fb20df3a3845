// A canvas that draws nothing and keeps every call with its device coordinates,
// text, font, alignment and measured width: for tests, for measuring the extent of
// a sheet, and for drawing a sheet on one thread and playing it back on another.
#pragma once

#include "font_table.h"
#include "sheet_canvas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A text already shaped for the device it will be played back on (its glyphs and
// their places), so that playing it back need not shape it again.
struct ShapedText;

struct CanvasOp {
    enum class Kind {
        MoveTo,
        LineTo, // x1, y1: pen position before; x2, y2: end point
        Rectangle,
        Ellipse,
        Text, // x1, y1: where; text, font (in effect), align
        SetTextAlign,
        SetTransparentBackground,
        SetPenColor,
        SetBrushColor,
        SetCanvasFont,
        CreateFont, // font, handle
        SelectFont, // handle
        DeleteFont, // handle
    };
    Kind kind = Kind::MoveTo;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    double width = 0;                         // of a text, as the canvas's measure gave it
    std::shared_ptr<const ShapedText> shaped; // of a text, when the canvas shapes
    FontSpec font;
    int align = 0;
    Rgb colour;
    FontHandle handle = 0;
};

class RecordingCanvas : public SheetCanvas {
  public:
    // Width of a text in a font, in device pixels (TextWidth rounds it); the default
    // counts half the font's height per ASCII character and the full height per
    // other character.
    using Measure = std::function<double(const FontSpec&, std::string_view)>;

    // Width of a text and, where the text can be drawn from them, its glyphs.
    struct Shaped {
        double width = 0;
        std::shared_ptr<const ShapedText> glyphs;
    };
    using Shape = std::function<Shaped(const FontSpec&, std::string_view)>;

    explicit RecordingCanvas(int width = 2000, int height = 2000, Measure measure = {});
    // Texts written are shaped by `shape`; TextWidth still measures with `measure`.
    RecordingCanvas(int width, int height, Measure measure, Shape shape);

    static int PlainWidth(const FontSpec& font, std::string_view text);

    const std::vector<CanvasOp>& Ops() const { return ops_; }
    // Only the texts, in order.
    std::vector<CanvasOp> Texts() const;
    std::vector<CanvasOp> OpsOf(CanvasOp::Kind kind) const;
    const FontTable& Fonts() const { return fonts_; }
    void Clear() { ops_.clear(); }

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
    CanvasOp& add(CanvasOp::Kind kind);

    int width_, height_;
    Measure measure_;
    Shape shape_;
    std::vector<CanvasOp> ops_;
    FontTable fonts_;
    int penX_ = 0, penY_ = 0;
    int align_ = 0;
    Rgb brush_ = kWhite;
};
