// The code editions a footing can be designed to, listed once: the form's
// "设计规范" list, the tag in files and batch output, the material tables, the
// field labels and what the entered loads are all follow from this list. A
// further edition is one more entry here plus its design-code description in
// the calculation.
#pragma once

#include "base_rec.h"
#include "materials.h"

#include <array>
#include <string>

// What the numbers on the load page are.
enum class EnteredLoads {
    DesignValues,        // enter strength and sizing alike (GBJ 7-89)
    StandardCombination, // sizing; strength takes LoadFactor times them
    LoadCases,           // standard values per load case; the program combines them
};

struct CodeEditionEntry {
    CodeEdition edition;
    const char* name;             // as the form's list shows it
    const char* fileTag;          // project files and batch output
    const MaterialTables* tables; // concrete, reinforcement and soil lists
    EnteredLoads loads;
    bool characteristicLabels; // fields named as GB 50007-2011 names them (fak, fa)
    bool footingRules;         // column grade and blinding (GB 50007-2011 8.2) read and kept
    bool listed;               // offered in the form's list and read from files
    // Reinforcement on a switch to this edition: the grade that corresponds
    // between the lists carries over, anything else becomes the usual one.
    const char* carriedSteel;
    const char* usualSteel;
};

// In the order of the form's list; the listed editions come first.
extern const std::array<CodeEditionEntry, 3> kCodeEditions;

// The entry of an edition; throws DesignError for a value that names none.
const CodeEditionEntry& EditionEntry(CodeEdition edition);

// The position of an edition in the form's list.
int EditionPosition(CodeEdition edition);

// What the record's materials break of the edition's rules, as the message says
// it; empty where they meet them. GB 55008-2021 2.0.2: with bars of 500 MPa and
// above, C30 at least (the list itself starts at C25).
std::string EditionMaterialFault(const TBaseRec& rec);

// The edition's tag in project files and batch output.
inline const char* CodeTag(CodeEdition edition) {
    return EditionEntry(edition).fileTag;
}
