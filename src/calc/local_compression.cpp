#include "local_compression.h"

#include "checked_math.h"
#include "load_combinations.h"
#include "model/design_error.h"

#include <algorithm>
#include <cmath>
#include <string>

double ColumnFc(const TBaseRec& rec, const DesignCode& code) {
    if (rec.ColumnGrade == 0 || rec.ColumnGrade == rec.ConcreteGrade)
        return GetFc(code.Tables(), rec);
    for (const ConcreteRow& row : code.Tables().concrete)
        if (row.grade == rec.ColumnGrade)
            return row.fc;
    throw CalcError("柱混凝土强度等级C" + std::to_string(rec.ColumnGrade) + "不在" + code.Name() +
                    "的混凝土强度等级列表中，请重新选择柱混凝土强度等级。");
}

CheckFigures LocalCompressionCheck(const TBaseRec& rec, const DesignCode& code, double fcFooting,
                                   double fcColumn) {
    CheckFigures f;
    f.id = "local-compression";
    f.title = "柱下基础顶面局部受压";
    f.clause = "GB 50007-2011 8.2.7-4、GB 50010-2010 D.5.1";
    f.unit = "kN";
    f.applies = code.footingChecks && fcColumn > fcFooting;
    if (!f.applies)
        return f;
    f.demand = 0;
    f.combination = 0;
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    for (std::size_t k = 0; k < basic.size(); ++k) {
        const LoadCombination& c = basic[k];
        const double Fl = c.StrengthFactor(StrengthAction::LocalCompression) * std::fabs(c.loads.F);
        if (Fl > f.demand) {
            f.demand = Fl;
            f.combination = static_cast<int>(k);
        }
    }
    const int top = std::max(rec.BaseStep - 1, 0);
    const double cx = (rec.Bx[static_cast<std::size_t>(top)] - rec.Bc) / 2;
    const double cy = (rec.By[static_cast<std::size_t>(top)] - rec.Hc) / 2;
    const double c = std::max(0.0, std::min({cx, cy, rec.Bc, rec.Hc}));
    const double Al = rec.Bc * rec.Hc;
    const double Ab = (rec.Bc + 2 * c) * (rec.Hc + 2 * c);
    const char* cause = "柱截面尺寸为零";
    const double betaL = CheckedSqrt(CheckedDiv(Ab, Al, {"局部受压强度提高系数βl"}, cause),
                                     {"局部受压强度提高系数βl"}, cause);
    constexpr double omega = 1.0;
    f.capacity = omega * betaL * 0.85 * fcFooting * 1000 * Al;
    CheckedFinite(f.demand, {"局部压力设计值Fl"}, kOverflowCause);
    CheckedFinite(f.capacity, {"局部受压承载力"}, kOverflowCause);
    return f;
}
