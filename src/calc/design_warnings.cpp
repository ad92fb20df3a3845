#include "design_warnings.h"

#include "design_code.h"
#include "model/number_text.h"

#include <utility>

namespace {

// a and b with `decimals` decimals, or with more (up to 6) when fewer would show
// the two as the same number: "165.0 > 165.0" tells nobody anything.
std::pair<std::string, std::string> apart(double a, double b, int decimals) {
    std::string ta = FormatFixed(a, decimals);
    std::string tb = FormatFixed(b, decimals);
    for (int d = decimals + 1; ta == tb && d <= 6; ++d) {
        ta = FormatFixed(a, d);
        tb = FormatFixed(b, d);
    }
    return {ta, tb};
}

// A ratio below 1 never shown as "1.00".
std::string ratioBelowOne(double r) {
    std::string t = FormatFixed(r, 2);
    for (int d = 3; t.rfind("1.", 0) == 0 && d <= 6; ++d)
        t = FormatFixed(r, d);
    return t;
}

} // namespace

bool MeanPressureExceeds(const TBaseRec& rec) {
    return rec.p > rec.f;
}

bool EdgePressureExceeds(const TBaseRec& rec) {
    return rec.pmax > 1.2 * rec.f;
}

std::vector<std::string> DesignWarnings(const TBaseRec& rec,
                                        const std::vector<StepTableRow>& steps) {
    std::vector<std::string> w;
    const DesignCode& code = DesignCodeOf(rec.Code);
    if (MeanPressureExceeds(rec)) {
        const auto [p, f] = apart(rec.p, rec.f, 1);
        w.push_back("平均基底压力p=" + p + "kPa，大于" + code.fText + "=" + f + "kPa。");
    }
    if (EdgePressureExceeds(rec)) {
        const auto [pmax, f12] = apart(rec.pmax, 1.2 * rec.f, 1);
        w.push_back("最大基底压力pmax=" + pmax + "kPa，大于1.2" + code.fSymbol + "=" + f12 +
                    "kPa。");
    }
    for (const StepTableRow& row : steps) {
        for (const auto& [ratio, direction] : {std::pair{row.rx, "x"}, std::pair{row.ry, "y"}}) {
            if (ratio < 1)
                w.push_back("基础阶号" + std::to_string(row.i) + "的" + direction +
                            "向冲切验算不满足：有效高度与所需高度之比为" + ratioBelowOne(ratio) +
                            "，小于1。");
        }
    }
    return w;
}
