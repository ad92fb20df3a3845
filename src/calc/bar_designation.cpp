#include "bar_designation.h"

#include "checked_math.h"

#include <limits>
#include <string>

namespace {

// Digits only, no sign or blanks; nullopt-like -1 for anything else or an overflow.
int wholeDigits(std::string_view t) {
    if (t.empty())
        return -1;
    long long v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int>::max())
            return -1;
    }
    return static_cast<int>(v);
}

} // namespace

BarLayout ParseBarDesignation(std::string_view text, std::string_view direction) {
    const std::size_t at = text.find('@');
    const int d = at == std::string_view::npos ? -1 : wholeDigits(text.substr(0, at));
    const int s = at == std::string_view::npos ? -1 : wholeDigits(text.substr(at + 1));
    if (d > 0 && s > 0)
        return {d, s};
    // The names only for a message.
    const std::string name = std::string(direction) + "向钢筋";
    const std::string quoted = "“" + std::string(text) + "”";
    if (d < 0 || s < 0)
        ThrowCalcError({name + "数量"}, "钢筋标注" + quoted + "不是“直径@间距”的形式",
                       "钢筋标注有误");
    if (d == 0)
        ThrowCalcError({name + "重量"}, "钢筋标注" + quoted + "的直径为0", "钢筋标注有误");
    ThrowCalcError({name + "根数"}, "钢筋标注" + quoted + "的间距为0（除数为零）",
                   "钢筋间距取整后为0或钢筋标注有误");
}
