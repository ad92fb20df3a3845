// Bar selection: a required reinforcement area per metre turned into a bar
// designation such as 14@150 (diameter and spacing in mm).
#pragma once

#include "model/base_rec.h"

#include <string>
#include <string_view>

// Uses the options AlfaAs, rhomin, dmin, smin, smax and sPrecision of the record;
// As in mm²/m, h0 in m; direction "x" or "y" for the messages. Changes nothing in
// the record. The first diameter from dmin up (25 the largest) that reaches the
// area at a multiple of the modulus within [smin, smax]; where none does, throws
// CalcError naming the direction and the area.
std::string SelectBars(const TBaseRec& rec, double As, double h0, std::string_view direction);
