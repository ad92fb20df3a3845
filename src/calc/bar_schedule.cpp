#include "bar_schedule.h"

#include "checked_math.h"
#include "model/whole_number.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A bar count far beyond any footing, yet small enough that count·length stays exact.
constexpr double kMostBars = 1e6;

std::string barsName(char direction) {
    return std::string(1, direction) + "向钢筋";
}

// Whole millimetres of `metres`, down or up; a length that lands within a
// millionth of a millimetre of a whole one is that whole one.
double wholeMmDown(double metres) {
    return std::floor(metres * 1000 + 1e-6) / 1000;
}
double wholeMmUp(double metres) {
    return std::ceil(metres * 1000 - 1e-6) / 1000;
}

// The direction's bars named only for a message.
[[noreturn]] void barsFault(char direction, std::string_view what, std::string_view problem,
                            std::string_view cause) {
    ThrowCalcError({barsName(direction) + std::string(what)}, problem, cause);
}

// A product of the schedule that must be finite.
double finiteFigure(double value, char direction, std::string_view what) {
    if (!std::isfinite(value))
        barsFault(direction, what, "结果不是有限数（数值溢出或无效）", kOverflowCause);
    return value;
}

void appendRow(std::vector<BarScheduleRow>& rows, char direction, int number, BarLayout bars,
               int count, double length, bool staggered) {
    BarScheduleRow& r = rows.emplace_back();
    r.mark = {direction, static_cast<char>('0' + number)}; // number: 1 or 2
    r.direction = direction;
    r.d = bars.d;
    r.staggered = staggered;
    r.count = count;
    r.length = length;
    r.totalLength = finiteFigure(count * length, direction, "总长度");
    r.mass = finiteFigure(r.totalLength * BarMassPerMetre(bars.d), direction, "重量");
}

// The marks of one direction appended to `rows`.
void appendDirectionBars(std::vector<BarScheduleRow>& rows, char direction, BarLayout bars,
                         double along, double across, double endCover) {
    if (bars.d <= 0 || bars.spacing <= 0)
        barsFault(direction, "根数", "钢筋直径或间距不大于零", "钢筋标注有误");
    if (!(endCover >= 0) || !std::isfinite(endCover))
        barsFault(direction, "根数", "钢筋端部保护层厚度为负数或不是有限数", "保护层厚度输入有误");
    const double clear = across - 2 * endCover;
    if (!std::isfinite(clear) || !(clear > 0))
        barsFault(direction, "根数", "布筋宽度（基础宽度减两侧保护层）不大于零",
                  "基础宽度过小或保护层过厚");
    // The number of whole spacings in the clear width: a spacing that fits to within
    // a millionth of a millimetre counts.
    const double spacings = std::floor((clear * 1000 + 1e-6) / bars.spacing);
    if (!(spacings + 1 <= kMostBars))
        barsFault(direction, "根数", "根数超过" + std::to_string(static_cast<int>(kMostBars)),
                  "基础尺寸过大或钢筋间距过小");
    const std::optional<int> count = ToInt(spacings + 1);
    const double full = wholeMmDown(along - 2 * endCover);
    if (!std::isfinite(full))
        barsFault(direction, "长度", "基础边长不是有限数", kOverflowCause);
    if (!(full > 0))
        barsFault(direction, "长度", "基础边长减两端保护层不大于零", "基础边长过小或保护层过厚");

    const double shortened = wholeMmUp(kShortenedBarRatio * along);
    if (along >= kShortenedBarSide - 1e-9 && *count > 2 && shortened < full) {
        appendRow(rows, direction, 1, bars, 2, full, false);
        appendRow(rows, direction, 2, bars, *count - 2, shortened, true);
        return;
    }
    appendRow(rows, direction, 1, bars, *count, full, false);
}

} // namespace

double BarMassPerMetre(int d) {
    return 0.00617 * d * d;
}

const char* BarShapeText(BarShape shape) {
    switch (shape) {
    case BarShape::Straight:
        break;
    }
    return "直筋";
}

const char* BarRemark(const BarScheduleRow& row) {
    return row.staggered ? "0.9倍边长，交错布置" : "";
}

std::vector<BarScheduleRow> DirectionBars(char direction, BarLayout bars, double along,
                                          double across, double endCover) {
    std::vector<BarScheduleRow> rows;
    rows.reserve(2);
    appendDirectionBars(rows, direction, bars, along, across, endCover);
    return rows;
}

std::vector<BarScheduleRow> FootingBars(BasePlan base, BarLayout barsX, BarLayout barsY,
                                        double endCover) {
    // The x bars run along y and are spread over x; the y bars the other way round.
    std::vector<BarScheduleRow> rows;
    rows.reserve(4);
    appendDirectionBars(rows, 'x', barsX, base.y, base.x, endCover);
    appendDirectionBars(rows, 'y', barsY, base.x, base.y, endCover);
    return rows;
}
