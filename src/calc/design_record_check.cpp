#include "design_record_check.h"

#include "step_shape.h"

#include "model/code_editions.h"
#include "model/design_error.h"
#include "model/whole_number.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// What a value is called in a message: prefix, the index where there is one,
// suffix. Composed only for a fault, since the check runs for every design.
struct Name {
    const char* prefix;
    int index = -1;
    const char* suffix = "";

    std::string text() const {
        return prefix + (index >= 0 ? std::to_string(index) : std::string()) + suffix;
    }
};

void requireFinite(double v, const Name& name) {
    if (!std::isfinite(v))
        throw CalcError("设计记录中的" + name.text() + "不是有效数值（NaN或无穷大），请重新计算。");
}

// Lengths are shown in whole millimetres, and so are half the differences of two
// of them (the offsets of the steps): within kShownWholeLimit / 1000 m they all fit.
void requireShownLength(double metres, const Name& name) {
    if (std::fabs(metres) <= kShownWholeLimit / 1000)
        return;
    char value[32];
    std::snprintf(value, sizeof value, "%.3g", metres);
    throw CalcError(name.text() + "为" + value +
                    "m，过大，无法以整毫米表示。可能的原因：输入的荷载、尺寸或参数数值过大。"
                    "计算已中止。");
}

} // namespace

void CheckDesignRecord(const TBaseRec& rec) {
    if (rec.BaseStep < 1 || rec.BaseStep > 6)
        throw DesignError("基础阶数为" + std::to_string(rec.BaseStep) +
                          "，应为1～6阶，请先完成计算。");
    if (EditionEntry(rec.Code).loads != EnteredLoads::LoadCases &&
        (rec.Loads.empty() || rec.Loads.size() > 6))
        throw DesignError("荷载组数为" + std::to_string(rec.Loads.size()) + "，应为1～6组。");

    const struct {
        double v;
        const char* name;
    } scalars[] = {
        {rec.aas, "钢筋距底边距离aas"},
        {rec.fk, "地基承载力标准值fk"},
        {rec.netab, "宽度修正系数ηb"},
        {rec.netad, "埋深修正系数ηd"},
        {rec.gamma, "基底以下土的重度γ"},
        {rec.gamma0, "基底以上土的重度γ0"},
        {rec.d, "基础埋置深度d"},
        {rec.Ht, "基础底面以上土层厚度Ht"},
        {rec.gammaG, "承台及其上部土容重γG"},
        {rec.Bc, "上柱宽度Bc"},
        {rec.Hc, "上柱高度Hc"},
        {rec.Hmin, "基础最小高度Hmin"},
        {rec.alfab, "基础长宽放大系数"},
        {rec.alfah, "基础高度放大系数"},
        {rec.f, "地基承载力设计值f"},
        {rec.A, "基底面积A"},
        {rec.p, "平均基底压力p"},
        {rec.pmax, "最大基底压力pmax"},
        {rec.pmin, "最小基底压力pmin"},
        {rec.ft, "混凝土抗拉强度ft"},
    };
    for (const auto& x : scalars)
        requireFinite(x.v, {x.name});
    for (std::size_t k = 0; k < rec.Loads.size(); ++k) {
        const LoadSet& s = rec.Loads[k];
        const int j = static_cast<int>(k) + 1;
        requireFinite(s.F, {"第", j, "组荷载的F"});
        requireFinite(s.Mx, {"第", j, "组荷载的Mx"});
        requireFinite(s.My, {"第", j, "组荷载的My"});
        requireFinite(s.Qx, {"第", j, "组荷载的Qx"});
        requireFinite(s.Qy, {"第", j, "组荷载的Qy"});
    }
    requireShownLength(rec.aas, {"钢筋距底边距离aas"});
    for (int k = 0; k <= rec.BaseStep; ++k) {
        const auto i = static_cast<std::size_t>(k);
        requireFinite(rec.Bx[i], {"Bx[", k, "]"});
        requireFinite(rec.By[i], {"By[", k, "]"});
        requireShownLength(rec.Bx[i], {"基础尺寸Bx[", k, "]"});
        requireShownLength(rec.By[i], {"基础尺寸By[", k, "]"});
        if (k < rec.BaseStep) {
            requireFinite(rec.H[i], {"H[", k, "]"});
            requireShownLength(rec.H[i], {"基础尺寸H[", k, "]"});
        }
    }
    // The column is drawn with its own sizes too.
    requireShownLength(rec.Bc, {"上柱宽度Bc"});
    requireShownLength(rec.Hc, {"上柱高度Hc"});
    if (const std::string problem = StepShapeProblem(rec); !problem.empty())
        throw CalcError(problem + "请重新计算。");
}
