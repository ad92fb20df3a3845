// Construction rules of a pad footing (GB 50007-2011 8.2.1, "宜"): facts that warn,
// not checks that fail.
#pragma once

#include "design_code.h"
#include "model/base_rec.h"

#include <string>
#include <vector>

// Step heights of 300 … 500 mm (8.2.1-1).
inline constexpr int kStepHeightLowMm = 300;
inline constexpr int kStepHeightHighMm = 500;
// Cover of the bars (8.2.1-3): 40 mm on a blinding layer, 70 mm without.
inline constexpr int kCoverOnBlindingMm = 40;
inline constexpr int kCoverWithoutBlindingMm = 70;
// A sloped footing (8.2.1-1): edge height at least 200 mm, slope at most 1 : 3.
inline constexpr int kSlopedEdgeLowMm = 200;
inline constexpr double kSlopeLimit = 1.0 / 3;

// Whether a blinding layer lies under the base: the box of GB 50007-2011; GBJ 7-89
// has no such box, and its footings are taken as cast on blinding.
bool HasBlinding(const TBaseRec& rec);

// The bars' cover, mm, the one the checks, the bar schedule and the drawing use:
// 40 on blinding, else 70.
int BarCoverMm(const TBaseRec& rec);

struct ConstructionWarning {
    enum class Kind { StepHeight, BarCover, EdgeHeight, Slope } kind = Kind::StepHeight;
    int step = 0;       // StepHeight: the step, 1 = the one on the ground, upward
    double value = 0;   // mm: the step's height, aas or h1; Slope: rise over run
    double limit = 0;   // mm: the bound passed (300 or 500), cover + d/2 or 200; Slope: 1/3
    bool alongX = true; // Slope: the direction
    int cover = 0;      // BarCover: mm, 40 or 70
    int diameter = 0;   // BarCover: mm, the larger bar of BarsX and BarsY
    std::string text;   // the warning as the sheet and the batch tool say it
};

// Height of step m (1 = the layer on the base, upward) of the record's footing, m.
double StepHeight(const TBaseRec& rec, int m);

// A sloped footing first: each direction steeper than 1 : 3 (in every edition).
// Under GB 50007-2011: every step whose height in whole mm lies outside 300 … 500
// (a sloped footing: h1 below 200 mm instead), then aas below cover + d/2.
std::vector<ConstructionWarning> ConstructionWarnings(const TBaseRec& rec, const DesignCode& code);
