// One check of a design as data: what is checked, by which clause, the demand
// against the capacity and whether it is met. Every output that reports checks
// (sheet, warnings, JSON) reads a list of these.
#pragma once

#include "model/load_set.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The load combination a check's demand (or a result) comes from.
struct GoverningCombination {
    std::string name;   // "1.3D+1.5L+0.9Wx", "第2组", "1.35×第2组"
    LoadSet loads;      // its F, Mx, My, Qx, Qy (an entered set times its factor)
    double gammaRE = 1; // the seismic adjustment the check took; 1 where none
};

struct Check {
    std::string id;     // stable ASCII: "bearing-mean", "punching-x-1" …
    std::string clause; // "GB 50007-2011 8.2.8"
    std::string title;  // Chinese, what is checked
    double demand = 0;
    double capacity = 0;
    std::string unit;    // of demand and capacity
    double ratio = 0;    // utilisation, demand / capacity
    bool met = false;    // ratio ≤ 1
    std::string warning; // the sentence that tells of the failed check; empty when met
    // The combination that governs it; none where the check does not depend on
    // one combination (settlement).
    std::optional<GoverningCombination> combination;
};

// A check with its ratio. A capacity that is not a positive number, or a ratio
// that does not fit a double, cannot be judged: CalcError naming the title.
Check MakeCheck(std::string id, std::string clause, std::string title, double demand,
                double capacity, std::string unit);

// MakeCheck made in place at the end of `checks`, its texts copied once straight
// into it. Throws as MakeCheck does, before anything is appended.
Check& AddCheck(std::vector<Check>& checks, std::string_view id, std::string_view clause,
                std::string_view title, double demand, double capacity, std::string_view unit);

// a and b with `decimals` decimals, or with more (up to 6) where fewer would show
// the two as the same number: "165.0 > 165.0" tells nobody anything.
std::pair<std::string, std::string> DistinctFigures(double a, double b, int decimals);

// A ratio with two decimals, or more (up to 6) where two would show a ratio that
// is not 1 as "1.00".
std::string RatioText(double ratio);
