// What one pad footing takes to build: concrete, blinding (垫层), formwork and
// the bar schedule with the steel mass.
#pragma once

#include "bar_schedule.h"
#include "footing_body.h"

#include <string_view>
#include <vector>

// The blinding's concrete grade, for the outputs that name it.
inline constexpr std::string_view kBlindingGrade = "C15";

struct QuantityOptions {
    double endCover = 0.040;          // m, faces to bar ends and outermost bars (on blinding)
    double blindingThickness = 0.100; // m; 0: no blinding
    double blindingOverhang = 0.100;  // m, beyond the base on every side
};

struct FootingQuantities {
    double concrete = 0;              // m³
    double blinding = 0;              // m³
    double formwork = 0;              // m²
    std::vector<BarScheduleRow> bars; // the x marks, then the y marks
    double steel = 0;                 // kg, the sum of the marks
    double steelPerConcrete = 0;      // kg/m³
};

// Throws CalcError naming the quantity for a body or bars no one can build, or a
// figure that would not be a finite number.
FootingQuantities ComputeQuantities(const FootingBody& body, BarLayout barsX, BarLayout barsY,
                                    const QuantityOptions& options = {});

// The same from the designations the design writes ("14@150").
FootingQuantities ComputeQuantities(const FootingBody& body, std::string_view barsX,
                                    std::string_view barsY, const QuantityOptions& options = {});
