#include "check.h"

#include "model/design_error.h"
#include "model/number_text.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace {

// demand / capacity, refused where it cannot be judged.
double checkedRatio(std::string_view title, double demand, double capacity) {
    if (!(capacity > 0) || !std::isfinite(capacity) || !std::isfinite(demand))
        throw CalcError("验算“" + std::string(title) +
                        "”无法进行：其限值不是正数（除数为零或负数），"
                        "请检查基础尺寸、荷载和材料强度。");
    const double ratio = demand / capacity;
    if (!std::isfinite(ratio))
        throw CalcError("验算“" + std::string(title) +
                        "”的利用率不是有效数值（溢出），"
                        "请检查基础尺寸和荷载。");
    return ratio;
}

} // namespace

Check MakeCheck(std::string id, std::string clause, std::string title, double demand,
                double capacity, std::string unit) {
    const double ratio = checkedRatio(title, demand, capacity);
    Check c;
    c.id = std::move(id);
    c.clause = std::move(clause);
    c.title = std::move(title);
    c.demand = demand;
    c.capacity = capacity;
    c.unit = std::move(unit);
    c.ratio = ratio;
    c.met = ratio <= 1;
    return c;
}

Check& AddCheck(std::vector<Check>& checks, std::string_view id, std::string_view clause,
                std::string_view title, double demand, double capacity, std::string_view unit) {
    const double ratio = checkedRatio(title, demand, capacity);
    Check& c = checks.emplace_back();
    c.id = id;
    c.clause = clause;
    c.title = title;
    c.demand = demand;
    c.capacity = capacity;
    c.unit = unit;
    c.ratio = ratio;
    c.met = ratio <= 1;
    return c;
}

std::pair<std::string, std::string> DistinctFigures(double a, double b, int decimals) {
    std::string ta = FormatFixed(a, decimals);
    std::string tb = FormatFixed(b, decimals);
    for (int d = decimals + 1; ta == tb && a != b && d <= 6; ++d) {
        ta = FormatFixed(a, d);
        tb = FormatFixed(b, d);
    }
    return {ta, tb};
}

std::string RatioText(double ratio) {
    std::string t = FormatFixed(ratio, 2);
    for (int d = 3; ratio != 1 && t == FormatFixed(1, d - 1) && d <= 6; ++d)
        t = FormatFixed(ratio, d);
    return t;
}
