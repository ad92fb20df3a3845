// Every field of the form texts, named, so that comparisons in the tests of the
// main window say which control differs.
#pragma once

#include "model/form_texts.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<QString, QString>>;

inline Fields flatten(const FormTexts& f) {
    Fields out;
    auto add = [&out](const char* name, const std::string& v) {
        out.emplace_back(name, QString::fromStdString(v));
    };
    auto addInt = [&out](const char* name, long v) { out.emplace_back(name, QString::number(v)); };
    add("BaseNameEdit", f.BaseNameEdit);
    addInt("CodeBox", static_cast<long>(f.CodeBox));
    add("LoadFactorEdit", f.LoadFactorEdit);
    addInt("CStr", f.CStr);
    add("fcstr", f.fcstr);
    add("ftstr", f.ftstr);
    addInt("SteelStr", f.SteelStr);
    add("fystr", f.fystr);
    add("aasstr", f.aasstr);
    addInt("SoilBox", f.SoilBox);
    add("fkEdit", f.fkEdit);
    add("netabEdit", f.netabEdit);
    add("netadEdit", f.netadEdit);
    add("gammaEdit", f.gammaEdit);
    add("gamma0Edit", f.gamma0Edit);
    add("dEdit", f.dEdit);
    add("ColumnGradeBox", f.ColumnGradeBox);
    add("BlindingChk", f.BlindingChk);
    add("LoadNumEdit", f.LoadNumEdit);
    add("HtEdit", f.HtEdit);
    add("gammaGEdit", f.gammaGEdit);
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 5; ++c)
            out.emplace_back(QStringLiteral("LoadGrid[%1][%2]").arg(r + 1).arg(c + 1),
                             QString::fromStdString(f.LoadGrid[r][c]));
    add("BxdivByEdit", f.BxdivByEdit);
    add("BaseStepEdit", f.BaseStepEdit);
    add("BcEdit", f.BcEdit);
    add("HcEdit", f.HcEdit);
    addInt("AutoSizeChk", f.AutoSizeChk);
    add("BaseSizeSnapBox", f.BaseSizeSnapBox);
    add("BaseHSnapBox", f.BaseHSnapBox);
    add("HminEdit", f.HminEdit);
    add("alfabEdit", f.alfabEdit);
    add("alfahEdit", f.alfahEdit);
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            out.emplace_back(QStringLiteral("StringGrid2[%1][%2]").arg(r + 1).arg(c + 1),
                             QString::fromStdString(f.StringGrid2[r][c]));
    add("dminBox", f.dminBox);
    add("smaxBox", f.smaxBox);
    add("sminBox", f.sminBox);
    add("rhominEdit", f.rhominEdit);
    add("AlfaAsEdit", f.AlfaAsEdit);
    add("sPrecisionBox", f.sPrecisionBox);
    add("HsMaxBox", f.HsMaxBox);
    add("HsMinBox", f.HsMinBox);
    return out;
}
