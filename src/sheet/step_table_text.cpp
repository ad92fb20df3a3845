#include "step_table_text.h"

#include "sheet_primitives.h"
#include "sheet_text.h"

#include "model/number_text.h"

#include <cstdlib>

const char* const kStepTableHeader = "基础阶号  Bxi(mm)  Byi(mm)   Hi(mm)  Mxi(kN.m)  Myi(kN.m)  "
                                     "Asx(mm^2/m) Asy(mm^2/m) x向冲切  y向冲切";
const char* const kSlopedStepTableHeader =
    "柱边截面  Bxi(mm)  Byi(mm)   Hi(mm)  Mxi(kN.m)  Myi(kN.m)  "
    "Asx(mm^2/m) Asy(mm^2/m) x向冲切  y向冲切";

const char* StepTableHeader(FootingShape shape) {
    return shape == FootingShape::Sloped ? kSlopedStepTableHeader : kStepTableHeader;
}

std::string StepTableRowText(const StepTableRow& row) {
    return FormatInt(row.i, 4) + FormatInt(WholeMm(row.Bx), 11) + FormatInt(WholeMm(row.By), 9) +
           FormatInt(WholeMm(row.H), 9) + FormatFixed(row.Mx, 1, 11) + FormatFixed(row.My, 1, 11) +
           FormatFixed(row.Asx, 1, 11) + FormatFixed(row.Asy, 1, 11) + FormatFixed(row.rx, 2, 9) +
           FormatFixed(row.ry, 2, 8);
}

int DrawStepTable(const SheetState& s, SheetCanvas& c, const std::vector<StepTableRow>& rows,
                  int lineNo, const char* header) {
    const int pitch = LinePitch(s);
    TextOutSup(s, c, 10, std::abs(lineNo * pitch), header);
    ++lineNo;
    for (const auto& row : rows) {
        TextOutSup(s, c, 10, std::abs(lineNo * pitch), StepTableRowText(row));
        ++lineNo;
    }
    return lineNo;
}
