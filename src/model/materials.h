// Material and soil tables behind the form's lists, one set per code edition,
// and the strength look-ups.
#pragma once

#include "base_rec.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct ConcreteRow {
    const char* name; // list entry, e.g. "C20"
    int grade;        // ConcreteGrade
    double fc;
    double ft;
};

struct SteelRow {
    const char* name; // list entry, e.g. "Ⅱ级"
    int type;         // SteelType
    double fy;        // 0 for the free-entry row
};

struct SoilRow {
    const char* name;
    double netab;
    double netad;
    bool fromTable; // false for "其他": the coefficients stay as they are
};

// The three lists of one edition. Concrete: the table grades, then "其它" (grade
// 65) in the list; reinforcement and soil: the list itself, whose last entry is
// the free entry ("其它") or keeps the entered coefficients ("其他").
struct MaterialTables {
    std::span<const ConcreteRow> concrete;
    std::span<const char* const> concreteList;
    std::span<const SteelRow> steel;
    std::span<const SoilRow> soil;

    int freeConcretePosition() const { return static_cast<int>(concrete.size()); }
    int freeSteelPosition() const { return static_cast<int>(steel.size()) - 1; }
    int otherSoilPosition() const { return static_cast<int>(soil.size()) - 1; }
};

// C10 … C60 (positions 0 … 10); position 11 "其它" is the free entry.
extern const std::array<ConcreteRow, 11> kConcreteTable;
extern const std::array<const char*, 12> kConcreteListEntries;
// Seven entries, the last "其它" (free entry).
extern const std::array<SteelRow, 7> kSteelTable;
extern const std::array<SoilRow, 12> kSoilTable;

// GB 50007-2011 lists: GB 50010-2010 4.1.4 and 4.2.3, GB 50007-2011 Table 5.2.4.
// C20 … C60 (positions 0 … 8), "其它" at 9; HPB300 … HRB500, "其它" at 4 (type 5);
// eleven soil rows and "其他" at 11.
extern const std::array<ConcreteRow, 9> kGb50010ConcreteTable;
extern const std::array<const char*, 10> kGb50010ConcreteListEntries;
extern const std::array<SteelRow, 5> kGb50010SteelTable;
extern const std::array<SoilRow, 12> kGb50007SoilTable;

// GB 55003-2021 lists: C25 … C60 (GB 55008-2021 2.0.2), "其它" at 8; HPB300,
// HRB400, HRB500, "其它" at 3 (type 4); the soil rows of GB 50007-2011.
extern const std::array<SteelRow, 4> kGb55003SteelTable;

extern const MaterialTables kGbj7_89Tables;
extern const MaterialTables kGb50007Tables;
extern const MaterialTables kGb55003Tables;

// The lists of an edition; throws DesignError for a value that names none.
const MaterialTables& MaterialTablesOf(CodeEdition edition);

// ConcreteGrade of a concrete list position: the row's grade, 65 for "其它";
// a position in no list (typed text, -1) gives 5·position + 10, no table grade.
int ConcreteGradeAt(const MaterialTables& tables, int position);
// SteelType of a reinforcement list position, the same in every edition.
inline int SteelTypeAt(int position) {
    return position + 1;
}
// The position of an entry in the concrete or reinforcement list of an edition,
// by its name; -1 where that list has no such entry.
int ConcreteListPosition(const MaterialTables& tables, std::string_view name);
int SteelListPosition(const MaterialTables& tables, std::string_view name);

// Whether a grade or type has no table strengths and takes them from the
// free-entry boxes.
bool FreeConcrete(const MaterialTables& tables, int grade);
bool FreeSteel(const MaterialTables& tables, int type);

// Strengths for the record's ConcreteGrade / SteelType: the table value, or, for
// grades and types outside the tables, the free-entry value the capture put into
// the record (ft, fc, fy). The first three use the tables of the record's edition.
double GetFt(const TBaseRec& rec);
double GetFc(const TBaseRec& rec);
double GetFy(const TBaseRec& rec);
double GetFt(const MaterialTables& tables, const TBaseRec& rec);
double GetFc(const MaterialTables& tables, const TBaseRec& rec);
double GetFy(const MaterialTables& tables, const TBaseRec& rec);

// Name of a reinforcement type as the type list of the edition shows it ("其它"
// for anything outside the table).
std::string SteelName(CodeEdition edition, int steelType);
