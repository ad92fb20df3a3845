#include "load_combinations.h"

#include "combination_rules.h"
#include "design_code.h"
#include "model/number_text.h"

#include <bit>
#include <cstdint>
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

namespace {

// The factor with two decimals, kept for the next name: a design names the
// combinations of one factor for every check, and formatting a number costs more
// than the rest of the name.
const std::string& FactorText(double factor) {
    thread_local std::uint64_t lastBits = 0;
    thread_local std::string text;
    const auto bits = std::bit_cast<std::uint64_t>(factor);
    if (text.empty() || bits != lastBits) {
        text = FormatFixed(factor, 2);
        lastBits = bits;
    }
    return text;
}

} // namespace

std::string CombinationName(const LoadCombination& c, int index) {
    if (!c.formula.empty())
        return c.formula;
    const std::string set = "第" + std::to_string(index + 1) + "组";
    return c.factor == 1 ? set : FactorText(c.factor) + "×" + set;
}

LoadSet CombinationLoads(const LoadCombination& c) {
    const double k = c.factor;
    return {k * c.loads.F, k * c.loads.Mx, k * c.loads.My, k * c.loads.Qx, k * c.loads.Qy};
}

double BearingFactor(const TBaseRec& rec, const LoadCombination& c) {
    return c.seismic ? rec.Cases.factors.zetaA : 1.0;
}
