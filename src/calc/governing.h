// Which load combination governs each result and each check of a design: the
// reports name it (formula or entered set) with its loads.
#pragma once

#include "check.h"
#include "load_combinations.h"
#include "step_table.h"

#include "model/base_rec.h"

#include <string>
#include <vector>

// A result of the design and the combination it comes from.
struct GoverningResult {
    std::string id;     // stable ASCII: "plan", "height", "bars-x", "bars-y"
    std::string result; // Chinese, as the sheet names it: "基础底面", "基础高度" …
    GoverningCombination combination;
};

// The combination `index` of `list` as a check or result names it, with the γRE
// of `action` (bearing: none).
GoverningCombination GoverningOf(const CombinationList& list, int index,
                                 const StrengthAction* action = nullptr);

// The standard combinations (seismic bearing ones left out) that give the largest
// mean and the largest edge pressure on the designed plan: indices into the
// standard list.
struct BearingGoverning {
    int mean = 0;
    int edge = 0;
};
BearingGoverning GoverningBearing(const TBaseRec& rec, const CombinationList& standard);

// The base plan (the bearing check of the largest ratio), the height (punching at
// the column face), Mx with Asx and My with Asy at the column faces.
std::vector<GoverningResult> GoverningResults(const TBaseRec& rec,
                                              const std::vector<StepTableRow>& steps,
                                              const std::vector<Check>& checks);

// The results' combinations on one line, as the schedule lists them: the one
// name where one combination governs them all ("第1组"), else "底面 D+L+0.6Wx;
// 高度 1.3D+1.5L; x向配筋 1.3D+1.5L+0.9Wx; y向配筋 1.3D+1.5L".
std::string GoverningSummary(const std::vector<GoverningResult>& governing);
