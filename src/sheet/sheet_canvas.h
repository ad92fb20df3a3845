// The drawing surface of the calculation sheet: the device-level primitives of a
// Windows-style device context (pen position, alignment codes, fonts by face and
// pixel height, fonts made with an escapement), in device pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text alignment codes with the values of the Windows API, so that a code such
// as 14 (bottom, centre) reads the same here as in the layout of the sheet.
namespace TextAlign {
inline constexpr int Left = 0;
inline constexpr int Right = 2;
inline constexpr int Center = 6;
inline constexpr int Top = 0;
inline constexpr int Bottom = 8;
inline constexpr int Baseline = 24;
} // namespace TextAlign

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};

// A font as the sheet asks for it. Height in device pixels: negative is the
// character (em) height, positive the cell height (ascent + descent), 0 the
// device's default. Escapement in tenths of a degree, counter-clockwise.
struct FontSpec {
    std::string face;
    int height = 0;
    int escapement = 0;
    bool operator==(const FontSpec&) const = default;
};

// Fonts made with CreateFont are addressed by handle; the canvas font is handle 0.
using FontHandle = int;
inline constexpr FontHandle kCanvasFont = 0;

class SheetCanvas {
  public:
    virtual ~SheetCanvas() = default;

    virtual void MoveTo(int x, int y) = 0;
    // Line from the pen position; the end point becomes the pen position.
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Writes UTF-8 text at (x, y) with the selected font and the text alignment;
    // the pen then stands at (x + TextWidth(text), y), as a canvas TextOut leaves it.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Advance width of the text in the selected font.
    virtual int TextWidth(std::string_view text) = 0;
    virtual int PenX() const = 0;
    virtual int PenY() const = 0;

    virtual void SetTextAlign(int align) = 0;
    // Text is written without filling its background.
    virtual void SetTransparentBackground() = 0;
    virtual void SetPenColor(Rgb colour) = 0;
    virtual void SetBrushColor(Rgb colour) = 0;
    virtual Rgb BrushColor() const = 0;

    // The canvas font: setting it also selects it.
    virtual void SetCanvasFont(const FontSpec& font) = 0;
    virtual FontSpec CanvasFont() const = 0;
    virtual FontHandle CreateFont(const FontSpec& font) = 0;
    // Returns the handle that was selected before.
    virtual FontHandle SelectFont(FontHandle font) = 0;
    // A selected font must not be deleted; select another one first.
    virtual void DeleteFont(FontHandle font) = 0;

    // Size of the drawing surface in device pixels.
    virtual int DeviceWidth() const = 0;
    virtual int DeviceHeight() const = 0;
};
