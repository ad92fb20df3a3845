#include "design_quantities.h"

#include "construction_rules.h"
#include "sloped_footing.h"

QuantityOptions QuantityOptionsOf(const TBaseRec& rec) {
    QuantityOptions o;
    o.endCover = BarCoverMm(rec) / 1000.0;
    o.blindingThickness = HasBlinding(rec) ? rec.BlindingThickness / 1000.0 : 0.0;
    o.blindingOverhang = rec.BlindingOverhang / 1000.0;
    return o;
}

FootingQuantities QuantitiesOfDesign(const TBaseRec& rec) {
    const FootingBody body =
        IsSloped(rec) ? FootingBody(SlopedBodyOf(rec))
                      : FootingBody(SteppedBodyOfSteps(rec.Bx, rec.By, rec.H, rec.BaseStep));
    return ComputeQuantities(body, rec.BarsX, rec.BarsY, QuantityOptionsOf(rec));
}
