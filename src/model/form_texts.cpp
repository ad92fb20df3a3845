#include "form_texts.h"

#include "code_editions.h"
#include "design_error.h"
#include "form_fields.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

[[noreturn]] void notANumber(std::string_view field, const std::string& text, bool whole) {
    throw InputError(std::string("“") + std::string(field) + "”中的“" + text + "”不是" +
                     (whole ? "整数" : "数字") + "，请改正后再计算。");
}

double real(const std::string& text, std::string_view field) {
    double v = 0;
    if (!ParseReal(text, v))
        notANumber(field, text, false);
    return v;
}

std::int32_t whole(const std::string& text, std::string_view field) {
    std::int32_t v = 0;
    if (!ParseWhole(text, v))
        notANumber(field, text, true);
    return v;
}

std::int32_t count(const std::string& text, std::string_view field) {
    const std::int32_t v = whole(text, field);
    if (v < 1 || v > 6)
        throw InputError(std::string("“") + std::string(field) + "”应为1到6，现为“" + text + "”。");
    return v;
}

[[noreturn]] void refuse(const std::string& what) {
    throw InputError(what + "请改正后再计算。");
}

std::string quoted(std::string_view field) {
    return "“" + std::string(field) + "”";
}

// A value whose meaning forbids it: the field and the text as the user left it.
void require(bool ok, std::string_view field, const std::string& text, const char* rule) {
    if (!ok)
        refuse(quoted(field) + rule + "，现为“" + text + "”。");
}

double positive(const std::string& text, std::string_view field) {
    const double v = real(text, field);
    require(v > 0, field, text, "应大于0");
    return v;
}

double notNegative(const std::string& text, std::string_view field) {
    const double v = real(text, field);
    require(v >= 0, field, text, "不能为负数");
    return v;
}

double atLeastOne(const std::string& text, std::string_view field) {
    const double v = real(text, field);
    require(v >= 1, field, text, "应不小于1");
    return v;
}

std::int32_t positiveWhole(const std::string& text, std::string_view field) {
    const std::int32_t v = whole(text, field);
    require(v > 0, field, text, "应大于0");
    return v;
}

// Two fields that must keep their order, named with their units.
void requireOrder(bool ok, const FormTexts& form, std::string FormTexts::*a, const char* relation,
                  std::string FormTexts::*b) {
    if (ok)
        return;
    const FormField& fa = FieldOf(a);
    const FormField& fb = FieldOf(b);
    refuse(quoted(fa.label) + relation + quoted(fb.label) + "，现为“" + form.*a + "”" + fa.unit +
           "和“" + form.*b + "”" + fb.unit + "。");
}

// One field's text, checked as its row says; the value as the form shows it.
double checked(const FormField& f, const std::string& text, std::string_view label) {
    switch (f.check) {
    case FieldCheck::Any:
        return real(text, label);
    case FieldCheck::Positive:
        return WholeField(f) ? positiveWhole(text, label) : positive(text, label);
    case FieldCheck::NotNegative:
        return notNegative(text, label);
    case FieldCheck::AtLeastOne:
        return atLeastOne(text, label);
    case FieldCheck::Range: {
        const double v = f.whole ? whole(text, label) : real(text, label);
        require(v >= f.range.lo && v <= f.range.hi, label, text, f.range.rule);
        return v;
    }
    case FieldCheck::Count:
        return count(text, label);
    case FieldCheck::ColumnGrade:
        return 0; // read with the edition's list, in the capture
    }
    return 0;
}

// "同基础" or an empty text: 0; "C30" (or "30"): 30, a grade of the edition's list.
std::int32_t columnGrade(const std::string& text, const MaterialTables& tables,
                         std::string_view label) {
    if (text.empty() || text == kColumnGradeOfFooting)
        return 0;
    const std::string digits = text[0] == 'C' || text[0] == 'c' ? text.substr(1) : text;
    std::int32_t grade = 0;
    if (ParseWhole(digits, grade) && !digits.empty())
        for (const ConcreteRow& row : tables.concrete)
            if (row.grade == grade)
                return grade;
    refuse(quoted(label) + "应为“" + kColumnGradeOfFooting + "”或列表中的强度等级，现为“" + text +
           "”。");
}

bool freeEntryRead(const FormField& f, const MaterialTables& tables, const TBaseRec& rec) {
    switch (f.freeEntry) {
    case FreeEntry::None:
        return true;
    case FreeEntry::Concrete:
        return FreeConcrete(tables, rec.ConcreteGrade);
    case FreeEntry::Steel:
        return FreeSteel(tables, rec.SteelType);
    }
    return true;
}

double formValue(const FormTexts& form, std::string FormTexts::*text) {
    double v = 0;
    ParseReal(form.*text, v);
    return v;
}

std::string gridField(const char* grid, int row, const char* column) {
    return std::string(grid) + "第" + std::to_string(row) + "行" + column;
}

bool blank(const std::string& cell) {
    return cell.find_first_not_of(' ') == std::string::npos;
}

// The load-case page: a row with a cell not blank is a case, its blank cells 0.
// Forces keep their sign (a wind or earthquake case may lift); the dead load must
// press.
LoadCases captureCases(const FormTexts& form, LoadCases cases) {
    for (std::size_t k = 0; k < kLoadCaseCount; ++k) {
        const auto& row = form.CaseGrid[k];
        if (std::all_of(row.begin(), row.end(), blank)) {
            cases.cases[k].reset();
            continue;
        }
        const std::string name =
            std::string("荷载工况表“") + kLoadCaseNames[k] + " " + kLoadCaseSymbols[k] + "”的";
        std::array<double, 5> v{};
        for (std::size_t c = 0; c < v.size(); ++c)
            v[c] = real(row[c], name + kCaseGridColumns[c]);
        cases.cases[k] = LoadSet{v[0], v[1], v[2], v[3], v[4]};
    }
    const std::optional<LoadSet>& dead = cases[LoadCaseId::D];
    if (!dead)
        refuse("荷载工况表中没有恒载D：GB 55003-2021的荷载组合以恒载为基础，请输入恒载D的F、Mx、"
               "My、Qx、Qy。");
    if (!(dead->F > 0))
        refuse(std::string("荷载工况表“恒载 D”的F(kN)应大于0（向下为正），现为“") +
               form.CaseGrid[0][0] + "”。");
    return cases;
}

} // namespace

void CaptureForm(const FormTexts& form, TBaseRec& target) {
    TBaseRec rec = target; // fields not captured keep their values
    rec.BaseName = form.BaseNameEdit;
    const MaterialTables& tables = MaterialTablesOf(form.CodeBox);
    rec.Code = form.CodeBox;
    rec.ConcreteGrade = ConcreteGradeAt(tables, form.CStr);
    rec.SteelType = SteelTypeAt(form.SteelStr);
    const bool sloped = form.ShapeBox == "1";
    // Load cases instead of load sets: the count and the load grid are disabled.
    const bool byCases = EditionEntry(form.CodeBox).loads == EnteredLoads::LoadCases;
    for (const FormField& f : kFormFields) {
        // A disabled box is neither read nor checked: it could not be corrected.
        // Nor is a strength box whose list shows a table value.
        if (!FieldApplies(f, form.CodeBox) || !freeEntryRead(f, tables, rec) ||
            (f.loadSetCount && byCases))
            continue;
        const std::string_view label = FieldLabel(f, form.CodeBox);
        double v = 0;
        if (f.check == FieldCheck::ColumnGrade) {
            v = columnGrade(form.*f.text, tables, label);
        } else if (sloped && f.steppedOnly) {
            // Disabled for a sloped footing: kept as shown where it reads, else the
            // start value, so that a file still holds a stepped footing's settings.
            try {
                v = checked(f, form.*f.text, label);
            } catch (const InputError&) {
                v = checked(f, f.defaultText, label);
            }
        } else {
            v = checked(f, form.*f.text, label);
        }
        // A free-entry strength is captured as the number it is; nothing after the
        // capture reads the form's texts.
        if (WholeField(f))
            SetWhole(f, rec, static_cast<std::int32_t>(v));
        else
            SetReal(f, rec, v * f.toRecord);
    }
    requireOrder(formValue(form, &FormTexts::aasstr) < formValue(form, &FormTexts::HminEdit), form,
                 &FormTexts::aasstr, "应小于", &FormTexts::HminEdit);
    requireOrder(rec.smin <= rec.smax, form, &FormTexts::sminBox, "不应大于", &FormTexts::smaxBox);
    // Spacings are cut down to the modulus: below one modulus there is no spacing.
    requireOrder(rec.smax >= rec.sPrecision, form, &FormTexts::smaxBox, "不应小于",
                 &FormTexts::sPrecisionBox);
    if (const std::string fault = EditionMaterialFault(rec); !fault.empty())
        refuse(fault);
    if (byCases)
        rec.Cases = captureCases(form, rec.Cases);
    for (int j = 1; !byCases && j <= static_cast<int>(rec.Loads.size()); ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        const auto& row = form.LoadGrid[i];
        std::array<double, 5> v{};
        for (std::size_t c = 0; c < v.size(); ++c)
            v[c] = real(row[c], gridField("荷载表", j, kLoadGridColumns[c]));
        rec.Loads[i] = {std::fabs(v[0]), v[1], v[2], v[3], v[4]};
    }
    // A sloped footing by hand: the base and H of the table's first row.
    if (sloped)
        rec.BaseStep = 1;
    if (!form.AutoSizeChk) {
        for (int j = 1; j <= rec.BaseStep; ++j) {
            const auto i = static_cast<std::size_t>(j - 1);
            const auto& row = form.StringGrid2[i];
            rec.Bx[i] = real(row[0], gridField("验算表", j, kStepGridColumns[0]));
            rec.By[i] = real(row[1], gridField("验算表", j, kStepGridColumns[1]));
            rec.H[i] = real(row[2], gridField("验算表", j, kStepGridColumns[2]));
        }
    }
    // Layer 1 is the bearing layer of page 1.
    rec.Soil = CaptureSoil(form.Soil, rec.gamma, rec.fk, rec.netad, rec.d,
                           form.CodeBox == CodeEdition::Gb50007_2011, rec.Soil.quasiPermanentRatio);
    target = rec;
}

bool HoldsHandSteps(const FormTexts& form) {
    if (form.AutoSizeChk)
        return false;
    std::int32_t steps = 0;
    if (form.ShapeBox == "1")
        steps = 1; // a sloped footing: the first row
    else if (!ParseWhole(form.BaseStepEdit, steps))
        return false;
    for (std::int32_t i = 0; i < std::clamp<std::int32_t>(steps, 0, 6); ++i)
        for (const std::string& cell : form.StringGrid2[static_cast<std::size_t>(i)])
            if (cell.find_first_not_of(' ') != std::string::npos)
                return true;
    return false;
}

std::string SoilText(const FormTexts& form) {
    const auto soil = MaterialTablesOf(form.CodeBox).soil;
    if (form.SoilBox >= 0 && form.SoilBox < static_cast<int>(soil.size()))
        return soil[static_cast<std::size_t>(form.SoilBox)].name;
    return {};
}
