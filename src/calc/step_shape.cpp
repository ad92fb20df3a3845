#include "step_shape.h"

#include <cstddef>
#include <cstdio>

namespace {

std::string mm(double metres) {
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", metres * 1000);
    return text;
}

std::string stepName(int k, int n) {
    return k == n ? std::string("柱截面") : "基础第" + std::to_string(k + 1) + "阶";
}

} // namespace

std::string StepHeightsProblem(const TBaseRec& rec) {
    const int n = rec.BaseStep;
    // Depth of the footing below the top of step i (0 = the base), counted upward.
    const auto top = [&](int i) { return rec.H[static_cast<std::size_t>(n - 1 - i)]; };
    for (int i = 0; i < n; ++i) {
        const double below = i == 0 ? 0.0 : top(i - 1);
        const double h = top(i) - below;
        if (!(h > 0))
            return "基础第" + std::to_string(i + 1) + "阶（自下而上）的高度为" + mm(h) +
                   "mm，不大于0，这样的台阶无法施工。";
    }
    return {};
}

std::string StepPlansProblem(const TBaseRec& rec) {
    const int n = rec.BaseStep;
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (rec.Bx[i] > rec.Bx[i - 1] || rec.By[i] > rec.By[i - 1])
            return stepName(k, n) + "的平面尺寸" + mm(rec.Bx[i]) + "×" + mm(rec.By[i]) +
                   "mm超出其下第" + std::to_string(k) + "阶的" + mm(rec.Bx[i - 1]) + "×" +
                   mm(rec.By[i - 1]) + "mm，上阶不能比下阶宽。";
    }
    return {};
}

std::string StepShapeProblem(const TBaseRec& rec) {
    std::string problem = StepHeightsProblem(rec);
    if (problem.empty())
        problem = StepPlansProblem(rec);
    return problem;
}
