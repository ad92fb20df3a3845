#include "form_fields.h"

#include "code_editions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr auto kList = FieldControl::EditableList;
constexpr auto kSpin = FieldControl::SpinBox;
constexpr double kMm = 0.001;

} // namespace

// In the order the form shows them, which is the order the capture checks them;
// within a file line, the order of the line.
const std::array<FormField, 48> kFormFields = {{
    // Page "基本参数"
    {.name = "fcstr",
     .text = &FormTexts::fcstr,
     .defaultText = "10.0", // C20 of GBJ 10-89, the grade the form starts with
     .label = "fc",
     .unit = "N/mm²",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::fc,
     .line = FileLine::Concrete,
     .openDecimals = 2,
     .freeEntry = FreeEntry::Concrete},
    {.name = "ftstr",
     .text = &FormTexts::ftstr,
     .defaultText = "1.10",
     .label = "ft",
     .unit = "N/mm²",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::ft,
     .line = FileLine::Concrete,
     .openDecimals = 2,
     .freeEntry = FreeEntry::Concrete},
    {.name = "fystr",
     .text = &FormTexts::fystr,
     .defaultText = "310.0",
     .label = "fy",
     .unit = "N/mm²",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::fy,
     .line = FileLine::Steel,
     .openDecimals = 2,
     .freeEntry = FreeEntry::Steel},
    {.name = "aasstr",
     .text = &FormTexts::aasstr,
     .defaultText = "50.0",
     .label = "as",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::aas,
     .toRecord = kMm,
     .line = FileLine::Steel},
    {.name = "fkEdit",
     .text = &FormTexts::fkEdit,
     .defaultText = "150.0",
     .label = "地基承载力标准值fk",
     .gbLabel = "地基承载力特征值fak",
     .unit = "kPa",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::fk,
     .line = FileLine::Soil},
    {.name = "netabEdit",
     .text = &FormTexts::netabEdit,
     .defaultText = "0",
     .label = "基础宽度修正系数ηb",
     .real = &TBaseRec::netab,
     .line = FileLine::Soil,
     .openDecimals = 2},
    {.name = "netadEdit",
     .text = &FormTexts::netadEdit,
     .defaultText = "1.0",
     .label = "基础埋深修正系数ηd",
     .real = &TBaseRec::netad,
     .line = FileLine::Soil,
     .openDecimals = 2},
    {.name = "gammaEdit",
     .text = &FormTexts::gammaEdit,
     .defaultText = "18.0",
     .label = "基底以下土的重度γ",
     .unit = "kN/m³",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::gamma,
     .line = FileLine::Soil},
    {.name = "gamma0Edit",
     .text = &FormTexts::gamma0Edit,
     .defaultText = "18.0",
     .label = "基底以上土的重度γ0",
     .unit = "kN/m³",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::gamma0,
     .line = FileLine::Soil},
    {.name = "dEdit",
     .text = &FormTexts::dEdit,
     .defaultText = "1.0",
     .label = "基础埋置深度d",
     .unit = "m",
     .check = FieldCheck::NotNegative,
     .real = &TBaseRec::d,
     .line = FileLine::Soil},
    // Basic over standard combination (GB 50007-2011 3.0.6). Under GBJ 7-89 the
    // loads are design values and the box is disabled.
    {.name = "LoadFactorEdit",
     .text = &FormTexts::LoadFactorEdit,
     .defaultText = "1.35",
     .label = "荷载分项系数",
     .check = FieldCheck::Range,
     .range = {1.0, 2.0, "应在1.0到2.0之间"},
     .real = &TBaseRec::LoadFactor,
     .line = FileLine::Edition,
     .openDecimals = 2,
     .editions = FieldEditions::StandardLoads},
    // GB 50007-2011 8.2.7-4: local compression where the column's concrete is
    // stronger than the footing's.
    {.name = "ColumnGradeBox",
     .text = &FormTexts::ColumnGradeBox,
     .control = kList,
     .defaultText = kColumnGradeOfFooting,
     .label = "柱混凝土强度等级",
     .check = FieldCheck::ColumnGrade,
     .whole = &TBaseRec::ColumnGrade,
     .line = FileLine::Tagged,
     .editions = FieldEditions::FootingRules,
     .fileTag = "COLUMN-GRADE"},
    // GB 50007-2011 8.2.1-3: the cover of the bars, 40 mm on blinding, else 70 mm.
    {.name = "BlindingChk",
     .text = &FormTexts::BlindingChk,
     .control = FieldControl::CheckBox,
     .defaultText = "1",
     .label = "有垫层",
     .whole = &TBaseRec::Blinding,
     .line = FileLine::Tagged,
     .editions = FieldEditions::FootingRules,
     .fileTag = "BLINDING"},
    // Page "荷  载"
    {.name = "LoadNumEdit",
     .text = &FormTexts::LoadNumEdit,
     .control = kSpin,
     .defaultText = "1",
     .label = "荷载组数",
     .check = FieldCheck::Count,
     .loadSetCount = true,
     .line = FileLine::Count},
    {.name = "HtEdit",
     .text = &FormTexts::HtEdit,
     .defaultText = "1.0",
     .label = "基础底面以上土层厚度",
     .unit = "m",
     .check = FieldCheck::NotNegative,
     .real = &TBaseRec::Ht,
     .line = FileLine::Count},
    {.name = "gammaGEdit",
     .text = &FormTexts::gammaGEdit,
     .defaultText = "20.0",
     .label = "承台及其上部土容重",
     .unit = "kN/m³",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::gammaG,
     .line = FileLine::Count},
    // Page "基础尺寸". A pad, not a strip: beyond the aspect ratios the plan
    // sizing gives absurd plans.
    {.name = "BxdivByEdit",
     .text = &FormTexts::BxdivByEdit,
     .defaultText = "1.0",
     .label = "基础长宽比",
     .check = FieldCheck::Range,
     .range = {0.2, 5.0, "应在0.2到5之间"},
     .real = &TBaseRec::BxdivBy,
     .line = FileLine::Sizes},
    {.name = "BaseStepEdit",
     .text = &FormTexts::BaseStepEdit,
     .control = kSpin,
     .defaultText = "1",
     .label = "基础阶数",
     .check = FieldCheck::Count,
     .whole = &TBaseRec::BaseStep,
     .line = FileLine::Sizes,
     .steppedOnly = true},
    {.name = "BcEdit",
     .text = &FormTexts::BcEdit,
     .defaultText = "0.40",
     .label = "上柱宽bc",
     .unit = "m",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::Bc,
     .line = FileLine::Sizes,
     .openDecimals = 2},
    {.name = "HcEdit",
     .text = &FormTexts::HcEdit,
     .defaultText = "0.40",
     .label = "上柱高hc",
     .unit = "m",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::Hc,
     .line = FileLine::Sizes,
     .openDecimals = 2},
    {.name = "BaseSizeSnapBox",
     .text = &FormTexts::BaseSizeSnapBox,
     .control = kList,
     .defaultText = "100",
     .label = "基础长宽模数",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::BaseSizeSnap,
     .toRecord = kMm,
     .line = FileLine::Moduli,
     .fileDecimals = kModulusDecimals,
     .openDecimals = kRoundedWholeMm},
    {.name = "BaseHSnapBox",
     .text = &FormTexts::BaseHSnapBox,
     .control = kList,
     .defaultText = "50",
     .label = "基础高度模数",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::BaseHSnap,
     .toRecord = kMm,
     .line = FileLine::Moduli,
     .fileDecimals = kModulusDecimals,
     .openDecimals = kRoundedWholeMm},
    {.name = "HminEdit",
     .text = &FormTexts::HminEdit,
     .defaultText = "300",
     .label = "基础最小高度",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::Hmin,
     .toRecord = kMm,
     .line = FileLine::Moduli,
     .openDecimals = kRoundedWholeMm},
    {.name = "alfabEdit",
     .text = &FormTexts::alfabEdit,
     .defaultText = "1.0",
     .label = "基础长宽放大系数",
     .check = FieldCheck::AtLeastOne,
     .real = &TBaseRec::alfab,
     .line = FileLine::Moduli,
     .openDecimals = 2},
    {.name = "alfahEdit",
     .text = &FormTexts::alfahEdit,
     .defaultText = "1.2",
     .label = "基础高度放大系数",
     .check = FieldCheck::AtLeastOne,
     .real = &TBaseRec::alfah,
     .line = FileLine::Moduli,
     .openDecimals = 2},
    // The footing's shape: stepped or sloped (锥形), the sloped top's edge height
    // and the platform's ledge beyond the column (GB 50007-2011 8.2.1-1).
    {.name = "ShapeBox",
     .text = &FormTexts::ShapeBox,
     .control = FieldControl::ChoiceList,
     .defaultText = "0",
     .label = "基础形式",
     .check = FieldCheck::Range,
     .range = {0, 1, "应为0（阶梯形）或1（锥形）"},
     .line = FileLine::Tagged,
     .fileTag = "SHAPE",
     .sloped = SlopedField::Shape},
    {.name = "SlopeEdgeEdit",
     .text = &FormTexts::SlopeEdgeEdit,
     .defaultText = "300",
     .label = "锥形边缘高度",
     .unit = "mm",
     .check = FieldCheck::Range,
     .range = {1, 10000, "应在1到10000之间"},
     .line = FileLine::Tagged,
     .fileTag = "SLOPE-EDGE",
     .sloped = SlopedField::EdgeHeight},
    {.name = "LedgeEdit",
     .text = &FormTexts::LedgeEdit,
     .defaultText = "50",
     .label = "柱边台宽",
     .unit = "mm",
     .check = FieldCheck::Range,
     .range = {0, 10000, "应在0到10000之间"},
     .line = FileLine::Tagged,
     .fileTag = "SLOPE-LEDGE",
     .sloped = SlopedField::Ledge},
    // Page "选  项"
    {.name = "dminBox",
     .text = &FormTexts::dminBox,
     .control = kList,
     .defaultText = "12",
     .label = "钢筋最小直径",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .whole = &TBaseRec::dmin,
     .line = FileLine::Bars},
    {.name = "smaxBox",
     .text = &FormTexts::smaxBox,
     .control = kList,
     .defaultText = "250",
     .label = "钢筋最大间距",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .whole = &TBaseRec::smax,
     .line = FileLine::Bars},
    {.name = "sminBox",
     .text = &FormTexts::sminBox,
     .control = kList,
     .defaultText = "150",
     .label = "钢筋最小间距",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .whole = &TBaseRec::smin,
     .line = FileLine::Bars},
    {.name = "rhominEdit",
     .text = &FormTexts::rhominEdit,
     .defaultText = "0.15",
     .label = "钢筋最小配筋率",
     .unit = "%",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::rhomin,
     .line = FileLine::Bars,
     .openDecimals = 2},
    {.name = "AlfaAsEdit",
     .text = &FormTexts::AlfaAsEdit,
     .defaultText = "1.00",
     .label = "钢筋实配增大系数",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::AlfaAs,
     .line = FileLine::Bars,
     .openDecimals = 2},
    {.name = "sPrecisionBox",
     .text = &FormTexts::sPrecisionBox,
     .control = kList,
     .defaultText = "50",
     .label = "钢筋间距模数",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .whole = &TBaseRec::sPrecision,
     .line = FileLine::Bars},
    // The step heights stay in millimetres in the record; a file keeps them on
    // a line of their own, only where they differ from these defaults.
    {.name = "HsMaxBox",
     .text = &FormTexts::HsMaxBox,
     .control = kList,
     .defaultText = "500",
     .label = "放阶最大高度",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::HsMax,
     .line = FileLine::StepRange,
     .fileDecimals = 1,
     .openDecimals = 0,
     .steppedOnly = true},
    {.name = "HsMinBox",
     .text = &FormTexts::HsMinBox,
     .control = kList,
     .defaultText = "300",
     .label = "放阶最小高度",
     .unit = "mm",
     .check = FieldCheck::Positive,
     .real = &TBaseRec::HsMin,
     .line = FileLine::StepRange,
     .fileDecimals = 1,
     .openDecimals = 0,
     .steppedOnly = true},
    // The blinding (垫层) under the base, for the quantities; every edition.
    {.name = "BlindingThickEdit",
     .text = &FormTexts::BlindingThickEdit,
     .defaultText = "100",
     .label = "垫层厚度",
     .unit = "mm",
     .check = FieldCheck::Range,
     .range = {1, 500, "应在1到500之间"},
     .whole = &TBaseRec::BlindingThickness,
     .line = FileLine::Tagged,
     .fileTag = "BLINDING-THICKNESS"},
    {.name = "BlindingOverhangEdit",
     .text = &FormTexts::BlindingOverhangEdit,
     .defaultText = "100",
     .label = "垫层外伸宽度",
     .unit = "mm",
     .check = FieldCheck::Range,
     .range = {0, 1000, "应在0到1000之间"},
     .whole = &TBaseRec::BlindingOverhang,
     .line = FileLine::Tagged,
     .fileTag = "BLINDING-OVERHANG"},
    // Page "荷载工况": the factors that combine the load cases (GB 55001-2021
    // 3.1.13, GB 50009-2012 3.2.5 and 5.1.3, GB 50011-2010 4.2.3 and 5.1.3,
    // GB 55002-2021 4.3.2), each on a line of its own where not the default.
    {.name = "CaseGammaGEdit",
     .text = &FormTexts::CaseGammaGEdit,
     .defaultText = "1.3",
     .label = "恒载分项系数γG",
     .check = FieldCheck::Range,
     .range = {1.0, 2.0, "应在1.0到2.0之间"},
     .factor = &CombinationFactors::gammaG,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "GAMMA-G"},
    {.name = "CaseGammaGFavourableEdit",
     .text = &FormTexts::CaseGammaGFavourableEdit,
     .defaultText = "1.0",
     .label = "恒载有利时分项系数γG",
     .check = FieldCheck::Range,
     .range = {0.0, 1.0, "应在0到1.0之间"},
     .factor = &CombinationFactors::gammaGFavourable,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "GAMMA-G-FAVOURABLE"},
    {.name = "CaseGammaQEdit",
     .text = &FormTexts::CaseGammaQEdit,
     .defaultText = "1.5",
     .label = "可变荷载分项系数γQ",
     .check = FieldCheck::Range,
     .range = {1.0, 2.0, "应在1.0到2.0之间"},
     .factor = &CombinationFactors::gammaQ,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "GAMMA-Q"},
    {.name = "CaseGammaLEdit",
     .text = &FormTexts::CaseGammaLEdit,
     .defaultText = "1.0",
     .label = "活载调整系数γL",
     .check = FieldCheck::Range,
     .range = {0.9, 1.1, "应在0.9到1.1之间"},
     .factor = &CombinationFactors::gammaL,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "GAMMA-L"},
    {.name = "GammaEhEdit",
     .text = &FormTexts::GammaEhEdit,
     .defaultText = "1.4",
     .label = "地震作用分项系数γEh",
     .check = FieldCheck::Range,
     .range = {1.0, 2.0, "应在1.0到2.0之间"},
     .factor = &CombinationFactors::gammaEh,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "GAMMA-EH"},
    {.name = "LivePsiCEdit",
     .text = &FormTexts::LivePsiCEdit,
     .defaultText = "0.7",
     .label = "活载组合值系数ψc",
     .check = FieldCheck::Range,
     .range = {0.0, 1.0, "应在0到1.0之间"},
     .factor = &CombinationFactors::liveCombination,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "LIVE-PSIC"},
    {.name = "LivePsiQEdit",
     .text = &FormTexts::LivePsiQEdit,
     .defaultText = "0.5",
     .label = "活载准永久值系数ψq",
     .check = FieldCheck::Range,
     .range = {0.0, 1.0, "应在0到1.0之间"},
     .factor = &CombinationFactors::liveQuasiPermanent,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "LIVE-PSIQ"},
    {.name = "WindPsiCEdit",
     .text = &FormTexts::WindPsiCEdit,
     .defaultText = "0.6",
     .label = "风载组合值系数ψc",
     .check = FieldCheck::Range,
     .range = {0.0, 1.0, "应在0到1.0之间"},
     .factor = &CombinationFactors::windCombination,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "WIND-PSIC"},
    {.name = "GravityLiveEdit",
     .text = &FormTexts::GravityLiveEdit,
     .defaultText = "0.5",
     .label = "重力荷载活载系数",
     .check = FieldCheck::Range,
     .range = {0.0, 1.0, "应在0到1.0之间"},
     .factor = &CombinationFactors::gravityForEarthquake,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "GRAVITY-LIVE"},
    {.name = "ZetaAEdit",
     .text = &FormTexts::ZetaAEdit,
     .defaultText = "1.0",
     .label = "地基抗震承载力调整系数ζa",
     .check = FieldCheck::Range,
     .range = {1.0, 1.5, "应在1.0到1.5之间"},
     .factor = &CombinationFactors::zetaA,
     .line = FileLine::Tagged,
     .editions = FieldEditions::LoadCases,
     .fileTag = "ZETA-A"},
}};

const std::array<const char*, 5> kLoadGridColumns = {"Fi(kN)", "Mxi(kN.m)", "Myi(kN.m)", "Qxi(kN)",
                                                     "Qyi(kN)"};
const std::array<const char*, 5> kCaseGridColumns = {"F(kN)", "Mx(kN.m)", "My(kN.m)", "Qx(kN)",
                                                     "Qy(kN)"};
const std::array<const char*, 3> kStepGridColumns = {"Bxi(m)", "Byi(m)", "Hi(m)"};

std::size_t FieldIndex(std::string FormTexts::*text) {
    for (std::size_t i = 0; i < kFormFields.size(); ++i)
        if (kFormFields[i].text == text)
            return i;
    throw std::logic_error("form field without a row");
}

const FormField& FieldOf(std::string FormTexts::*text) {
    return kFormFields[FieldIndex(text)];
}

bool WholeField(const FormField& field) {
    return field.whole || field.loadSetCount || field.sloped != SlopedField::None;
}

std::int32_t WholeOf(const FormField& field, const TBaseRec& rec) {
    switch (field.sloped) {
    case SlopedField::None:
        break;
    case SlopedField::Shape:
        return static_cast<std::int32_t>(rec.Shape);
    case SlopedField::EdgeHeight:
        return static_cast<std::int32_t>(std::lround(1000 * rec.Slope.EdgeHeight));
    case SlopedField::Ledge:
        return static_cast<std::int32_t>(std::lround(1000 * rec.Slope.Ledge));
    }
    return field.loadSetCount ? static_cast<std::int32_t>(rec.Loads.size()) : rec.*field.whole;
}

void SetWhole(const FormField& field, TBaseRec& rec, std::int32_t value) {
    switch (field.sloped) {
    case SlopedField::None:
        break;
    case SlopedField::Shape:
        rec.Shape = value == 1 ? FootingShape::Sloped : FootingShape::Stepped;
        return;
    case SlopedField::EdgeHeight:
        rec.Slope.EdgeHeight = value * kMm;
        return;
    case SlopedField::Ledge:
        rec.Slope.Ledge = value * kMm;
        return;
    }
    if (field.loadSetCount)
        rec.Loads.resize(static_cast<std::size_t>(std::max(value, 0)));
    else
        rec.*field.whole = value;
}

bool FieldKeptInFile(const FormField& field, const TBaseRec& rec) {
    if (field.sloped == SlopedField::EdgeHeight || field.sloped == SlopedField::Ledge)
        return rec.Shape == FootingShape::Sloped;
    return WholeField(field) ? WholeOf(field, rec) != WholeOf(field, TBaseRec{})
                             : RealOf(field, rec) != RealOf(field, TBaseRec{});
}

double RealOf(const FormField& field, const TBaseRec& rec) {
    return field.factor ? rec.Cases.factors.*field.factor : rec.*field.real;
}

void SetReal(const FormField& field, TBaseRec& rec, double value) {
    if (field.factor)
        rec.Cases.factors.*field.factor = value;
    else
        rec.*field.real = value;
}

const char* FieldLabel(const FormField& field, CodeEdition edition) {
    return EditionEntry(edition).characteristicLabels && field.gbLabel ? field.gbLabel
                                                                       : field.label;
}

bool FieldApplies(const FormField& field, CodeEdition edition) {
    const CodeEditionEntry& entry = EditionEntry(edition);
    switch (field.editions) {
    case FieldEditions::All:
        return true;
    case FieldEditions::StandardLoads:
        return entry.loads == EnteredLoads::StandardCombination;
    case FieldEditions::FootingRules:
        return entry.footingRules;
    case FieldEditions::LoadCases:
        return entry.loads == EnteredLoads::LoadCases;
    }
    return true;
}

FormTexts::FormTexts() {
    for (const FormField& f : kFormFields)
        this->*f.text = f.defaultText;
}
