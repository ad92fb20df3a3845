// Combinations formed from load cases (GB 55001-2021 3.1.13, GB 50009-2012,
// GB 50011-2010 5.4.1, GB 55002-2021): every standard, basic, quasi-permanent and
// seismic combination, each with the formula it was formed by.
#pragma once

#include "load_combinations.h"
#include "model/load_cases.h"

struct FormedCombinations {
    CombinationList standard; // D+L, D+L±ψcW·W, D+ψcL·L±W
    CombinationList basic;    // γG D+γQγL L, … ±γQψcW W, … ±γQ W, γG,fav D±γQ W
    CombinationList quasiPermanent;  // D+ψq L
    CombinationList seismicBearing;  // D+0.5L±E
    CombinationList seismicStrength; // γG(D+0.5L)±γEh E
};

// Wind and earthquake act in both senses; each wind and earthquake direction
// given forms its own combinations. Throws DesignError where the dead load is
// absent or a combination's axial force is not a compression.
FormedCombinations FormCombinations(const LoadCases& cases);
