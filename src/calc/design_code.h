// The design code a footing is designed to: everything that differs between
// editions, in one description that the stages of the calculation are handed.
// A further edition is one more description.
#pragma once

#include "bar_selection.h"

#include "model/base_rec.h"
#include "model/code_editions.h"
#include "model/materials.h"

#include <cstdint>
#include <optional>

struct DesignCode {
    CodeEdition edition;

    // Bearing capacity: a design value below fkFloor·fk is raised to it; none:
    // the corrected value stands as computed.
    std::optional<double> fkFloor;

    // Punching resistance per unit of the checked section, kPa:
    // punchingFactor · heightFactor(h) · ft, h the height of the section in m.
    double punchingFactor;
    double (*heightFactor)(double h);

    // Moment at a face, B and c across it, L and c' along it (kN·m), and what
    // multiplies (B - c)²/48 in it, with span = 2L + c' formed by the caller: the
    // bending search solves M = (B - x)²·faceLoad/48 for the width x.
    double (*faceMoment)(double B, double c, double L, double cAlong, double pjmax, double pjI);
    double (*faceLoad)(double L, double span, double pjmax, double pjI);

    // Bar limits that replace the entered options when stricter.
    double rhominFloor;       // %, smallest reinforcement ratio at least this
    std::int32_t dminFloor;   // mm, smallest bar diameter at least this
    std::int32_t smaxCeiling; // mm, largest bar spacing at most this
    std::int32_t sminFloor;   // mm, smallest bar spacing at least this

    // The further checks of a column footing (GB 50007-2011 8.2.7 … 8.2.9): the
    // punching section ends at the base side where the 45° line leaves the base,
    // shear where the pyramid runs out of the base, local compression under a
    // stronger column, and the construction rules of 8.2.1 as warnings.
    bool footingChecks;

    // Texts of reports (sheet, warnings): the characteristic and the corrected
    // bearing capacity with their symbols, and the code named in the sheet's line
    // on the edition and load factor (none when the loads are design values).
    const char* fkText;     // "地基承载力标准值fk"
    const char* fText;      // "地基承载力设计值f"
    const char* fSymbol;    // "f", as in 1.2f
    const char* sheetTitle; // "GB 50007-2011" in "按GB 50007-2011设计, …"; null: none

    // The clauses the checks of a design cite.
    const char* bearingClause;  // p ≤ f and pmax ≤ 1.2 f
    const char* punchingClause; // punching at the column and at every step

    // The factor of the net pressures for strength: LoadFactor for standard
    // loads, else 1. Throws CalcError when LoadFactor is not a positive number.
    double StrengthFactor(const TBaseRec& rec) const;

    // The name and the lists of the edition (model/code_editions.h).
    const char* Name() const { return EditionEntry(edition).name; }
    const MaterialTables& Tables() const { return *EditionEntry(edition).tables; }

    double PunchingResistance(double ft, double h) const {
        return punchingFactor * heightFactor(h) * ft;
    }
    double FaceMoment(double B, double c, double L, double cAlong, double pjmax, double pjI) const {
        return faceMoment(B, c, L, cAlong, pjmax, pjI);
    }
    double FaceLoad(double L, double span, double pjmax, double pjI) const {
        return faceLoad(L, span, pjmax, pjI);
    }

    // The record's bar options with the limits applied (the entered values stay
    // in the record).
    BarOptions BarLimits(const TBaseRec& rec) const;
};

// GBJ 7-89 with GBJ 10-89: f raised to 1.1 fk, loads as design values, 0.6 ft,
// the moment (B - c)²(2L + c')(pjmax + pjI)/48, the entered bar options.
extern const DesignCode kGbj7_89Code;
// GB 50007-2011 with GB 50010-2010: fa without a floor (5.2.4), LoadFactor times
// the standard combination (3.0.6), 0.7 βhp ft (8.2.8), the moment of 8.2.11,
// ρmin 0.15 %, bars of 10 mm and 100 … 200 mm apart (8.2.1), the checks of 8.2.7.
extern const DesignCode kGb50007_2011Code;
// GB 55003-2021 with GB 55001-2021: GB 50007-2011's rules, the loads combined from
// load cases by the program (FormCombinations).
extern const DesignCode kGb55003_2021Code;

// The description of an edition; throws DesignError for a value that names none.
const DesignCode& DesignCodeOf(CodeEdition edition);

// βhp of GB 50007-2011 8.2.8: 1.0 up to h = 0.8 m, 0.9 from 2.0 m, linear between.
double PunchingHeightFactor(double h);
