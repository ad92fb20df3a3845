#include "load_combinations.h"

#include "combination_rules.h"
#include "design_code.h"
#include "model/number_text.h"

#include <string>
#include <utility>

CombinationList CombinationsOf(const TBaseRec& rec, const DesignCode& code, CombinationKind kind) {
    if (EditionEntry(code.edition).loads == EnteredLoads::LoadCases) {
        FormedCombinations formed = FormCombinations(rec.Cases);
        CombinationList& main = kind == CombinationKind::Basic ? formed.basic : formed.standard;
        CombinationList& seismic =
            kind == CombinationKind::Basic ? formed.seismicStrength : formed.seismicBearing;
        // The seismic strength checks take the resistance over γRE; the seismic
        // bearing ones are sized against ζa·fa (PlanSweep).
        for (LoadCombination& c : seismic) {
            c.seismic = true;
            if (kind == CombinationKind::Basic)
                c.gammaRE = kConcreteSeismicAdjustment;
            main.push_back(std::move(c));
        }
        return main;
    }
    const double factor = kind == CombinationKind::Basic ? code.StrengthFactor(rec) : 1.0;
    CombinationList list;
    list.reserve(rec.Loads.size());
    for (const LoadSet& s : rec.Loads) {
        LoadCombination c;
        c.loads = s;
        c.factor = factor;
        list.push_back(std::move(c));
    }
    return list;
}

double LoadCombination::Adjustment(StrengthAction a) const {
    switch (a) {
    case StrengthAction::Bending:
        return gammaRE.bending;
    case StrengthAction::Shear:
        return gammaRE.shear;
    case StrengthAction::Punching:
        return gammaRE.punching;
    case StrengthAction::LocalCompression:
        return gammaRE.localCompression;
    }
    return 1;
}

std::string CombinationName(const LoadCombination& c, int index) {
    if (!c.formula.empty())
        return c.formula;
    const std::string set = "第" + std::to_string(index + 1) + "组";
    return c.factor == 1 ? set : FormatFixed(c.factor, 2) + "×" + set;
}

LoadSet CombinationLoads(const LoadCombination& c) {
    const double k = c.factor;
    return {k * c.loads.F, k * c.loads.Mx, k * c.loads.My, k * c.loads.Qx, k * c.loads.Qy};
}

double BearingFactor(const TBaseRec& rec, const LoadCombination& c) {
    return c.seismic ? rec.Cases.factors.zetaA : 1.0;
}
