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
    // Not listed until the load page takes load cases.
    {.edition = CodeEdition::Gb55003_2021,
     .name = "GB 55003-2021",
     .fileTag = "GB55003-2021",
     .tables = &kGb55003Tables,
     .loads = EnteredLoads::LoadCases,
     .characteristicLabels = true,
     .footingRules = true,
     .listed = false,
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
