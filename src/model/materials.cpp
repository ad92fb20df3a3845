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

// Concrete: GB 50010-2010 Table 4.1.4 design values.
const std::array<ConcreteRow, 9> kGb50010ConcreteTable = {{
    {"C20", 20, 9.6, 1.10},
    {"C25", 25, 11.9, 1.27},
    {"C30", 30, 14.3, 1.43},
    {"C35", 35, 16.7, 1.57},
    {"C40", 40, 19.1, 1.71},
    {"C45", 45, 21.1, 1.80},
    {"C50", 50, 23.1, 1.89},
    {"C55", 55, 25.3, 1.96},
    {"C60", 60, 27.5, 2.04},
}};

const std::array<const char*, 10> kGb50010ConcreteListEntries = {
    "C20", "C25", "C30", "C35", "C40", "C45", "C50", "C55", "C60", "其它"};

// Reinforcement: GB 50010-2010 Table 4.2.3-1 (2015 revision).
const std::array<SteelRow, 5> kGb50010SteelTable = {{
    {"HPB300", 1, 270},
    {"HRB335", 2, 300},
    {"HRB400", 3, 360},
    {"HRB500", 4, 435},
    {"其它", 5, 0},
}};

// HRB335 is no longer produced.
const std::array<SteelRow, 4> kGb55003SteelTable = {{
    {"HPB300", 1, 270},
    {"HRB400", 2, 360},
    {"HRB500", 3, 435},
    {"其它", 4, 0},
}};

// Soil below the base: GB 50007-2011 Table 5.2.4.
const std::array<SoilRow, 12> kGb50007SoilTable = {{
    {"淤泥和淤泥质土", 0, 1.0, true},
    {"人工填土，e或IL大于等于0.85的黏性土", 0, 1.0, true},
    {"红黏土 含水比αw>0.8", 0, 1.2, true},
    {"红黏土 含水比αw≤0.8", 0.15, 1.4, true},
    {"大面积压实填土 压实系数大于0.95、黏粒含量ρc≥10%的粉土", 0, 1.5, true},
    {"大面积压实填土 最大干密度大于2100kg/m³的级配砂石", 0, 2.0, true},
    {"粉土 黏粒含量ρc≥10%", 0.3, 1.5, true},
    {"粉土 黏粒含量ρc<10%", 0.5, 2.0, true},
    {"e及IL均小于0.85的黏性土", 0.3, 1.6, true},
    {"粉砂、细砂（不包括很湿与饱和时的稍密状态）", 2.0, 3.0, true},
    {"中砂、粗砂、砾砂和碎石土", 3.0, 4.4, true},
    {"其他", 0, 0, false},
}};

const MaterialTables kGbj7_89Tables{kConcreteTable, kConcreteListEntries, kSteelTable, kSoilTable};
const MaterialTables kGb50007Tables{kGb50010ConcreteTable, kGb50010ConcreteListEntries,
                                    kGb50010SteelTable, kGb50007SoilTable};
// GB 55008-2021 2.0.2: C25 at least for a foundation, with the GB 50010-2010
// values: that table and its list without their first row (C20).
const MaterialTables kGb55003Tables{
    std::span<const ConcreteRow>(kGb50010ConcreteTable).subspan(1),
    std::span<const char* const>(kGb50010ConcreteListEntries).subspan(1), kGb55003SteelTable,
    kGb50007SoilTable};

namespace {

const ConcreteRow* concreteRow(const MaterialTables& tables, int grade) {
    for (const auto& row : tables.concrete)
        if (row.grade == grade)
            return &row;
    return nullptr;
}

// The table row of a reinforcement type; none for the free entry and any other type.
const SteelRow* steelRow(const MaterialTables& tables, int type) {
    if (type >= 1 && type <= tables.freeSteelPosition())
        return &tables.steel[static_cast<std::size_t>(type - 1)];
    return nullptr;
}

} // namespace

int ConcreteGradeAt(const MaterialTables& tables, int position) {
    if (position >= 0 && position < static_cast<int>(tables.concrete.size()))
        return tables.concrete[static_cast<std::size_t>(position)].grade;
    if (position == tables.freeConcretePosition())
        return 65;
    return position * 5 + 10;
}

int ConcreteListPosition(const MaterialTables& tables, std::string_view name) {
    for (std::size_t i = 0; i < tables.concreteList.size(); ++i)
        if (name == tables.concreteList[i])
            return static_cast<int>(i);
    return -1;
}

int SteelListPosition(const MaterialTables& tables, std::string_view name) {
    for (std::size_t i = 0; i < tables.steel.size(); ++i)
        if (name == tables.steel[i].name)
            return static_cast<int>(i);
    return -1;
}

bool FreeConcrete(const MaterialTables& tables, int grade) {
    return concreteRow(tables, grade) == nullptr;
}

bool FreeSteel(const MaterialTables& tables, int type) {
    return steelRow(tables, type) == nullptr;
}

double GetFt(const MaterialTables& tables, const TBaseRec& rec) {
    if (const ConcreteRow* row = concreteRow(tables, rec.ConcreteGrade))
        return row->ft;
    return rec.ft;
}

double GetFc(const MaterialTables& tables, const TBaseRec& rec) {
    if (const ConcreteRow* row = concreteRow(tables, rec.ConcreteGrade))
        return row->fc;
    return rec.fc;
}

double GetFy(const MaterialTables& tables, const TBaseRec& rec) {
    if (const SteelRow* row = steelRow(tables, rec.SteelType))
        return row->fy;
    return rec.fy;
}

double GetFt(const TBaseRec& rec) {
    return GetFt(MaterialTablesOf(rec.Code), rec);
}

double GetFc(const TBaseRec& rec) {
    return GetFc(MaterialTablesOf(rec.Code), rec);
}

double GetFy(const TBaseRec& rec) {
    return GetFy(MaterialTablesOf(rec.Code), rec);
}

std::string SteelName(CodeEdition edition, int steelType) {
    const MaterialTables& tables = MaterialTablesOf(edition);
    if (const SteelRow* row = steelRow(tables, steelType))
        return row->name;
    return tables.steel.back().name;
}
