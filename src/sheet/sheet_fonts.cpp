#include "sheet_fonts.h"

#include "model/whole_number.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSongTi = "宋体";
constexpr const char* kArialNarrow = "Arial Narrow";
constexpr const char* kNarrowFallback = "Liberation Sans Narrow";
// Stand-ins for 宋体, in order. The first two set every ASCII character half an
// em wide, as 宋体 does, so the tables aligned with blanks keep their columns;
// the last, whose Latin is proportional, only keeps Chinese from showing as boxes.
constexpr const char* kCjkFallbacks[] = {"AR PL UMing CN", "Noto Sans Mono CJK SC",
                                         "Noto Serif CJK SC"};

bool isSongTi(const std::string& face) {
    return face == kSongTi || face == "SimSun";
}

// Em height per pixel of cell height, from the faces' own vertical metrics.
double emPerCell(const std::string& face, const QFont& found) {
    if (isSongTi(face))
        return 1.0; // ascent 859 + descent 141 of 1000 units
    if (face == kArialNarrow)
        return 2048.0 / (1854.0 + 434.0);
    QFont probe = found;
    probe.setPixelSize(100);
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    return cell > 0 ? 100.0 / cell : 1.0;
}

} // namespace

QStringList SheetFontFamilies(const std::string& face) {
    QStringList families{QString::fromStdString(face)};
    if (face == kArialNarrow)
        families << kNarrowFallback;
    for (const char* fallback : kCjkFallbacks)
        if (face != fallback)
            families << fallback;
    return families;
}

QFont MakeSheetFont(const FontSpec& spec, bool resolveFamily) {
    QFont font;
    font.setFamilies(SheetFontFamilies(spec.face));
    font.setStyleStrategy(QFont::PreferAntialias);
    int pixels = 12;
    if (spec.height < 0)
        pixels = -spec.height;
    else if (spec.height > 0)
        pixels = ToInt(std::round(spec.height * emPerCell(spec.face, font))).value_or(spec.height);
    font.setPixelSize(std::max(1, pixels));
    if (resolveFamily) {
        const QString found = QFontInfo(font).family();
        font.setFamilies({found});
    }
    return font;
}

VerticalMetrics SheetVerticalMetrics(const FontSpec& spec, const QFont& font,
                                     const QFontMetricsF& metrics) {
    if (isSongTi(spec.face)) {
        const double em = font.pixelSize();
        return {0.859 * em, 0.141 * em};
    }
    return {metrics.ascent(), metrics.descent()};
}
