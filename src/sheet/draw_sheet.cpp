#include "draw_sheet.h"

#include "footing_drawing.h"
#include "sheet_primitives.h"
#include "step_table_text.h"

#include "calc/step_table.h"
#include "model/design_error.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void requireFinite(double v, const std::string& name) {
    if (!std::isfinite(v))
        throw CalcError("计算书无法绘制：设计记录中的" + name +
                        "不是有效数值（NaN或无穷大），请重新计算。");
}

} // namespace

void CheckSheetInput(const SheetState& s, const TBaseRec& rec) {
    if (!(std::isfinite(s.SheetScale) && s.SheetScale > 0))
        throw CalcError("计算书无法绘制：显示比例无效（每图纸单位" + std::to_string(s.SheetScale) +
                        "像素），应为正数，请检查缩放值或打印机分辨率。");
    if (s.ScaleDenom <= 0)
        throw CalcError("计算书无法绘制：绘图比例1:" + std::to_string(s.ScaleDenom) +
                        "无效，比例分母应为正整数。");
    if (rec.BaseStep < 1 || rec.BaseStep > 6)
        throw DesignError("计算书无法绘制：基础阶数为" + std::to_string(rec.BaseStep) +
                          "，应为1～6阶，请先完成计算。");
    if (rec.LoadNum < 1 || rec.LoadNum > 6)
        throw DesignError("计算书无法绘制：荷载组数为" + std::to_string(rec.LoadNum) +
                          "，应为1～6组。");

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
        requireFinite(x.v, x.name);
    for (int j = 0; j < rec.LoadNum; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const std::string set = "第" + std::to_string(j + 1) + "组荷载的";
        requireFinite(rec.LoadF[k], set + "F");
        requireFinite(rec.LoadMx[k], set + "Mx");
        requireFinite(rec.LoadMy[k], set + "My");
        requireFinite(rec.LoadQx[k], set + "Qx");
        requireFinite(rec.LoadQy[k], set + "Qy");
    }
    for (int k = 0; k <= rec.BaseStep; ++k) {
        const auto i = static_cast<std::size_t>(k);
        requireFinite(rec.Bx[i], "Bx[" + std::to_string(k) + "]");
        requireFinite(rec.By[i], "By[" + std::to_string(k) + "]");
        if (k < rec.BaseStep)
            requireFinite(rec.H[i], "H[" + std::to_string(k) + "]");
    }
}

void DrawSheet(SheetState& s, SheetCanvas& c, TBaseRec& rec, const SheetInputs& in) {
    CheckSheetInput(s, rec);
    const std::vector<StepTableRow> rows = ComputeStepTable(rec, in.freeStrengths);

    const Rgb savedBrush = PrepareSheetCanvas(s, c);
    int lineNo = DrawTextBlock(s, c, rec, in);
    lineNo = DrawStepTable(s, c, rows, lineNo);
    s.PivotY = std::abs(lineNo * LinePitch(s)) + 10;
    DrawFootingDrawings(s, c, rec);
    c.SetBrushColor(savedBrush);
}
