#include "project_form.h"

#include "model/code_editions.h"
#include "model/form_fields.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "model/whole_number.h"
#include "project_error.h"
#include "project_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// `w` with `decimals` decimals, or with more, up to `exact`, when fewer would
// show a different number (2000.25 stays "2000.25", not "2000.3").
std::string shown(double w, int decimals, int exact) {
    const int most = std::max(decimals, std::min(exact, 20));
    int d = decimals;
    for (; d < most; ++d) {
        double back = 0;
        if (ParseReal(FormatFixed(w, d), back) && back == w)
            break;
    }
    return FormatFixed(w, d);
}

std::string shown(const FileReal& v, int decimals) {
    return shown(v.value, decimals, v.decimals);
}

// A length held in metres, shown in millimetres.
std::string shownMm(const FileReal& v, int decimals) {
    return shown(v.value * 1000.0, decimals, v.decimals - 3);
}

// Values were checked against kProjectValueLimit before (validate).
std::string wholeMm(const FileReal& v) {
    const std::optional<long long> mm = WholeMillimetres(v.value);
    if (!mm)
        throw ProjectFileError("项目数据无效：数值超出范围。未打开。");
    return FormatInt(*mm);
}

// Steps the file's STEPS line has sizes for: BaseStep, 0 where it is no count.
int handStepCount(const ProjectData& p) {
    const std::optional<int> n = ToInt(p[&FormTexts::BaseStepEdit].value);
    return n && *n >= 1 && *n <= 6 ? *n : 0;
}

void check(bool ok, const std::string& what) {
    if (!ok)
        throw ProjectFileError("项目数据无效：" + what + "。未打开。");
}

void checkValue(const FileReal& v, const std::string& what) {
    check(std::isfinite(v.value) && std::fabs(v.value) <= kProjectValueLimit, what);
}

void validate(const ProjectData& p, const MaterialTables& tables) {
    check(p.concretePosition >= 0 && p.concretePosition <= tables.freeConcretePosition(),
          "砼强度等级的列表序号");
    check(p.steelPosition >= 0 && p.steelPosition <= tables.freeSteelPosition(),
          "钢筋种类的列表序号");
    check(p.soilPosition >= 0 && p.soilPosition <= tables.otherSoilPosition(),
          "基底下土类的列表序号");
    for (std::size_t i = 0; i < kFormFields.size(); ++i) {
        const FormField& f = kFormFields[i];
        if (!FieldInFile(f, p))
            continue;
        const FileReal& v = p.fields[i];
        const std::string label = FieldLabel(f, p.code);
        checkValue(v, label + "超出范围");
        if (WholeField(f)) {
            const std::optional<int> n = ToInt(v.value);
            check(n && *n == v.value, label + "不是整数");
            if (f.check == FieldCheck::Count)
                check(*n >= 1 && *n <= 6, label);
            if (f.check == FieldCheck::ColumnGrade)
                check(*n == 0 || std::any_of(tables.concrete.begin(), tables.concrete.end(),
                                             [&](const ConcreteRow& r) { return r.grade == *n; }),
                      label + "不在混凝土强度等级列表中");
            if (f.control == FieldControl::CheckBox)
                check(*n == 0 || *n == 1, label + "应为0或1");
            // A tagged line the file lacks holds the start value.
            if (f.check == FieldCheck::Range && (f.line != FileLine::Tagged || p.tagged[i]))
                check(*n >= f.range.lo && *n <= f.range.hi, label + f.range.rule);
        } else if (f.check == FieldCheck::Range && f.line == FileLine::Tagged && p.tagged[i]) {
            check(v.value >= f.range.lo && v.value <= f.range.hi, label + f.range.rule);
        }
    }
    check(p.soil.layers.size() <= kMaxSoilLayers, "地基土层多于10层");
    for (const FileSoilLayer& l : p.soil.layers)
        for (const FileReal* v : {&l.thickness, &l.gamma, &l.Es, &l.fak, &l.etad})
            checkValue(*v, "地基土层数值超出范围");
    for (const auto* v :
         {&p.soil.waterDepth, &p.soil.allowableSettlement, &p.soil.quasiPermanentRatio})
        if (*v)
            checkValue(**v, "地基土层数值超出范围");
    for (int j = 0; j < p.LoadNum(); ++j) {
        const FileLoadSet& s = p.loads[static_cast<std::size_t>(j)];
        for (const FileReal* v : {&s.F, &s.Mx, &s.My, &s.Qx, &s.Qy})
            checkValue(*v, "荷载数值超出范围");
    }
    for (const std::optional<FileLoadSet>& c : p.cases)
        if (c)
            for (const FileReal* v : {&c->F, &c->Mx, &c->My, &c->Qx, &c->Qy})
                checkValue(*v, "荷载工况数值超出范围");
    if (p.hasHandSteps) {
        const int steps = handStepCount(p);
        check(steps >= 1, "基础阶数");
        for (int i = 0; i < steps; ++i)
            for (const FileReal& v : p.handSteps[static_cast<std::size_t>(i)])
                checkValue(v, "基础各阶尺寸超出范围");
    }
}

// Whether a value differs from the default of its field.
bool differsFromDefault(double value, std::string FormTexts::*text) {
    double standard = 0;
    ParseReal(FieldOf(text).defaultText, standard);
    return value != standard;
}

// A tagged field's value in a fresh record, as the file would hold it.
FileReal startValue(const FormField& f) {
    return WholeField(f) ? FileReal{static_cast<double>(WholeOf(f, TBaseRec{})), 0}
                         : FileValue(RealOf(f, TBaseRec{}), f.fileDecimals);
}

FileLoadSet fileLoads(const LoadSet& s) {
    return {FileValue(s.F, kFileDecimals), FileValue(s.Mx, kFileDecimals),
            FileValue(s.My, kFileDecimals), FileValue(s.Qx, kFileDecimals),
            FileValue(s.Qy, kFileDecimals)};
}

// A field as the form shows it after Open.
std::string shownField(const FormField& f, const FileReal& v) {
    if (f.check == FieldCheck::ColumnGrade)
        return v.value == 0 ? std::string(kColumnGradeOfFooting)
                            : "C" + FormatInt(static_cast<long long>(v.value));
    if (WholeField(f))
        return FormatInt(static_cast<long long>(v.value));
    if (f.openDecimals == kRoundedWholeMm)
        return wholeMm(v);
    if (f.toRecord != 1) // millimetres on the form, metres in the file
        return shownMm(v, f.openDecimals);
    return shown(v, f.openDecimals);
}

// The page "地基土层" as the file keeps it; layer 1 carries page 1's γ, fak, ηd.
FileSoil fileSoil(const SoilProfile& soil) {
    FileSoil f;
    if (soil.waterDepth)
        f.waterDepth = FileValue(*soil.waterDepth, 3);
    if (soil.allowableSettlement)
        f.allowableSettlement = FileValue(*soil.allowableSettlement, 2);
    if (soil.quasiPermanentRatio != SoilProfile{}.quasiPermanentRatio)
        f.quasiPermanentRatio = FileValue(soil.quasiPermanentRatio, 3);
    for (const SoilLayer& layer : soil.layers)
        f.layers.push_back({layer.name, FileValue(layer.thickness, 3),
                            FileValue(layer.gamma, kFileDecimals),
                            FileValue(layer.Es, kFileDecimals), FileValue(layer.fak, kFileDecimals),
                            FileValue(layer.etad, kFileDecimals)});
    return f;
}

// The page as Open shows it, and the record's profile (layer 1's γ, fak and ηd
// from the record's page-1 fields).
void applySoil(const FileSoil& file, TBaseRec& rec, SoilTexts& texts) {
    texts = SoilTexts{};
    rec.Soil = SoilProfile{};
    if (file.waterDepth) {
        rec.Soil.waterDepth = file.waterDepth->value;
        texts.WaterDepthEdit = shown(*file.waterDepth, 2);
    }
    if (file.allowableSettlement) {
        rec.Soil.allowableSettlement = file.allowableSettlement->value;
        texts.AllowableSettlementEdit = shown(*file.allowableSettlement, 1);
    }
    if (file.quasiPermanentRatio) {
        rec.Soil.quasiPermanentRatio = file.quasiPermanentRatio->value;
        texts.QuasiPermanentEdit = shown(*file.quasiPermanentRatio, 2);
    }
    for (std::size_t k = 0; k < file.layers.size() && k < kMaxSoilLayers; ++k) {
        const FileSoilLayer& l = file.layers[k];
        const bool first = k == 0;
        rec.Soil.layers.push_back({l.name, l.thickness.value, first ? rec.gamma : l.gamma.value,
                                   l.Es.value, first ? rec.fk : l.fak.value,
                                   first ? rec.netad : l.etad.value});
        texts.SoilLayerGrid[k] = {l.name,
                                  shown(l.thickness, 2),
                                  first ? std::string() : shown(l.gamma, 1),
                                  shown(l.Es, 1),
                                  first ? std::string() : shown(l.fak, 1),
                                  first ? std::string() : shown(l.etad, 2)};
    }
}

} // namespace

ProjectData ProjectFromRecord(const TBaseRec& rec, const FormTexts& form) {
    ProjectData p;
    p.BaseName = rec.BaseName;
    p.concretePosition = form.CStr;
    p.steelPosition = form.SteelStr;
    p.soilPosition = form.SoilBox;
    p.autoSize = form.AutoSizeChk;
    p.code = form.CodeBox;
    for (std::size_t i = 0; i < kFormFields.size(); ++i) {
        const FormField& f = kFormFields[i];
        if (f.line == FileLine::None)
            continue;
        p.fields[i] = WholeField(f) ? FileReal{static_cast<double>(WholeOf(f, rec)), 0}
                                    : FileValue(RealOf(f, rec), f.fileDecimals);
        // A tagged line only where the value is not the start value (the sloped
        // top's exactly where the footing is sloped).
        if (f.line == FileLine::Tagged)
            p.tagged[i] = FieldKeptInFile(f, rec);
    }
    if (EditionEntry(p.code).loads == EnteredLoads::LoadCases)
        for (std::size_t k = 0; k < kLoadCaseCount; ++k)
            if (const std::optional<LoadSet>& c = rec.Cases.cases[k])
                p.cases[k] = fileLoads(*c);
    // The step table is the input of a hand-sized footing: kept where it holds sizes.
    const int steps = std::clamp(rec.BaseStep, 0, 6);
    p.hasHandSteps = HoldsHandSteps(form);
    for (int i = 0; p.hasHandSteps && i < steps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p.handSteps[k] = {FileValue(rec.Bx[k], kStepSizeDecimals),
                          FileValue(rec.By[k], kStepSizeDecimals),
                          FileValue(rec.H[k], kStepSizeDecimals)};
    }
    p.hasStepRange = differsFromDefault(rec.HsMax, &FormTexts::HsMaxBox) ||
                     differsFromDefault(rec.HsMin, &FormTexts::HsMinBox);
    p.soil = fileSoil(rec.Soil);
    const std::size_t sets = std::min<std::size_t>(rec.Loads.size(), 6);
    for (std::size_t i = 0; i < sets; ++i)
        p.loads[i] = fileLoads(rec.Loads[i]);
    // Load cases instead of sets: the file's load-set lines keep the sets the
    // record holds from another edition, or one set of zeros, as the format has
    // one to six.
    if (EditionEntry(p.code).loads == EnteredLoads::LoadCases && sets == 0) {
        p[&FormTexts::LoadNumEdit] = {1, 0};
        p.loads[0] = fileLoads(LoadSet{});
    }
    return p;
}

FormTexts ApplyProject(const ProjectData& p, TBaseRec& target, const FormTexts& form) {
    const MaterialTables& tables = MaterialTablesOf(p.code);
    validate(p, tables);
    TBaseRec rec = target;
    FormTexts f = form;

    rec.Code = p.code;
    f.CodeBox = p.code;
    rec.BaseName = p.BaseName;
    f.BaseNameEdit = p.BaseName;
    f.CStr = p.concretePosition;
    f.SteelStr = p.steelPosition;
    f.SoilBox = p.soilPosition;
    f.AutoSizeChk = p.autoSize;

    // The strength boxes show what the record holds: the table row of the chosen
    // grade and type here, the file's free-entry values below.
    if (p.concretePosition != tables.freeConcretePosition()) {
        const ConcreteRow& row = tables.concrete[static_cast<std::size_t>(p.concretePosition)];
        rec.fc = row.fc;
        rec.ft = row.ft;
        f.fcstr = FormatFixed(row.fc, 2);
        f.ftstr = FormatFixed(row.ft, 2);
    }
    if (p.steelPosition != tables.freeSteelPosition()) {
        rec.fy = tables.steel[static_cast<std::size_t>(p.steelPosition)].fy;
        f.fystr = FormatFixed(rec.fy, 2);
    }
    // A file of an edition without the load factor: the form's start value, as in
    // a fresh run.
    if (!FieldApplies(FieldOf(&FormTexts::LoadFactorEdit), p.code)) {
        rec.LoadFactor = TBaseRec{}.LoadFactor;
        f.LoadFactorEdit = FormTexts{}.LoadFactorEdit;
    }
    for (std::size_t i = 0; i < kFormFields.size(); ++i) {
        const FormField& field = kFormFields[i];
        if (!FieldInFile(field, p))
            continue;
        const FileReal v =
            field.line != FileLine::Tagged || p.tagged[i] ? p.fields[i] : startValue(field);
        if (WholeField(field))
            SetWhole(field, rec, static_cast<std::int32_t>(v.value));
        else
            SetReal(field, rec, v.value);
        f.*field.text = shownField(field, v);
    }
    // The load-case page belongs to the footing: the file's cases, or empty; the
    // factors of a file of another edition are the start values.
    const bool byCases = EditionEntry(p.code).loads == EnteredLoads::LoadCases;
    if (!byCases) {
        rec.Cases = LoadCases{};
        for (const FormField& field : kFormFields)
            if (field.editions == FieldEditions::LoadCases)
                f.*field.text = FormTexts{}.*field.text;
    }
    f.CaseGrid = {};
    for (std::size_t k = 0; k < kLoadCaseCount; ++k) {
        rec.Cases.cases[k].reset();
        if (!byCases || !p.cases[k])
            continue;
        const FileLoadSet& c = *p.cases[k];
        rec.Cases.cases[k] = LoadSet{c.F.value, c.Mx.value, c.My.value, c.Qx.value, c.Qy.value};
        f.CaseGrid[k] = {shown(c.F, 1), shown(c.Mx, 1), shown(c.My, 1), shown(c.Qx, 1),
                         shown(c.Qy, 1)};
    }

    rec.Loads.resize(static_cast<std::size_t>(p.LoadNum()));
    for (int j = 0; j < p.LoadNum(); ++j) {
        const auto i = static_cast<std::size_t>(j);
        const FileLoadSet& s = p.loads[i];
        // The axial force is held as its absolute value.
        const FileReal F{std::fabs(s.F.value), s.F.decimals};
        rec.Loads[i] = {F.value, s.Mx.value, s.My.value, s.Qx.value, s.Qy.value};
        f.LoadGrid[i] = {shown(F, 1), shown(s.Mx, 1), shown(s.My, 1), shown(s.Qx, 1),
                         shown(s.Qy, 1)};
    }
    // The step table belongs to the footing: its sizes from the file, or empty,
    // never those of the footing shown before.
    f.StringGrid2 = {};
    const int steps = p.hasHandSteps ? handStepCount(p) : 0;
    for (int i = 0; i < steps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto& row = p.handSteps[k];
        rec.Bx[k] = row[0].value;
        rec.By[k] = row[1].value;
        rec.H[k] = row[2].value;
        f.StringGrid2[k] = {shown(row[0], 2), shown(row[1], 2), shown(row[2], 2)};
    }
    // The layer table belongs to the footing too: the file's, or empty.
    applySoil(p.soil, rec, f.Soil);
    target = rec;
    return f;
}
