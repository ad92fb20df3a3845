// The footing on its subsoil (plan, embedment, soil above the base) and the
// result of one check of the soil below it, in the form of the design's check
// list: demand against capacity in one unit.
#pragma once

#include <string>

struct BaseOnSoil {
    double Bx = 0;     // base side along x, m
    double By = 0;     // base side along y, m
    double d = 0;      // depth of the base below ground, m
    double gamma0 = 0; // mean unit weight above the base (buoyant below water), kN/m³

    double ShortSide() const { return Bx < By ? Bx : By; }
    double LongSide() const { return Bx < By ? By : Bx; }
};

struct SoilCheck {
    std::string id;     // "weak-layer-3", "settlement"
    std::string clause; // "GB 50007-2011 5.2.7"
    std::string title;  // Chinese
    double demand = 0;
    double capacity = 0; // 0 where the check does not apply
    std::string unit;    // "kPa", "mm"
    bool applies = true; // false: computed, not checked (no [s] given)

    // demand / capacity, met at ≤ 1; 0 where the check does not apply.
    double Ratio() const { return applies && capacity > 0 ? demand / capacity : 0; }
    bool Met() const { return !applies || demand <= capacity; }
};
