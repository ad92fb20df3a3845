#include "design_code.h"

#include "checked_math.h"
#include "model/design_error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

double noHeightFactor(double) {
    return 1.0;
}

// GBJ 7-89. The moment keeps the order of its products as first written, so the
// results stay bit for bit what they were.
double faceMomentGbj7_89(double B, double c, double L, double cAlong, double pjmax, double pjI) {
    const double o = B - c;
    return o * o * (2 * L + cAlong) * (pjmax + pjI) / 48;
}

double faceLoadGbj7_89(double, double span, double pjmax, double pjI) {
    return (pjmax + pjI) * span;
}

// GB 50007-2011 8.2.11 with net pressures: the trapezoid (2L + c')(pjmax + pjI)
// plus the pressure difference over the full width, (pjmax - pjI) L.
double faceLoadGb50007_2011(double L, double span, double pjmax, double pjI) {
    return span * (pjmax + pjI) + (pjmax - pjI) * L;
}

double faceMomentGb50007_2011(double B, double c, double L, double cAlong, double pjmax,
                              double pjI) {
    const double o = B - c;
    return o * o * faceLoadGb50007_2011(L, 2 * L + cAlong, pjmax, pjI) / 48;
}

} // namespace

const DesignCode kGbj7_89Code{
    .edition = CodeEdition::Gbj7_89,
    .fkFloor = 1.1,
    .punchingFactor = 600,
    .heightFactor = noHeightFactor,
    .faceMoment = faceMomentGbj7_89,
    .faceLoad = faceLoadGbj7_89,
    .rhominFloor = -std::numeric_limits<double>::infinity(),
    .dminFloor = std::numeric_limits<std::int32_t>::min(),
    .smaxCeiling = std::numeric_limits<std::int32_t>::max(),
    .sminFloor = std::numeric_limits<std::int32_t>::min(),
    .footingChecks = false,
    .fkText = "地基承载力标准值fk",
    .fText = "地基承载力设计值f",
    .fSymbol = "f",
    .sheetTitle = nullptr,
    .bearingClause = "GBJ 7-89 5.1.1",
    .punchingClause = "GBJ 7-89 8.2.7",
};

const DesignCode kGb50007_2011Code{
    .edition = CodeEdition::Gb50007_2011,
    .fkFloor = std::nullopt,
    .punchingFactor = 700,
    .heightFactor = PunchingHeightFactor,
    .faceMoment = faceMomentGb50007_2011,
    .faceLoad = faceLoadGb50007_2011,
    .rhominFloor = 0.15,
    .dminFloor = 10,
    .smaxCeiling = 200,
    .sminFloor = 100,
    .footingChecks = true,
    .fkText = "地基承载力特征值fak",
    .fText = "修正后的地基承载力特征值fa",
    .fSymbol = "fa",
    .sheetTitle = "GB 50007-2011",
    .bearingClause = "GB 50007-2011 5.2.1",
    .punchingClause = "GB 50007-2011 8.2.8",
};

// Everything of GB 50007-2011 with the loads combined from load cases.
const DesignCode kGb55003_2021Code = [] {
    DesignCode code = kGb50007_2011Code;
    code.edition = CodeEdition::Gb55003_2021;
    code.sheetTitle = "GB 55003-2021";
    return code;
}();

const DesignCode& DesignCodeOf(CodeEdition edition) {
    switch (edition) {
    case CodeEdition::Gbj7_89:
        return kGbj7_89Code;
    case CodeEdition::Gb50007_2011:
        return kGb50007_2011Code;
    case CodeEdition::Gb55003_2021:
        return kGb55003_2021Code;
    }
    throw DesignError("未知的设计规范（编号" + std::to_string(static_cast<int>(edition)) + "）。");
}

double PunchingHeightFactor(double h) {
    if (h <= 0.8)
        return 1.0;
    if (h >= 2.0)
        return 0.9;
    return 1 - (h - 0.8) / 12;
}

double DesignCode::StrengthFactor(const TBaseRec& rec) const {
    if (EditionEntry(edition).loads != EnteredLoads::StandardCombination)
        return 1.0;
    // The form keeps the factor within 1.0 … 2.0; a record from elsewhere must not
    // turn the net pressures to zero, negative or infinite.
    if (!(rec.LoadFactor > 0) || !std::isfinite(rec.LoadFactor))
        ThrowCalcError({"荷载基本组合"}, "荷载分项系数不是正数", "荷载分项系数未输入或为0、负数");
    return rec.LoadFactor;
}

BarOptions DesignCode::BarLimits(const TBaseRec& rec) const {
    BarOptions o = BarOptionsOf(rec);
    o.rhomin = std::max(rec.rhomin, rhominFloor);
    o.dmin = std::max(rec.dmin, dminFloor);
    o.smax = std::min(rec.smax, smaxCeiling);
    o.smin = std::max(rec.smin, sminFloor);
    return o;
}
