// One page of a sheet longer than a page: the text lines of a band of the long
// sheet passed on to a canvas moved up to the page's place, the rest dropped.
#pragma once

#include "sheet_canvas.h"

// Passes every call on to `inner` except the drawing of what lies outside the
// band of device rows [top, bottom): those are dropped, the rest moved up by
// `shift` device pixels. Fonts, pens and alignment always pass. A line belongs
// to the band of its start, a text to the band of its y.
class PageWindowCanvas : public SheetCanvas {
  public:
    PageWindowCanvas(SheetCanvas& inner, int top, int bottom, int shift)
        : inner_(inner), top_(top), bottom_(bottom), shift_(shift) {}

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override { return inner_.TextWidth(text); }
    int PenX() const override { return penX_; }
    int PenY() const override { return penY_; }
    void SetTextAlign(int align) override { inner_.SetTextAlign(align); }
    void SetTransparentBackground() override { inner_.SetTransparentBackground(); }
    void SetPenColor(Rgb colour) override { inner_.SetPenColor(colour); }
    void SetBrushColor(Rgb colour) override { inner_.SetBrushColor(colour); }
    Rgb BrushColor() const override { return inner_.BrushColor(); }
    void SetCanvasFont(const FontSpec& font) override { inner_.SetCanvasFont(font); }
    FontSpec CanvasFont() const override { return inner_.CanvasFont(); }
    FontHandle CreateFont(const FontSpec& font) override { return inner_.CreateFont(font); }
    FontHandle SelectFont(FontHandle font) override { return inner_.SelectFont(font); }
    void DeleteFont(FontHandle font) override { inner_.DeleteFont(font); }
    int DeviceWidth() const override { return inner_.DeviceWidth(); }
    int DeviceHeight() const override { return inner_.DeviceHeight(); }

  private:
    bool inBand(int y) const { return y >= top_ && y < bottom_; }

    SheetCanvas& inner_;
    const int top_, bottom_, shift_;
    int penX_ = 0, penY_ = 0;
};
