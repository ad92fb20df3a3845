#include "design_checks.h"

#include "design_code.h"
#include "governing.h"
#include "local_compression.h"
#include "model/design_error.h"
#include "model/number_text.h"
#include "seismic_bearing.h"
#include "shear.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A few parts joined in a buffer on the stack, for a text copied once into a check.
// A text that does not fit stops the design: a cut id or title would name another check.
class JoinedText {
  public:
    JoinedText& operator<<(std::string_view part) {
        if (part.size() > sizeof text_ - size_)
            throw CalcError("验算名称过长（" + std::string(view()) + std::string(part) +
                            "），无法列出该验算。");
        part.copy(text_ + size_, part.size());
        size_ += part.size();
        return *this;
    }
    std::string_view view() const { return {text_, size_}; }

  private:
    char text_[64];
    std::size_t size_ = 0;
};

// Punching of one row in one direction: the depth needed against h0. The
// sentence quotes the row's ratio h0 / need as the table shows it.
Check& addPunching(std::vector<Check>& checks, const DesignCode& code, const StepTableRow& row,
                   std::string_view direction, double need, double ratio) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, row.i).ptr;
    const std::string_view i(digits, static_cast<std::size_t>(end - digits));
    JoinedText id;
    id << "punching-" << direction << "-" << i;
    JoinedText title;
    title << "基础阶号" << i << "的" << direction << "向冲切";
    Check& c = AddCheck(checks, id.view(), code.punchingClause, title.view(), need, row.h0, "m");
    if (!c.met) {
        c.warning.append("基础阶号").append(i).append("的").append(direction);
        c.warning.append("向冲切验算不满足：有效高度与所需高度之比为")
            .append(RatioText(ratio))
            .append("，小于1。");
    }
    return c;
}

// The design's standard and basic combinations.
struct Lists {
    const CombinationList& standard;
    const CombinationList& basic;
};

// The combination the figures name, with the γRE of `action`.
std::optional<GoverningCombination> governingOf(const CheckFigures& f, const Lists& lists,
                                                const StrengthAction* action) {
    if (f.combination < 0)
        return std::nullopt;
    return GoverningOf(f.standardList ? lists.standard : lists.basic, f.combination, action);
}

// An entry of the GB 50007-2011 checks (shear, local compression) as listed; a
// failed one warns with its figures. The figures' texts are moved into the check.
Check listed(CheckFigures& f, const Lists& lists, StrengthAction action) {
    Check c = MakeCheck(std::move(f.id), std::move(f.clause), std::move(f.title), f.demand,
                        f.capacity, f.unit);
    c.combination = governingOf(f, lists, &action);
    if (!c.met) {
        const auto [demand, capacity] = DistinctFigures(f.demand, f.capacity, 1);
        c.warning =
            c.title + "验算不满足：" + demand + f.unit + "，大于承载力" + capacity + f.unit + "。";
    }
    return c;
}

// The checks of the soil below: each weaker layer, then the settlement where a
// limit is given (without one it is computed, not checked).
void appendSoilChecks(std::vector<Check>& checks, const SoilBelow& soil) {
    for (const WeakLayerResult& w : soil.weakLayers) {
        const SoilCheck& f = w.check;
        Check c = MakeCheck(f.id, f.clause, f.title, f.demand, f.capacity, f.unit);
        if (!c.met) {
            const auto [demand, capacity] = DistinctFigures(f.demand, f.capacity, 1);
            c.warning =
                f.title + "验算不满足：pz+pcz=" + demand + "kPa，大于faz=" + capacity + "kPa。";
        }
        checks.push_back(std::move(c));
    }
    if (soil.settlement && soil.settlement->check.applies) {
        const SoilCheck& f = soil.settlement->check;
        Check c = MakeCheck(f.id, f.clause, f.title, f.demand, f.capacity, f.unit);
        if (!c.met) {
            const auto [demand, capacity] = DistinctFigures(f.demand, f.capacity, 1);
            c.warning =
                "地基最终变形量s=" + demand + "mm，大于地基变形允许值[s]=" + capacity + "mm。";
        }
        checks.push_back(std::move(c));
    }
}

} // namespace

std::vector<Check> DesignChecks(const TBaseRec& rec, const std::vector<StepTableRow>& steps,
                                const SoilBelow& soil) {
    const DesignCode& code = DesignCodeOf(rec.Code);
    std::vector<Check> checks;
    // Room for the shear, local compression, seismic and soil checks too: moving
    // the list's checks to a larger block costs more than the spare room.
    checks.reserve(2 + 2 * steps.size() + 8);

    if (Check& mean = AddCheck(checks, "bearing-mean", code.bearingClause, "平均基底压力", rec.p,
                               rec.f, "kPa");
        !mean.met) {
        const auto [p, f] = DistinctFigures(rec.p, rec.f, 1);
        mean.warning = "平均基底压力p=" + p + "kPa，大于" + code.fText + "=" + f + "kPa。";
    }
    if (Check& edge = AddCheck(checks, "bearing-edge", code.bearingClause, "最大基底压力", rec.pmax,
                               1.2 * rec.f, "kPa");
        !edge.met) {
        const auto [pmax, f12] = DistinctFigures(rec.pmax, edge.capacity, 1);
        edge.warning =
            "最大基底压力pmax=" + pmax + "kPa，大于1.2" + code.fSymbol + "=" + f12 + "kPa。";
    }

    // Which standard combination gives p and pmax, which basic one each punching
    // pressure (the weaker layers take the p of the mean pressure).
    const auto keptStandard = KeptCombinationsOf(rec, code, CombinationKind::Standard);
    const CombinationList& standard = *keptStandard;
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    const BearingGoverning bearing = GoverningBearing(rec, standard);
    if (bearing.mean >= 0)
        checks[0].combination = GoverningOf(standard, bearing.mean);
    if (bearing.edge >= 0)
        checks[1].combination = GoverningOf(standard, bearing.edge);

    constexpr StrengthAction punchingAction = StrengthAction::Punching;
    for (const StepTableRow& row : steps) {
        for (const bool x : {true, false}) {
            Check& c = x ? addPunching(checks, code, row, "x", row.needX, row.rx)
                         : addPunching(checks, code, row, "y", row.needY, row.ry);
            if (static_cast<std::size_t>(row.punchingCombination) < basic.size())
                c.combination = GoverningOf(basic, row.punchingCombination, &punchingAction);
        }
    }
    // GB 50007-2011 8.2.9 and 8.2.7-4: listed only where the clause asks them.
    const Lists lists{standard, basic};
    if (code.footingChecks) {
        for (CheckFigures& f : ShearChecks(rec, code))
            if (f.applies)
                checks.push_back(listed(f, lists, StrengthAction::Shear));
        CheckFigures local =
            LocalCompressionCheck(rec, code, GetFc(code.Tables(), rec), ColumnFc(rec, code));
        if (local.applies)
            checks.push_back(listed(local, lists, StrengthAction::LocalCompression));
    }
    // GB 50011-2010 4.2.4: only where an earthquake case forms seismic combinations.
    for (const CheckFigures& f : SeismicBearingChecks(rec, code)) {
        Check c = MakeCheck(f.id, f.clause, f.title, f.demand, f.capacity, f.unit);
        c.combination = governingOf(f, lists, nullptr);
        if (!c.met) {
            const auto [demand, limit] = DistinctFigures(f.demand, f.capacity, 2);
            c.warning =
                f.title + "验算不满足：" + demand + f.unit + "，大于限值" + limit + f.unit + "。";
        }
        checks.push_back(std::move(c));
    }
    const std::size_t soilFirst = checks.size();
    appendSoilChecks(checks, soil);
    for (std::size_t i = soilFirst; i < checks.size(); ++i)
        if (checks[i].id != "settlement" && bearing.mean >= 0)
            checks[i].combination = GoverningOf(standard, bearing.mean);
    return checks;
}
