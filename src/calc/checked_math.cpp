#include "checked_math.h"

#include "model/design_error.h"

#include <cfenv>

std::string LoadSetText(int loadSet) {
    return "第" + std::to_string(loadSet + 1) + "组荷载";
}

void ThrowCalcError(Quantity quantity, std::string_view problem, std::string_view cause) {
    std::string msg = "无法计算";
    if (quantity.loadSet >= 0)
        msg += LoadSetText(quantity.loadSet) + "的";
    if (quantity.step > 0)
        msg += "第" + std::to_string(quantity.step) + "阶";
    msg += quantity.name;
    msg += "：";
    msg += problem;
    msg += "。可能的原因：";
    msg += cause;
    msg += "。计算已中止。";
    throw CalcError(msg);
}

namespace {

constexpr int kFaultFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

} // namespace

void ClearFloatFlags() {
    if (std::fetestexcept(kFaultFlags) != 0)
        std::feclearexcept(kFaultFlags);
}

void CheckFloatFlags(std::string_view stage) {
    if (std::fetestexcept(kFaultFlags) != 0) {
        std::feclearexcept(FE_ALL_EXCEPT);
        throw CalcError(std::string("计算") + std::string(stage) +
                        "时出现数值溢出或无效运算（结果不是有限数）。可能的原因：输入的荷载、"
                        "尺寸或参数数值过大或不合理。计算已中止。");
    }
}
