// Column loads by load case (standard values) and the factors that combine them,
// for an edition whose program forms the combinations itself (GB 55001-2021
// 3.1.13, GB 50009-2012, GB 50011-2010 5.4.1 and 4.2.3, GB 55002-2021).
#pragma once

#include "load_set.h"

#include <array>
#include <cstddef>
#include <optional>

enum class LoadCaseId : std::size_t { D, L, Wx, Wy, Ex, Ey };

inline constexpr std::size_t kLoadCaseCount = 6;
// As formulas and tables name them.
inline constexpr std::array<const char*, kLoadCaseCount> kLoadCaseSymbols = {"D",  "L",  "Wx",
                                                                             "Wy", "Ex", "Ey"};
inline constexpr std::array<const char*, kLoadCaseCount> kLoadCaseNames = {
    "恒载", "活载", "风载", "风载", "地震作用", "地震作用"};

struct CombinationFactors {
    double gammaG = 1.3;               // γG, permanent load unfavourable
    double gammaGFavourable = 1.0;     // γG where the permanent load is favourable
    double gammaQ = 1.5;               // γQ, variable loads
    double gammaL = 1.0;               // γL, design working life of the live load
    double liveCombination = 0.7;      // ψc of the live load
    double liveQuasiPermanent = 0.5;   // ψq of the live load
    double windCombination = 0.6;      // ψc of the wind load
    double gravityForEarthquake = 0.5; // live load in the gravity load for earthquake
    double gammaEh = 1.4;              // γEh, horizontal earthquake (GB 55002-2021)
    double zetaA = 1.0;                // ζa, seismic bearing capacity (GB 50011-2010 Table 4.2.3)
};

struct LoadCases {
    std::array<std::optional<LoadSet>, kLoadCaseCount> cases; // an empty case is absent
    CombinationFactors factors;

    const std::optional<LoadSet>& operator[](LoadCaseId id) const {
        return cases[static_cast<std::size_t>(id)];
    }
    std::optional<LoadSet>& operator[](LoadCaseId id) {
        return cases[static_cast<std::size_t>(id)];
    }
};
