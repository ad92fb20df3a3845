#include "sheet_primitives.h"

#include "model/design_error.h"
#include "model/number_text.h"
#include "model/whole_number.h"

#include <cmath>
#include <optional>
#include <string>

int ToDevice(double whole) {
    const std::optional<long long> r = ToWhole(whole, kDeviceCoordinateLimit);
    if (!r)
        throw CalcError("图纸坐标超出范围（" + std::to_string(whole) +
                        "），请检查显示比例、绘图比例和基础尺寸。");
    return static_cast<int>(*r);
}

int RoundToDevice(double value) {
    return ToDevice(RoundHalfEven(value));
}

namespace {

[[noreturn]] void notWhole(double value) {
    throw CalcError("计算书中的数值" + std::to_string(value) + "无法显示为整数（超出范围）。");
}

} // namespace

long long RoundToWhole(double value) {
    const std::optional<long long> r = RoundedShownWhole(value);
    if (!r)
        notWhole(value);
    return *r;
}

long long WholeMm(double metres) {
    const std::optional<long long> r = WholeMillimetres(metres);
    if (!r)
        notWhole(metres * 1000);
    return *r;
}

int DeviceX(const SheetState& s, double x) {
    return RoundToDevice(x * s.SheetScale) + s.PanX;
}

int DeviceY(const SheetState& s, double y) {
    return RoundToDevice((y - s.PivotY) * s.SheetScale + s.PivotY) + s.PanY;
}

void SheetMoveTo(const SheetState& s, SheetCanvas& c, double x, double y) {
    c.MoveTo(DeviceX(s, x), DeviceY(s, y));
}

void SheetLineTo(const SheetState& s, SheetCanvas& c, double x, double y) {
    c.LineTo(DeviceX(s, x), DeviceY(s, y));
}

void SheetRectangle(const SheetState& s, SheetCanvas& c, double x1, double y1, double x2,
                    double y2) {
    c.Rectangle(DeviceX(s, x1), DeviceY(s, y1), DeviceX(s, x2), DeviceY(s, y2));
}

void SheetEllipse(const SheetState& s, SheetCanvas& c, double x1, double y1, double x2, double y2) {
    c.Ellipse(DeviceX(s, x1), DeviceY(s, y1), DeviceX(s, x2), DeviceY(s, y2));
}

void SheetTextOut(const SheetState& s, SheetCanvas& c, std::string_view text, double x, double y) {
    c.TextOut(DeviceX(s, x), DeviceY(s, y), text);
}

namespace {

// Bytes of the UTF-8 character that starts text (0 for an empty text).
std::size_t charLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = 1;
    if (lead >= 0xF0)
        n = 4;
    else if (lead >= 0xE0)
        n = 3;
    else if (lead >= 0xC0)
        n = 2;
    return n <= text.size() ? n : text.size();
}

} // namespace

void TextOutSup(const SheetState& s, SheetCanvas& c, int X, int Y, std::string_view text) {
    c.SetTextAlign(TextAlign::Left | TextAlign::Top);
    const int y = Y + s.PanY;
    c.MoveTo(DeviceX(s, X), y);
    FontSpec font = c.CanvasFont();
    const int raised = RoundToDevice(0.6 * s.TextSize);
    std::string_view rest = text;
    for (;;) {
        font.height = -s.TextSize;
        c.SetCanvasFont(font);
        const std::size_t caret = rest.find('^');
        if (caret == std::string_view::npos) {
            c.TextOut(c.PenX(), y, rest);
            return;
        }
        if (caret + 1 < rest.size() && rest[caret + 1] == '^') {
            // A "^" of user text, as typed.
            c.TextOut(c.PenX(), y, rest.substr(0, caret + 1));
            rest.remove_prefix(caret + 2);
            continue;
        }
        c.TextOut(c.PenX(), y, rest.substr(0, caret));
        rest.remove_prefix(caret + 1);
        const std::size_t n = charLength(rest);
        font.height = raised;
        c.SetCanvasFont(font);
        c.TextOut(c.PenX(), y, rest.substr(0, n));
        rest.remove_prefix(n);
    }
}

std::string LiteralCarets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '^')
            out += '^';
    }
    return out;
}

std::string PlainCarets(std::string_view text) {
    std::string out(text);
    for (std::size_t at = out.find("^^"); at != std::string::npos; at = out.find("^^", at + 1))
        out.erase(at, 1);
    return out;
}
