#include "quantities.h"

#include "checked_math.h"

FootingQuantities ComputeQuantities(const FootingBody& body, BarLayout barsX, BarLayout barsY,
                                    const QuantityOptions& options) {
    FootingQuantities q;
    q.concrete = ConcreteVolume(body);
    q.formwork = FormworkArea(body);
    const BasePlan base = BasePlanOf(body);
    q.blinding = BlindingVolume(base, options.blindingThickness, options.blindingOverhang);
    q.bars = FootingBars(base, barsX, barsY, options.endCover);
    for (const BarScheduleRow& r : q.bars)
        q.steel += r.mass;
    q.steel = CheckedFinite(q.steel, {"钢筋总重量"}, kOverflowCause);
    q.steelPerConcrete =
        CheckedDiv(q.steel, q.concrete, {"每立方米混凝土的钢筋用量"}, "混凝土体积为零");
    return q;
}

FootingQuantities ComputeQuantities(const FootingBody& body, std::string_view barsX,
                                    std::string_view barsY, const QuantityOptions& options) {
    return ComputeQuantities(body, ParseBarDesignation(barsX, "x"), ParseBarDesignation(barsY, "y"),
                             options);
}
