#include "bar_schedule.h"

#include "checked_math.h"
#include "model/whole_number.h"

#include <cmath>
#include <optional>
#include <string>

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

BarScheduleRow row(char direction, int number, BarLayout bars, int count, double length,
                   bool staggered) {
    BarScheduleRow r;
    r.mark = std::string(1, direction) + std::to_string(number);
    r.direction = direction;
    r.d = bars.d;
    r.staggered = staggered;
    r.count = count;
    r.length = length;
    r.totalLength = CheckedFinite(count * length, {barsName(direction) + "总长度"}, kOverflowCause);
    r.mass = CheckedFinite(r.totalLength * BarMassPerMetre(bars.d), {barsName(direction) + "重量"},
                           kOverflowCause);
    return r;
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
    const std::string name = barsName(direction);
    if (bars.d <= 0 || bars.spacing <= 0)
        ThrowCalcError({name + "根数"}, "钢筋直径或间距不大于零", "钢筋标注有误");
    if (!(endCover >= 0) || !std::isfinite(endCover))
        ThrowCalcError({name + "根数"}, "钢筋端部保护层厚度为负数或不是有限数",
                       "保护层厚度输入有误");
    const double clear = across - 2 * endCover;
    if (!std::isfinite(clear) || !(clear > 0))
        ThrowCalcError({name + "根数"}, "布筋宽度（基础宽度减两侧保护层）不大于零",
                       "基础宽度过小或保护层过厚");
    // The number of whole spacings in the clear width: a spacing that fits to within
    // a millionth of a millimetre counts.
    const double spacings = std::floor((clear * 1000 + 1e-6) / bars.spacing);
    if (!(spacings + 1 <= kMostBars))
        ThrowCalcError({name + "根数"}, "根数超过" + std::to_string(static_cast<int>(kMostBars)),
                       "基础尺寸过大或钢筋间距过小");
    const std::optional<int> count = ToInt(spacings + 1);
    const double full = wholeMmDown(along - 2 * endCover);
    if (!std::isfinite(full))
        ThrowCalcError({name + "长度"}, "基础边长不是有限数", kOverflowCause);
    if (!(full > 0))
        ThrowCalcError({name + "长度"}, "基础边长减两端保护层不大于零", "基础边长过小或保护层过厚");

    const double shortened = wholeMmUp(kShortenedBarRatio * along);
    if (along >= kShortenedBarSide - 1e-9 && *count > 2 && shortened < full)
        return {row(direction, 1, bars, 2, full, false),
                row(direction, 2, bars, *count - 2, shortened, true)};
    return {row(direction, 1, bars, *count, full, false)};
}

std::vector<BarScheduleRow> FootingBars(BasePlan base, BarLayout barsX, BarLayout barsY,
                                        double endCover) {
    // The x bars run along y and are spread over x; the y bars the other way round.
    std::vector<BarScheduleRow> rows = DirectionBars('x', barsX, base.y, base.x, endCover);
    for (BarScheduleRow& r : DirectionBars('y', barsY, base.x, base.y, endCover))
        rows.push_back(std::move(r));
    return rows;
}
