// A building's quantities: each footing type once and times its count, and the
// total of all types, for the schedule and the book's 材料汇总.
#pragma once

#include "quantities.h"

#include <map>
#include <string>
#include <vector>

struct QuantityTotals {
    double concrete = 0;                   // m³
    double blinding = 0;                   // m³
    double formwork = 0;                   // m²
    double steel = 0;                      // kg
    std::map<int, double> steelByDiameter; // kg per bar diameter (mm)
    double steelPerConcrete = 0;           // kg/m³; 0 where there is no concrete
};

// Fill in type, count and one; SumQuantities fills all.
struct TypeQuantities {
    std::string type; // the type's name, e.g. J-1
    int count = 0;    // footings of the type, 1 or more
    FootingQuantities one;
    QuantityTotals all; // count × one
};

struct BuildingQuantities {
    std::vector<TypeQuantities> types;
    long long footings = 0; // Σ count
    QuantityTotals total;   // Σ all
};

// `count` footings of the quantities `one`. Throws CalcError for a count below 1
// or a total that is not a finite number.
QuantityTotals TotalsOf(const FootingQuantities& one, int count);

BuildingQuantities SumQuantities(std::vector<TypeQuantities> types);
