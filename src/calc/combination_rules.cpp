#include "combination_rules.h"

#include "model/design_error.h"
#include "model/number_text.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Term {
    LoadCaseId id;
    double coefficient;
};

// "1.3", "0.9", "1.05": as few decimals as the coefficient needs, at most three.
std::string coefficientText(double c) {
    std::string t = FormatFixed(c, 3);
    while (!t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t;
}

class Former {
  public:
    explicit Former(const LoadCases& cases) : cases_(cases) {}

    bool has(LoadCaseId id) const { return cases_[id].has_value(); }

    // The combination of the given terms, absent cases left out; `shownOne`
    // writes a coefficient of 1 (as "1.0D" for a favourable dead load).
    LoadCombination combine(const std::vector<Term>& terms, bool shownOne = false) const {
        LoadCombination c;
        for (const Term& t : terms) {
            const std::optional<LoadSet>& s = cases_[t.id];
            if (!s)
                continue;
            c.loads.F += t.coefficient * s->F;
            c.loads.Mx += t.coefficient * s->Mx;
            c.loads.My += t.coefficient * s->My;
            c.loads.Qx += t.coefficient * s->Qx;
            c.loads.Qy += t.coefficient * s->Qy;
            const double magnitude = t.coefficient < 0 ? -t.coefficient : t.coefficient;
            if (!c.formula.empty() || t.coefficient < 0)
                c.formula += t.coefficient < 0 ? "-" : "+";
            if (magnitude != 1)
                c.formula += coefficientText(magnitude);
            else if (shownOne && c.formula.empty())
                c.formula += "1.0";
            c.formula += kLoadCaseSymbols[static_cast<std::size_t>(t.id)];
        }
        return c;
    }

  private:
    const LoadCases& cases_;
};

void requireCompression(const CombinationList& list) {
    for (const LoadCombination& c : list)
        if (!(c.loads.F > 0))
            throw DesignError("荷载组合" + c.formula + "的轴力" + FormatFixed(c.loads.F, 1) +
                              "kN不是压力，本程序只设计受压的柱下基础，请检查各工况的轴力F。");
}

} // namespace

FormedCombinations FormCombinations(const LoadCases& cases) {
    using enum LoadCaseId;
    if (!cases[D])
        throw DesignError(
            "未输入恒载D：荷载组合以恒载为基础，请在荷载页输入恒载D的F、Mx、My、Qx、Qy。");
    const CombinationFactors& k = cases.factors;
    const Former form(cases);
    FormedCombinations out;
    const double liveBasic = k.gammaQ * k.gammaL;
    const double gravity = k.gravityForEarthquake;

    out.standard.push_back(form.combine({{D, 1}, {L, 1}}));
    out.basic.push_back(form.combine({{D, k.gammaG}, {L, liveBasic}}));
    for (const LoadCaseId w : {Wx, Wy}) {
        if (!form.has(w))
            continue;
        for (const double sense : {1.0, -1.0}) {
            out.standard.push_back(form.combine({{D, 1}, {L, 1}, {w, sense * k.windCombination}}));
            out.standard.push_back(form.combine({{D, 1}, {L, k.liveCombination}, {w, sense}}));
            out.basic.push_back(form.combine(
                {{D, k.gammaG}, {L, liveBasic}, {w, sense * k.gammaQ * k.windCombination}}));
            out.basic.push_back(form.combine(
                {{D, k.gammaG}, {L, liveBasic * k.liveCombination}, {w, sense * k.gammaQ}}));
            // The dead load favourable: the largest eccentricity of the wind.
            out.basic.push_back(
                form.combine({{D, k.gammaGFavourable}, {w, sense * k.gammaQ}}, true));
        }
    }
    out.quasiPermanent.push_back(form.combine({{D, 1}, {L, k.liveQuasiPermanent}}));
    for (const LoadCaseId e : {Ex, Ey}) {
        if (!form.has(e))
            continue;
        for (const double sense : {1.0, -1.0}) {
            out.seismicBearing.push_back(form.combine({{D, 1}, {L, gravity}, {e, sense}}));
            LoadCombination strength =
                form.combine({{D, k.gammaG}, {L, k.gammaG * gravity}, {e, sense * k.gammaEh}});
            // Written as the gravity load for earthquake times γG.
            std::string earthquake = (sense < 0 ? "-" : "+") + coefficientText(k.gammaEh) +
                                     kLoadCaseSymbols[static_cast<std::size_t>(e)];
            strength.formula = coefficientText(k.gammaG) + "(D" +
                               (form.has(L) ? "+" + coefficientText(gravity) + "L" : "") + ")" +
                               earthquake;
            out.seismicStrength.push_back(std::move(strength));
        }
    }
    for (const CombinationList* list : {&out.standard, &out.basic, &out.quasiPermanent,
                                        &out.seismicBearing, &out.seismicStrength})
        requireCompression(*list);
    return out;
}
