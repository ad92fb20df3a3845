#include "governing.h"

#include "base_pressure.h"
#include "checked_math.h"
#include "design_code.h"
#include "reinforcement.h"

#include <cstddef>
#include <string_view>

GoverningCombination GoverningOf(const CombinationList& list, int index,
                                 const StrengthAction* action) {
    const LoadCombination& c = list.at(static_cast<std::size_t>(index));
    GoverningCombination g;
    g.name = CombinationName(c, index);
    g.loads = CombinationLoads(c);
    g.gammaRE = action ? c.Adjustment(*action) : 1.0;
    return g;
}

BearingGoverning GoverningBearing(const TBaseRec& rec, const CombinationList& standard) {
    BearingGoverning g{-1, -1};
    double p = -1, pmax = -1;
    for (int k = 0; k < static_cast<int>(standard.size()); ++k) {
        const LoadCombination& c = standard[static_cast<std::size_t>(k)];
        // Without a compressive N (a record finished without sizing) no pressure.
        if (c.seismic || !(c.loads.F + rec.G > 0) || !(rec.A > 0))
            continue;
        const LoadSetEccentricity e = LoadEccentricity(rec, c.loads, k, rec.H[0]);
        const double pk = CheckedDiv(e.N, rec.A, {"平均基底压力p", k}, "基础底面尺寸为零");
        if (pk > p) {
            p = pk;
            g.mean = k;
        }
        // A resultant on or beyond the base's edge has no edge pressure (a record
        // finished without sizing may hold one); it cannot be the governing one.
        if (!(2 * e.ex < rec.Bx[0] && 2 * e.ey < rec.By[0]))
            continue;
        const double edge = EdgePressure(rec, c.loads, e, k).pmax;
        if (edge > pmax) {
            pmax = edge;
            g.edge = k;
        }
    }
    return g;
}

std::vector<GoverningResult> GoverningResults(const TBaseRec& rec,
                                              const std::vector<StepTableRow>& steps,
                                              const std::vector<Check>& checks) {
    std::vector<GoverningResult> out;
    out.reserve(4);
    // The plan: the bearing check (seismic ones included) nearest its limit.
    const Check* plan = nullptr;
    for (const Check& c : checks) {
        const std::string_view id = c.id;
        const bool bearing = id == "bearing-mean" || id == "bearing-edge" ||
                             id == "seismic-bearing-mean" || id == "seismic-bearing-edge";
        if (bearing && c.combination && (!plan || c.ratio > plan->ratio))
            plan = &c;
    }
    if (plan)
        out.push_back({"plan", "基础底面", *plan->combination});

    const DesignCode& code = DesignCodeOf(rec.Code);
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    if (!steps.empty()) {
        constexpr StrengthAction punching = StrengthAction::Punching;
        out.push_back({"height", "基础高度",
                       GoverningOf(basic, steps.front().punchingCombination, &punching)});
    }
    const FaceMomentGoverning most = GoverningFaceMoments(rec, code, keptBasic);
    constexpr StrengthAction bending = StrengthAction::Bending;
    out.push_back({"bars-x", "Mx、Asx", GoverningOf(basic, most.mx, &bending)});
    out.push_back({"bars-y", "My、Asy", GoverningOf(basic, most.my, &bending)});
    return out;
}

std::string GoverningSummary(const std::vector<GoverningResult>& governing) {
    bool one = true;
    for (const GoverningResult& g : governing)
        one = one && g.combination.name == governing.front().combination.name;
    if (governing.empty() || one)
        return governing.empty() ? std::string() : governing.front().combination.name;
    std::string out;
    for (const GoverningResult& g : governing) {
        const char* label = g.id == "plan"     ? "底面"
                            : g.id == "height" ? "高度"
                            : g.id == "bars-x" ? "x向配筋"
                                               : "y向配筋";
        out += (out.empty() ? "" : "; ") + std::string(label) + " " + g.combination.name;
    }
    return out;
}
