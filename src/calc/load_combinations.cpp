#include "load_combinations.h"

#include "combination_rules.h"
#include "design_code.h"
#include "model/number_text.h"

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

namespace {

static_assert(sizeof(LoadSet) == 5 * sizeof(double));

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameLoads(const LoadSet& a, const LoadSet& b) {
    return sameBits(a.F, b.F) && sameBits(a.Mx, b.Mx) && sameBits(a.My, b.My) &&
           sameBits(a.Qx, b.Qx) && sameBits(a.Qy, b.Qy);
}

bool sameFactors(const CombinationFactors& a, const CombinationFactors& b) {
    return sameBits(a.gammaG, b.gammaG) && sameBits(a.gammaGFavourable, b.gammaGFavourable) &&
           sameBits(a.gammaQ, b.gammaQ) && sameBits(a.gammaL, b.gammaL) &&
           sameBits(a.liveCombination, b.liveCombination) &&
           sameBits(a.liveQuasiPermanent, b.liveQuasiPermanent) &&
           sameBits(a.windCombination, b.windCombination) &&
           sameBits(a.gravityForEarthquake, b.gravityForEarthquake) &&
           sameBits(a.gammaEh, b.gammaEh) && sameBits(a.zetaA, b.zetaA);
}

// What a list was formed from, as far as its edition reads it.
struct KeptList {
    CodeEdition edition{};
    double loadFactor = 0;
    std::vector<LoadSet> loads;
    LoadCases cases;
    bool fromCases = false; // the edition forms the lists from the load cases
    std::shared_ptr<const CombinationList> list;

    bool formedFrom(const TBaseRec& rec, CodeEdition e) const {
        if (!list || e != edition)
            return false;
        if (fromCases) {
            for (std::size_t i = 0; i < kLoadCaseCount; ++i) {
                const std::optional<LoadSet>& a = cases.cases[i];
                const std::optional<LoadSet>& b = rec.Cases.cases[i];
                if (a.has_value() != b.has_value() || (a && !sameLoads(*a, *b)))
                    return false;
            }
            return sameFactors(cases.factors, rec.Cases.factors);
        }
        // A load set is five doubles: equal bytes are equal bits.
        return sameBits(loadFactor, rec.LoadFactor) && loads.size() == rec.Loads.size() &&
               std::memcmp(loads.data(), rec.Loads.data(), loads.size() * sizeof(LoadSet)) == 0;
    }
};

thread_local KeptList keptLists[2]; // standard, basic

} // namespace

std::shared_ptr<const CombinationList>
KeptCombinationsOf(const TBaseRec& rec, const DesignCode& code, CombinationKind kind) {
    KeptList& slot = keptLists[kind == CombinationKind::Basic ? 1 : 0];
    if (slot.formedFrom(rec, code.edition))
        return slot.list;
    auto list = std::make_shared<const CombinationList>(CombinationsOf(rec, code, kind));
    // A list whose forming raised a checked flag is formed again by the next call, so
    // the stage that reads it sees the flag as before.
    if (std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) == 0) {
        slot.edition = code.edition;
        slot.fromCases = EditionEntry(code.edition).loads == EnteredLoads::LoadCases;
        slot.loadFactor = rec.LoadFactor;
        slot.loads = rec.Loads;
        slot.cases = rec.Cases;
        slot.list = list;
    } else {
        slot.list.reset();
    }
    return list;
}

void ForgetKeptCombinations() {
    for (KeptList& slot : keptLists)
        slot.list.reset();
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

namespace {

std::string enteredSetName(double factor, int index) {
    const std::string set = "第" + std::to_string(index + 1) + "组";
    return factor == 1 ? set : FactorText(factor) + "×" + set;
}

} // namespace

std::string CombinationName(const LoadCombination& c, int index) {
    if (!c.formula.empty())
        return c.formula;
    // The names kept by index for the last two factors (the standard list's 1 and the
    // basic list's): every check and governing result of a design names its combination.
    struct Names {
        std::uint64_t bits = 0;
        std::vector<std::string> byIndex;
    };
    thread_local Names kept[2];
    thread_local int older = 0;
    constexpr int kKept = 16;
    if (index < 0 || index >= kKept)
        return enteredSetName(c.factor, index);
    const auto bits = std::bit_cast<std::uint64_t>(c.factor);
    Names* names = nullptr;
    for (Names& n : kept)
        if (!n.byIndex.empty() && n.bits == bits)
            names = &n;
    if (names == nullptr) {
        names = &kept[older];
        older = 1 - older;
        names->bits = bits;
        names->byIndex.assign(kKept, std::string());
    }
    std::string& name = names->byIndex[static_cast<std::size_t>(index)];
    if (name.empty())
        name = enteredSetName(c.factor, index);
    return name;
}

LoadSet CombinationLoads(const LoadCombination& c) {
    const double k = c.factor;
    return {k * c.loads.F, k * c.loads.Mx, k * c.loads.My, k * c.loads.Qx, k * c.loads.Qy};
}

double BearingFactor(const TBaseRec& rec, const LoadCombination& c) {
    return c.seismic ? rec.Cases.factors.zetaA : 1.0;
}
