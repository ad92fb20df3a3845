// Every field of the form texts, named, so that comparisons in the tests of the
// main window say which control differs: the plain fields from the field table,
// the lists, the name, the sizing mode and the grids apart.
#pragma once

#include "model/form_fields.h"
#include "model/form_texts.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<QString, QString>>;

inline Fields flatten(const FormTexts& f) {
    Fields out;
    auto addInt = [&out](const char* name, long v) { out.emplace_back(name, QString::number(v)); };
    out.emplace_back("BaseNameEdit", QString::fromStdString(f.BaseNameEdit));
    addInt("CodeBox", static_cast<long>(f.CodeBox));
    addInt("CStr", f.CStr);
    addInt("SteelStr", f.SteelStr);
    addInt("SoilBox", f.SoilBox);
    addInt("AutoSizeChk", f.AutoSizeChk);
    for (const FormField& field : kFormFields)
        out.emplace_back(field.name, QString::fromStdString(f.*field.text));
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 5; ++c)
            out.emplace_back(QStringLiteral("LoadGrid[%1][%2]").arg(r + 1).arg(c + 1),
                             QString::fromStdString(f.LoadGrid[r][c]));
    for (std::size_t r = 0; r < f.CaseGrid.size(); ++r)
        for (std::size_t c = 0; c < 5; ++c)
            out.emplace_back(QStringLiteral("CaseGrid[%1][%2]").arg(r + 1).arg(c + 1),
                             QString::fromStdString(f.CaseGrid[r][c]));
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            out.emplace_back(QStringLiteral("StringGrid2[%1][%2]").arg(r + 1).arg(c + 1),
                             QString::fromStdString(f.StringGrid2[r][c]));
    return out;
}
