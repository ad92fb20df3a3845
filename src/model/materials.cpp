#include "materials.h"

#include "design_error.h"
#include "number_text.h"

// Concrete: GBJ 10-89 design values.
const std::array<ConcreteRow, 11> kConcreteTable = {{
    {"C10", 10, 5.0, 0.65},
    {"C15", 15, 7.5, 0.9},
    {"C20", 20, 10.0, 1.1},
    {"C25", 25, 12.5, 1.3},
    {"C30", 30, 15.0, 1.5},
    {"C35", 35, 17.5, 1.65},
    {"C40", 40, 19.5, 1.8},
    {"C45", 45, 21.5, 1.9},
    {"C50", 50, 23.5, 2.0},
    {"C55", 55, 25.0, 2.1},
    {"C60", 60, 26.5, 2.2},
}};

const std::array<const char*, 12> kConcreteListEntries = {
    "C10", "C15", "C20", "C25", "C30", "C35", "C40", "C45", "C50", "C55", "C60", "其它"};

const std::array<SteelRow, 7> kSteelTable = {{
    {"Ⅰ级", 1, 210},
    {"Ⅱ级", 2, 310},
    {"新Ⅲ级", 3, 360},
    {"LL550级", 4, 360},
    {"LL550级(成盘供应)", 5, 340},
    {"冷轧扭", 6, 360},
    {"其它", 7, 0},
}};

// Soil below the base: GBJ 7-89 width and depth correction coefficients.
const std::array<SoilRow, 12> kSoilTable = {{
    {"淤泥和淤泥质土(fk<50kPa)", 0, 1.0, true},
    {"淤泥和淤泥质土(fk≥50kPa)", 0, 1.1, true},
    {"人工填土", 0, 1.1, true},
    {"e或IL大于等于0.85的粘性土", 0, 1.1, true},
    {"e>=0.85或Sr>0.5的粉土", 0, 1.1, true},
    {"红粘土(含水比>0.8)", 0, 1.2, true},
    {"红粘土(含水比<=0.8)", 0.15, 1.4, true},
    {"e或IL均小于0.85的粘性土", 0.3, 1.6, true},
    {"e<0.85及Sr<=0.5的粉土", 0.5, 2.2, true},
    {"粉砂、细砂(不包括很湿与饱和时的稍密状态)", 2.0, 3.0, true},
    {"中砂、粗砂、砾砂和碎石土", 3.0, 4.4, true},
    {"其他", 0, 0, false},
}};

namespace {

const ConcreteRow* concreteRow(int grade) {
    for (const auto& row : kConcreteTable)
        if (row.grade == grade)
            return &row;
    return nullptr;
}

double freeValue(const std::string& text, const char* label) {
    double v = 0;
    if (!ParseReal(text, v))
        throw InputError(std::string("“") + label + "”栏中的“" + text +
                         "”不是数字，请输入强度设计值（N/mm²）。");
    return v;
}

} // namespace

double GetFt(const TBaseRec& rec, const FreeStrengthTexts& free) {
    if (const ConcreteRow* row = concreteRow(rec.ConcreteGrade))
        return row->ft;
    return freeValue(free.ft, "ft");
}

double GetFc(const TBaseRec& rec, const FreeStrengthTexts& free) {
    if (const ConcreteRow* row = concreteRow(rec.ConcreteGrade))
        return row->fc;
    return freeValue(free.fc, "fc");
}

double GetFy(const TBaseRec& rec, const FreeStrengthTexts& free) {
    if (rec.SteelType >= 1 && rec.SteelType <= 6)
        return kSteelTable[static_cast<std::size_t>(rec.SteelType - 1)].fy;
    return freeValue(free.fy, "fy");
}

std::string SteelName(int steelType) {
    if (steelType >= 1 && steelType <= 7)
        return kSteelTable[static_cast<std::size_t>(steelType - 1)].name;
    return kSteelTable[6].name;
}
