#include "footing_types.h"

#include "calc/stepped_footing.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <cmath>

namespace {

long long wholeMm(double metres, const char* what) {
    const double v = RoundHalfEven(metres * 1000);
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        throw CalcError(std::string("基础分类：") + what + "不是有效的长度，请检查计算结果。");
    return static_cast<long long>(v);
}

} // namespace

std::string FootingEdition(const TBaseRec&) {
    return "GBJ 7-89";
}

std::string FootingTypeName(int number) {
    return "J-" + std::to_string(number);
}

FootingKey KeyOfDesign(const TBaseRec& rec) {
    FootingKey k;
    k.edition = FootingEdition(rec);
    k.concreteGrade = rec.ConcreteGrade;
    k.steelType = rec.SteelType;
    k.ft = rec.ft;
    k.fy = rec.fy;
    k.coverMm = wholeMm(rec.aas, "钢筋距底边距离");
    for (int j = 0; j < rec.BaseStep && j < static_cast<int>(rec.Bx.size()) - 1; ++j) {
        const auto i = static_cast<std::size_t>(j);
        k.steps.emplace_back(wholeMm(rec.Bx[i], "阶宽Bx"), wholeMm(rec.By[i], "阶宽By"),
                             wholeMm(StepHeight(rec, j), "阶高"));
    }
    k.barsX = rec.BarsX;
    k.barsY = rec.BarsY;
    return k;
}

int FootingTypes::Add(const TBaseRec& rec) {
    const auto [it, added] = types_.try_emplace(KeyOfDesign(rec), Count() + 1);
    return it->second;
}
