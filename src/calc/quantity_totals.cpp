#include "quantity_totals.h"

#include "checked_math.h"

#include <string_view>

namespace {

void finish(QuantityTotals& t) {
    const auto finite = [](double& v, std::string_view name) {
        v = CheckedFinite(v, {name}, kOverflowCause);
    };
    finite(t.concrete, "混凝土总体积");
    finite(t.blinding, "垫层总体积");
    finite(t.formwork, "模板总面积");
    finite(t.steel, "钢筋总重量");
    for (auto& [d, kg] : t.steelByDiameter)
        finite(kg, "钢筋总重量");
    t.steelPerConcrete = t.concrete > 0 ? CheckedDiv(t.steel, t.concrete,
                                                     {"每立方米混凝土的钢筋用量"}, "混凝土体积为零")
                                        : 0;
}

} // namespace

QuantityTotals TotalsOf(const FootingQuantities& one, int count) {
    if (count < 1)
        ThrowCalcError({"材料汇总"}, "基础个数为" + std::to_string(count) + "，小于1",
                       "基础个数输入有误");
    QuantityTotals t;
    t.concrete = count * one.concrete;
    t.blinding = count * one.blinding;
    t.formwork = count * one.formwork;
    for (const BarScheduleRow& r : one.bars) {
        t.steel += count * r.mass;
        t.steelByDiameter[r.d] += count * r.mass;
    }
    finish(t);
    return t;
}

BuildingQuantities SumQuantities(std::vector<TypeQuantities> types) {
    BuildingQuantities b;
    b.types = std::move(types);
    for (TypeQuantities& t : b.types) {
        t.all = TotalsOf(t.one, t.count);
        b.footings += t.count;
        b.total.concrete += t.all.concrete;
        b.total.blinding += t.all.blinding;
        b.total.formwork += t.all.formwork;
        b.total.steel += t.all.steel;
        for (const auto& [d, kg] : t.all.steelByDiameter)
            b.total.steelByDiameter[d] += kg;
    }
    finish(b.total);
    return b;
}
