// Bar selection: a required reinforcement area per metre turned into a bar
// designation such as 14@150 (diameter and spacing in mm).
#pragma once

#include "model/base_rec.h"

#include <string>

// Uses the options AlfaAs, rhomin, dmin, smin, smax and sPrecision of the record;
// As in mm²/m, h0 in m. Changes nothing in the record.
std::string SelectBars(const TBaseRec& rec, double As, double h0);
