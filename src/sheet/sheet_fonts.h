// Qt fonts for the faces the sheet asks for. "宋体" and "Arial Narrow" come first;
// where they are not installed, "AR PL UMing CN" (then "Noto Sans Mono CJK SC",
// both half-width Latin like 宋体) and "Liberation Sans Narrow" stand in, and a
// CJK face is always in the list so Chinese never shows as boxes.
#pragma once

#include "sheet_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

// Families tried in order for a requested face.
QStringList SheetFontFamilies(const std::string& face);

// Height mapping: a negative height is the em height, so setPixelSize(-height).
// A positive height is the cell height (ascent + descent) as Windows reads it;
// it is turned into an em height with the cell of the requested face where we
// know it (宋体: cell = em; Arial Narrow: cell = 1.117 em), otherwise with the
// ascent + descent of the face that was actually found. 0 means 12 pixels.
// With resolveFamily the font names only the one family found on this machine
// (an SVG file keeps only the first family of a font).
QFont MakeSheetFont(const FontSpec& spec, bool resolveFamily = false);

// Ascent and descent in pixels that text alignment uses. For 宋体 they are its own
// (0.859 and 0.141 em), whatever face stands in: the layout puts lines and rules
// around 宋体's cell, and a substitute with a taller ascent would sit lower and
// run into the rule under the load table. Other faces use their own metrics.
struct VerticalMetrics {
    double ascent = 0;
    double descent = 0;
};
// `metrics` are those of `font` on the device drawn on.
VerticalMetrics SheetVerticalMetrics(const FontSpec& spec, const QFont& font,
                                     const QFontMetricsF& metrics);
