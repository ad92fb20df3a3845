#include "load_combinations.h"

#include "combination_rules.h"
#include "design_code.h"

#include <utility>

CombinationList CombinationsOf(const TBaseRec& rec, const DesignCode& code, CombinationKind kind) {
    if (EditionEntry(code.edition).loads == EnteredLoads::LoadCases) {
        FormedCombinations formed = FormCombinations(rec.Cases);
        CombinationList& main = kind == CombinationKind::Basic ? formed.basic : formed.standard;
        CombinationList& seismic =
            kind == CombinationKind::Basic ? formed.seismicStrength : formed.seismicBearing;
        // The seismic strength checks are taken without the γRE reduction of
        // GB 50011-2010 5.4.2 and the seismic bearing against fa itself (ζa
        // not applied): both on the safe side.
        for (LoadCombination& c : seismic) {
            c.seismic = true;
            main.push_back(std::move(c));
        }
        return main;
    }
    const double factor = kind == CombinationKind::Basic ? code.StrengthFactor(rec) : 1.0;
    CombinationList list;
    list.reserve(rec.Loads.size());
    for (const LoadSet& s : rec.Loads)
        list.push_back({s, factor, {}});
    return list;
}
