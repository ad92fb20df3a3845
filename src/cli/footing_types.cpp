#include "footing_types.h"

#include "calc/construction_rules.h"
#include "calc/design_code.h"
#include "sheet/footing_geometry.h"
#include "sheet/sheet_primitives.h"

std::string FootingEdition(const TBaseRec& rec) {
    return DesignCodeOf(rec.Code).Name();
}

std::string FootingTypeName(int number) {
    return "J-" + std::to_string(number);
}

FootingKey KeyOfDesign(const TBaseRec& rec) {
    FootingKey k;
    k.edition = rec.Code;
    k.concreteGrade = rec.ConcreteGrade;
    k.steelType = rec.SteelType;
    k.ft = rec.ft;
    k.fy = rec.fy;
    k.coverMm = WholeMm(rec.aas);
    k.barCoverMm = BarCoverMm(rec);
    k.blindingThicknessMm = HasBlinding(rec) ? rec.BlindingThickness : 0;
    k.blindingOverhangMm = rec.BlindingOverhang;
    if (rec.Shape == FootingShape::Sloped) {
        k.shape = 1;
        k.edgeHeightMm = WholeMm(rec.Slope.EdgeHeight);
        k.ledgeMm = WholeMm(rec.Slope.Ledge);
    }
    const FootingGeometry g = BuildFootingGeometry(rec);
    for (std::size_t j = 0; j < g.heightChain.size(); ++j)
        k.steps.emplace_back(RoundToWhole(g.outlines[j].bx.mm()),
                             RoundToWhole(g.outlines[j].by.mm()), g.heightChain[j].text);
    k.barsX = rec.BarsX;
    k.barsY = rec.BarsY;
    return k;
}

int FootingTypes::Number(const FootingKey& key) const {
    const auto it = types_.find(key);
    return it != types_.end() ? it->second : Count() + 1;
}

int FootingTypes::Add(const FootingKey& key) {
    const auto [it, added] = types_.try_emplace(key, Count() + 1);
    return it->second;
}
