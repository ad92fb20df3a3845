// The quantities of a designed footing: its body, bars and blinding read from the
// design record.
#pragma once

#include "quantities.h"

#include "model/base_rec.h"

// The cover of the bars and the blinding's size as the record holds them; no
// blinding (thickness 0) where the footing is cast without one.
QuantityOptions QuantityOptionsOf(const TBaseRec& rec);

// Concrete, blinding, formwork and the bar schedule of the record's footing.
// Throws CalcError naming the quantity that cannot be computed.
FootingQuantities QuantitiesOfDesign(const TBaseRec& rec);
