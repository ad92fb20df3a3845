// Material and soil tables behind the form's lists, and the strength look-ups.
#pragma once

#include "base_rec.h"

#include <array>
#include <string>

// Texts of the free-entry strength boxes (fc, ft, fy), handed over by the form;
// read only for the free-entry grade and type.
struct FreeStrengthTexts {
    std::string fc;
    std::string ft;
    std::string fy;
};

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

inline constexpr int kFreeConcretePosition = 11;
inline constexpr int kFreeSteelPosition = 6;
inline constexpr int kOtherSoilPosition = 11;

// C10 … C60 (positions 0 … 10); position 11 "其它" is the free entry.
extern const std::array<ConcreteRow, 11> kConcreteTable;
extern const std::array<const char*, 12> kConcreteListEntries;
// Seven entries, the last "其它" (free entry).
extern const std::array<SteelRow, 7> kSteelTable;
extern const std::array<SoilRow, 12> kSoilTable;

// Strengths for the record's ConcreteGrade / SteelType: the table value, or the
// free-entry text for grades and types outside the tables. Throw InputError
// when that text is not a number.
double GetFt(const TBaseRec& rec, const FreeStrengthTexts& free);
double GetFc(const TBaseRec& rec, const FreeStrengthTexts& free);
double GetFy(const TBaseRec& rec, const FreeStrengthTexts& free);

// Name of a reinforcement type as the type list shows it ("其它" for anything
// outside 1 … 7).
std::string SteelName(int steelType);
