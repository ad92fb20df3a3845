// The design record of the one footing being designed: what the engineer enters
// (and a project file keeps) apart from what the design finds. Lengths in m
// (HsMax/HsMin in mm), forces kN, moments kN·m, pressures kPa, strengths N/mm²,
// reinforcement areas mm² per metre of width.
#pragma once

#include "footing_shape.h"
#include "load_cases.h"
#include "load_set.h"
#include "soil_profile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The code edition a footing is designed to (model/code_editions.h lists them).
enum class CodeEdition : std::int32_t {
    Gbj7_89 = 0,      // GBJ 7-89 with GBJ 10-89: loads are design values
    Gb50007_2011 = 1, // GB 50007-2011 with GB 50010-2010: loads are the standard combination
    Gb55003_2021 = 2, // GB 55003-2021 with GB 55001-2021: load cases, combinations formed
};

// What the engineer enters. The design writes the plan, the steps, the heights,
// the bars and the strengths it takes from the tables into its own copy.
struct FootingInput {
    std::string BaseName;           // footing identifier, UTF-8
    std::array<double, 7> Bx{};     // step widths along x; [0] the base, [BaseStep] the column
    std::array<double, 7> By{};     // step widths along y, same indexing
    std::array<double, 7> H{};      // [0] total height; [k] depth at the face of step BaseStep-k
    double netab = 0;               // width correction coefficient ηb
    double netad = 0;               // depth correction coefficient ηd
    double ft = 0;                  // concrete design tensile strength
    double fc = 0;                  // concrete design compressive strength (shown and saved only)
    double fy = 0;                  // reinforcement design strength
    double aas = 0;                 // bar centroid to underside of the base, m
    double fk = 0;                  // characteristic bearing capacity
    double gamma = 0;               // unit weight of the soil below the base
    double gamma0 = 0;              // unit weight of the soil above the base
    double gammaG = 0;              // mean unit weight of footing and soil on it
    double d = 0;                   // embedment depth
    std::vector<LoadSet> Loads;     // the entered load sets, 1 to 6
    double BaseHSnap = 0;           // height modulus, m
    double BaseSizeSnap = 0;        // plan modulus, m
    double Ht = 0;                  // depth of soil and footing above the base
    double BxdivBy = 0;             // plan aspect ratio
    double Bc = 0;                  // column width along x
    double Hc = 0;                  // column depth along y
    double HsMax = 0;               // largest step height, mm
    double HsMin = 0;               // smallest step height, mm
    std::int32_t BaseStep = 0;      // number of steps
    std::int32_t ConcreteGrade = 0; // 10 … 60, 65 for free entry
    std::int32_t SteelType = 0;     // 1 … 7
    std::string BarsX;              // e.g. "12@150"
    std::string BarsY;
    double alfab = 0;            // plan enlargement factor
    double alfah = 0;            // height enlargement factor
    double Hmin = 0;             // smallest footing height, m
    std::int32_t dmin = 0;       // smallest bar diameter, mm
    std::int32_t smax = 0;       // largest bar spacing, mm
    std::int32_t smin = 0;       // smallest bar spacing, mm
    std::int32_t sPrecision = 0; // bar spacing modulus, mm
    double rhomin = 0;           // smallest reinforcement ratio, %
    double AlfaAs = 0;           // reinforcement enlargement factor
    CodeEdition Code = CodeEdition::Gbj7_89;
    double LoadFactor = 1.35;     // basic over standard combination (GB 50007-2011 only)
    std::int32_t ColumnGrade = 0; // the column's concrete grade; 0: the footing's (GB 50007-2011)
    std::int32_t Blinding = 1;    // 1: a blinding layer under the base (cover 40 mm, else 70 mm)
    SoilProfile Soil;             // below the base: water table, layers, settlement limits
    // The blinding layer's size for the quantities, mm: thickness and overhang
    // beyond the base on every side.
    std::int32_t BlindingThickness = 100;
    std::int32_t BlindingOverhang = 100;
    LoadCases Cases; // the load cases, where the edition forms the combinations
    FootingShape Shape = FootingShape::Stepped;
    SlopedTop Slope; // where Shape is Sloped
};

// What the design finds (the governing figures of all load sets).
struct FootingResults {
    double f = 0;    // design bearing capacity
    double A = 0;    // base area
    double G = 0;    // weight of footing and soil on it
    double p = 0;    // governing average base pressure
    double pmax = 0; // governing maximum edge pressure
    double pmin = 0; // governing minimum edge pressure
    double Mx = 0;   // governing moment behind Asx
    double My = 0;   // governing moment behind Asy
    double Asx = 0;  // required area behind BarsX, mm²/m
    double Asy = 0;  // required area behind BarsY, mm²/m
};

// The record the window and the calculation work on: the input and, once
// designed, the results.
struct TBaseRec : FootingInput, FootingResults {};
