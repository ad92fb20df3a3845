#include "draw_sheet.h"

#include "check_table_text.h"
#include "footing_drawing.h"
#include "sheet_primitives.h"
#include "soil_table_text.h"
#include "step_table_text.h"

#include "model/design_error.h"

#include <cmath>
#include <cstdlib>
#include <string>

void CheckSheetInput(const SheetState& s) {
    if (!(std::isfinite(s.SheetScale) && s.SheetScale > 0))
        throw CalcError("计算书无法绘制：显示比例无效（每图纸单位" + std::to_string(s.SheetScale) +
                        "像素），应为正数，请检查缩放值或打印机分辨率。");
    if (s.ScaleDenom <= 0)
        throw CalcError("计算书无法绘制：绘图比例1:" + std::to_string(s.ScaleDenom) +
                        "无效，比例分母应为正整数。");
}

void DrawSheet(SheetState& s, SheetCanvas& c, const FootingDesign& design, const SheetInputs& in) {
    CheckSheetInput(s);
    // A footing that cannot be drawn stops the sheet before anything is drawn.
    const FootingGeometry geometry = BuildFootingGeometry(design.rec);

    const Rgb savedBrush = PrepareSheetCanvas(s, c);
    int lineNo = DrawTextBlock(s, c, design, in);
    lineNo = DrawStepTable(s, c, design.steps, lineNo, StepTableHeader(design.rec.Shape));
    lineNo = DrawSoilBlock(s, c, design, lineNo);
    lineNo = DrawCheckTable(s, c, design, lineNo);
    s.PivotY = std::abs(lineNo * LinePitch(s)) + 10;
    DrawFootingDrawings(s, c, geometry);
    c.SetBrushColor(savedBrush);
}
