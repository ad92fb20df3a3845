// Bar selection: a required reinforcement area per metre turned into a bar
// designation such as 14@150 (diameter and spacing in mm).
#pragma once

#include "model/base_rec.h"

#include <cstdint>
#include <string>
#include <string_view>

// The options of a record that choose its bars.
struct BarOptions {
    std::int32_t dmin = 0;       // smallest bar diameter, mm
    std::int32_t smax = 0;       // largest bar spacing, mm
    std::int32_t smin = 0;       // smallest bar spacing, mm
    std::int32_t sPrecision = 0; // bar spacing modulus, mm
    double rhomin = 0;           // smallest reinforcement ratio, %
    double AlfaAs = 0;           // reinforcement enlargement factor
};

BarOptions BarOptionsOf(const TBaseRec& rec);

// Uses the options AlfaAs, rhomin, dmin, smin, smax and sPrecision of the record;
// As in mm²/m, h0 in m; direction "x" or "y" for the messages. Changes nothing in
// the record. The first diameter from dmin up (25 the largest) that reaches the
// area at a multiple of the modulus within [smin, smax]; where none does, throws
// CalcError naming the direction and the area.
std::string SelectBars(const TBaseRec& rec, double As, double h0, std::string_view direction);
// The same with the options given.
std::string SelectBars(const BarOptions& options, double As, double h0, std::string_view direction);
