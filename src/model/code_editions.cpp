#include "code_editions.h"

#include "design_error.h"

#include <string>

const std::array<CodeEditionEntry, 3> kCodeEditions{{
    {.edition = CodeEdition::Gbj7_89,
     .name = "GBJ 7-89",
     .fileTag = "GBJ7-89",
     .tables = &kGbj7_89Tables,
     .loads = EnteredLoads::DesignValues,
     .characteristicLabels = false,
     .footingRules = false,
     .listed = true,
     .carriedSteel = "Ⅱ级",
     .usualSteel = "Ⅱ级"},
    {.edition = CodeEdition::Gb50007_2011,
     .name = "GB 50007-2011",
     .fileTag = "GB50007-2011",
     .tables = &kGb50007Tables,
     .loads = EnteredLoads::StandardCombination,
     .characteristicLabels = true,
     .footingRules = true,
     .listed = true,
     .carriedSteel = "HRB335",
     .usualSteel = "HRB400"},
    {.edition = CodeEdition::Gb55003_2021,
     .name = "GB 55003-2021",
     .fileTag = "GB55003-2021",
     .tables = &kGb55003Tables,
     .loads = EnteredLoads::LoadCases,
     .characteristicLabels = true,
     .footingRules = true,
     .listed = true,
     .carriedSteel = "HRB400",
     .usualSteel = "HRB400"},
}};

const CodeEditionEntry& EditionEntry(CodeEdition edition) {
    for (const CodeEditionEntry& e : kCodeEditions)
        if (e.edition == edition)
            return e;
    throw DesignError("未知的设计规范（编号" + std::to_string(static_cast<int>(edition)) + "）。");
}

int EditionPosition(CodeEdition edition) {
    for (std::size_t i = 0; i < kCodeEditions.size(); ++i)
        if (kCodeEditions[i].edition == edition)
            return static_cast<int>(i);
    return -1;
}

const MaterialTables& MaterialTablesOf(CodeEdition edition) {
    return *EditionEntry(edition).tables;
}

std::string EditionMaterialFault(const TBaseRec& rec) {
    if (rec.Code != CodeEdition::Gb55003_2021)
        return {};
    const MaterialTables& tables = MaterialTablesOf(rec.Code);
    if (GetFy(tables, rec) >= 435 && !FreeConcrete(tables, rec.ConcreteGrade) &&
        rec.ConcreteGrade < 30)
        return "采用500MPa级钢筋时，混凝土强度等级不应低于C30（GB 55008-2021 2.0.2），现为C" +
               std::to_string(rec.ConcreteGrade) + "。";
    return {};
}
