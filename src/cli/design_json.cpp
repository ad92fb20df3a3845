#include "design_json.h"

#include "calc/combination_rules.h"
#include "calc/design_code.h"
#include "json_text.h"
#include "model/code_editions.h"
#include "model/whole_number.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds one object: keys in the order they are added.
class JsonObject {
  public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    void close() { out_ += '}'; }

    std::string& key(std::string_view name) {
        if (!first_)
            out_ += ',';
        first_ = false;
        AppendJsonString(out_, name);
        out_ += ':';
        return out_;
    }
    void number(std::string_view name, double v) { AppendJsonNumber(key(name), v); }
    void integer(std::string_view name, long long v) { key(name) += std::to_string(v); }
    void boolean(std::string_view name, bool v) { key(name) += v ? "true" : "false"; }
    void string(std::string_view name, std::string_view v) { AppendJsonString(key(name), v); }

    template <typename Array> void numbers(std::string_view name, const Array& values, int count) {
        std::string& out = key(name);
        out += '[';
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += ',';
            AppendJsonNumber(out, values[static_cast<std::size_t>(i)]);
        }
        out += ']';
    }

  private:
    std::string& out_;
    bool first_ = true;
};

// The design was checked before (CheckDesignRecord): a length that does not fit
// here is a fault of the program.
long long wholeMillimetres(double metres) {
    const std::optional<long long> mm = WholeMillimetres(metres);
    if (!mm)
        throw std::domain_error("长度无法以整毫米写成JSON。");
    return *mm;
}

void appendCheck(std::string& out, const Check& c) {
    JsonObject o(out);
    o.string("id", c.id);
    o.string("clause", c.clause);
    o.string("title", c.title);
    o.number("demand", c.demand);
    o.number("capacity", c.capacity);
    o.string("unit", c.unit);
    o.number("ratio", c.ratio);
    o.boolean("ok", c.met);
    if (c.combination) {
        o.string("combination", c.combination->name);
        if (c.combination->gammaRE != 1)
            o.number("gamma_RE", c.combination->gammaRE);
    }
    o.close();
}

// A result and the combination that governs it, with the combination's loads.
void appendGoverning(std::string& out, const GoverningResult& g) {
    JsonObject o(out);
    o.string("result", g.id);
    o.string("combination", g.combination.name);
    if (g.combination.gammaRE != 1)
        o.number("gamma_RE", g.combination.gammaRE);
    o.number("F", g.combination.loads.F);
    o.number("Mx", g.combination.loads.Mx);
    o.number("My", g.combination.loads.My);
    o.number("Qx", g.combination.loads.Qx);
    o.number("Qy", g.combination.loads.Qy);
    o.close();
}

// An array of objects, each written by `append`.
template <typename Item, typename Append>
void appendArray(JsonObject& o, std::string_view name, const std::vector<Item>& items,
                 Append append) {
    std::string& out = o.key(name);
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        append(out, items[i]);
    }
    out += ']';
}

void appendStep(std::string& out, const StepTableRow& row) {
    JsonObject o(out);
    o.integer("Bx", wholeMillimetres(row.Bx));
    o.integer("By", wholeMillimetres(row.By));
    o.integer("H", wholeMillimetres(row.H));
    o.number("Mx", row.Mx);
    o.number("My", row.My);
    o.number("Asx", row.Asx);
    o.number("Asy", row.Asy);
    o.number("rx", row.rx);
    o.number("ry", row.ry);
    o.close();
}

void appendLayer(std::string& out, const SoilLayer& l) {
    JsonObject o(out);
    o.string("name", l.name);
    o.number("thickness", l.thickness);
    o.number("gamma", l.gamma);
    o.number("Es", l.Es);
    o.number("fak", l.fak);
    o.number("etad", l.etad);
    o.close();
}

// The layer table as entered and, where made, the settlement: only for a
// footing whose page "地基土层" holds layers.
void appendSoil(JsonObject& o, const FootingDesign& design) {
    const SoilProfile& soil = design.rec.Soil;
    if (soil.layers.empty())
        return;
    if (soil.waterDepth)
        o.number("water_depth", *soil.waterDepth);
    else
        o.key("water_depth") += "null";
    appendArray(o, "layers", soil.layers, appendLayer);
    if (!design.soil.settlement)
        return;
    const SettlementResult& s = *design.soil.settlement;
    JsonObject settlement(o.key("settlement"));
    settlement.number("s", s.s);
    settlement.number("s_prime", s.sPrime);
    settlement.number("zn", s.zn);
    settlement.number("psi_s", s.psiS);
    settlement.number("Es_mean", s.EsMean);
    settlement.number("p0", s.p0);
    settlement.close();
}

// A mark of the bar schedule; its length each in whole millimetres, as the steps.
void appendBar(std::string& out, const BarScheduleRow& b) {
    JsonObject o(out);
    o.string("mark", b.mark);
    o.integer("d", b.d);
    o.integer("count", b.count);
    o.integer("length", wholeMillimetres(b.length));
    o.number("mass_kg", b.mass);
    o.close();
}

void appendQuantities(std::string& out, const FootingQuantities& q) {
    JsonObject o(out);
    o.number("concrete_m3", q.concrete);
    o.number("blinding_m3", q.blinding);
    o.number("formwork_m2", q.formwork);
    o.number("steel_kg", q.steel);
    appendArray(o, "bars", q.bars, appendBar);
    o.close();
}

// A load case or a combination: what it is, then F … Qy.
struct NamedLoads {
    const char* key;     // "case" or "kind"
    std::string name;    // "D", "standard", …
    std::string formula; // combinations only
    LoadSet loads;
};

void appendLoads(std::string& out, const NamedLoads& n) {
    JsonObject o(out);
    o.string(n.key, n.name);
    if (std::string_view(n.key) == "kind")
        o.string("formula", n.formula);
    o.number("F", n.loads.F);
    o.number("Mx", n.loads.Mx);
    o.number("My", n.loads.My);
    o.number("Qx", n.loads.Qx);
    o.number("Qy", n.loads.Qy);
    o.close();
}

// Where the edition forms the combinations: the cases given and every
// combination formed, by kind.
void appendCasesAndCombinations(JsonObject& o, const LoadCases& cases) {
    std::vector<NamedLoads> given;
    for (std::size_t k = 0; k < kLoadCaseCount; ++k)
        if (cases.cases[k])
            given.push_back({"case", kLoadCaseSymbols[k], {}, *cases.cases[k]});
    appendArray(o, "cases", given, appendLoads);
    const FormedCombinations formed = FormCombinations(cases);
    std::vector<NamedLoads> all;
    for (const auto& [kind, list] :
         {std::pair{"standard", &formed.standard}, std::pair{"basic", &formed.basic},
          std::pair{"quasi-permanent", &formed.quasiPermanent},
          std::pair{"seismic-bearing", &formed.seismicBearing},
          std::pair{"seismic-strength", &formed.seismicStrength}})
        for (const LoadCombination& c : *list)
            all.push_back({"kind", kind, c.formula, c.loads});
    appendArray(o, "combinations", all, appendLoads);
}

} // namespace

std::string DesignJsonLine(const DesignSubject& subject, const ProjectDesign& project,
                           std::string_view type) {
    const FootingDesign& design = project.design;
    std::string out;
    JsonObject o(out);
    if (subject.tableLine > 0) {
        o.string("name", subject.name);
        o.integer("line", subject.tableLine);
    } else {
        o.string("file", subject.name);
    }
    o.boolean("ok", project.ok);
    if (!project.ok) {
        o.string("error", project.error);
    } else {
        o.string("type", type);
        appendArray(o, "warnings", design.warnings, AppendJsonString);
        const TBaseRec& r = design.rec;
        o.string("code", CodeTag(r.Code));
        // 1 where the loads are design values (GBJ 7-89).
        o.number("LoadFactor", DesignCodeOf(r.Code).StrengthFactor(r));
        o.number("f", r.f);
        o.number("A", r.A);
        o.number("G", r.G);
        o.number("p", r.p);
        o.number("pmax", r.pmax);
        o.number("pmin", r.pmin);
        o.number("ft", r.ft);
        o.number("fy", r.fy);
        o.number("Mx", r.Mx);
        o.number("My", r.My);
        o.number("Asx", r.Asx);
        o.number("Asy", r.Asy);
        o.integer("BaseStep", r.BaseStep);
        o.numbers("Bx", r.Bx, r.BaseStep + 1);
        o.numbers("By", r.By, r.BaseStep + 1);
        o.numbers("H", r.H, r.BaseStep);
        // Every footing names its shape; a sloped one adds its edge height and the
        // platform round the column, m.
        o.string("shape", r.Shape == FootingShape::Sloped ? "sloped" : "stepped");
        if (r.Shape == FootingShape::Sloped) {
            o.number("h1", r.Slope.EdgeHeight);
            std::string& platform = o.key("platform");
            platform += '[';
            AppendJsonNumber(platform, PlatformX(r));
            platform += ',';
            AppendJsonNumber(platform, PlatformY(r));
            platform += ']';
        }
        o.string("BarsX", r.BarsX);
        o.string("BarsY", r.BarsY);
        o.integer("passes", design.passes);
        appendArray(o, "steps", design.steps, appendStep);
        appendArray(o, "checks", design.checks, appendCheck);
        appendArray(o, "governing", design.governing, appendGoverning);
        if (EditionEntry(r.Code).loads == EnteredLoads::LoadCases)
            appendCasesAndCombinations(o, r.Cases);
        appendSoil(o, design);
        appendQuantities(o.key("quantities"), design.quantities);
    }
    o.close();
    out += '\n';
    return out;
}
