// The loads as the calculation takes them: lists of combinations by kind,
// whatever edition formed them. Sizing and bearing read the standard list,
// every strength result (height, punching, moments, bars, shear, local
// compression) the basic list. Where the edition forms combinations from load
// cases, the standard list holds the seismic bearing ones too and the basic list
// the seismic strength ones.
#pragma once

#include "model/base_rec.h"
#include "model/load_set.h"

#include <string>
#include <vector>

enum class CombinationKind { Standard, Basic };

struct LoadCombination {
    LoadSet loads;
    // The net pressures for strength are this times the ones the loads give:
    // GB 50007-2011 3.0.6 forms the basic combination as LoadFactor times the
    // standard one.
    double factor = 1;
    std::string formula;  // how it was formed; empty for an entered set
    bool seismic = false; // with an earthquake case
};

using CombinationList = std::vector<LoadCombination>;

struct DesignCode;

// The record's combinations of a kind under a code, one per entered set (the
// index names the set in messages): under GBJ 7-89 the entered sets are both
// lists, under GB 50007-2011 the basic list is LoadFactor times the standard one,
// under GB 55003-2021 they are formed from the record's load cases
// (FormCombinations). Throws CalcError when the basic list's LoadFactor is not a
// positive number, DesignError when the load cases form no valid combination.
CombinationList CombinationsOf(const TBaseRec& rec, const DesignCode& code, CombinationKind kind);
