// The loads as the calculation takes them: lists of combinations by kind,
// whatever edition formed them. Sizing and bearing read the standard list,
// every strength result (height, punching, moments, bars, shear, local
// compression) the basic list. Where the edition forms combinations from load
// cases, the standard list holds the seismic bearing ones too and the basic list
// the seismic strength ones.
#pragma once

#include "model/base_rec.h"
#include "model/load_set.h"

#include <memory>
#include <string>
#include <vector>

enum class CombinationKind { Standard, Basic };

// What a strength check takes of a combination: its γRE differs by action.
enum class StrengthAction { Bending, Shear, Punching, LocalCompression };

// γRE, the seismic adjustment of the resistance (GB 50011-2010 5.4.2): a
// seismic strength combination is checked as γRE·S ≤ R. 1 for every other
// combination.
struct SeismicAdjustment {
    double bending = 1;
    double shear = 1;
    double punching = 1;
    double localCompression = 1;
};

// Reinforced concrete, GB 50011-2010 Table 5.4.2 (梁受弯 0.75, 各类构件受剪 0.85)
// and GB 50010-2010 Table 11.1.6 (受冲切 0.85, 局部受压 1.0).
inline constexpr SeismicAdjustment kConcreteSeismicAdjustment{0.75, 0.85, 0.85, 1.0};

struct LoadCombination {
    LoadSet loads;
    // The net pressures for strength are this times the ones the loads give:
    // GB 50007-2011 3.0.6 forms the basic combination as LoadFactor times the
    // standard one.
    double factor = 1;
    std::string formula;  // how it was formed; empty for an entered set
    bool seismic = false; // with an earthquake case
    SeismicAdjustment gammaRE;

    // γRE of the action (1 where none applies).
    double Adjustment(StrengthAction a) const;
    // The factor of the net pressures for a strength check of that action:
    // factor times γRE.
    double StrengthFactor(StrengthAction a) const { return factor * Adjustment(a); }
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

// The same list, kept by the thread for the next call with the same loads (or
// load cases), factor, edition and kind: a design reads the lists in every sweep
// and check. Shared, so a list in use outlives a later call with other loads.
std::shared_ptr<const CombinationList>
KeptCombinationsOf(const TBaseRec& rec, const DesignCode& code, CombinationKind kind);

// Empties this thread's kept lists: each design forms its own, so that a design
// takes the same time however often it is repeated.
void ForgetKeptCombinations();

// How the reports name a combination: its formula, or the entered set it is
// ("第2组"), with the factor where it is not 1 ("1.35×第2组"). `index` counts from 0.
std::string CombinationName(const LoadCombination& c, int index);

// The loads the combination stands for: the loads times its factor.
LoadSet CombinationLoads(const LoadCombination& c);

// What the bearing capacity is multiplied by for a combination of the standard
// list: ζa for a seismic bearing one (faE = ζa·fa, GB 50011-2010 4.2.3), else 1.
double BearingFactor(const TBaseRec& rec, const LoadCombination& c);
