#include "form_texts.h"

#include "design_error.h"
#include "number_text.h"

#include <cmath>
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

// Two fields in millimetres that must keep their order.
void requireOrder(bool ok, std::string_view a, const std::string& aText, const char* relation,
                  std::string_view b, const std::string& bText) {
    if (!ok)
        refuse(quoted(a) + relation + quoted(b) + "，现为“" + aText + "”mm和“" + bText + "”mm。");
}

constexpr const char* kLoadColumns[5] = {"Fi(kN)", "Mxi(kN.m)", "Myi(kN.m)", "Qxi(kN)", "Qyi(kN)"};
constexpr const char* kStepColumns[3] = {"Bxi(m)", "Byi(m)", "Hi(m)"};

std::string gridField(const char* grid, int row, const char* column) {
    return std::string(grid) + "第" + std::to_string(row) + "行" + column;
}

} // namespace

void CaptureForm(const FormTexts& form, TBaseRec& target) {
    TBaseRec rec = target; // fields not captured keep their values
    rec.BaseName = form.BaseNameEdit;
    const MaterialTables& tables = MaterialTablesOf(form.CodeBox);
    rec.Code = form.CodeBox;
    // Disabled under GBJ 7-89, where the loads are design values: not read there.
    if (form.CodeBox != CodeEdition::Gbj7_89) {
        rec.LoadFactor = real(form.LoadFactorEdit, "荷载分项系数");
        require(rec.LoadFactor >= kMinLoadFactor && rec.LoadFactor <= kMaxLoadFactor,
                "荷载分项系数", form.LoadFactorEdit, "应在1.0到2.0之间");
    }
    // Named as the label of the edition shows it.
    rec.fk = positive(form.fkEdit, form.CodeBox == CodeEdition::Gbj7_89 ? "地基承载力标准值fk"
                                                                        : "地基承载力特征值fak");
    rec.netab = real(form.netabEdit, "基础宽度修正系数ηb");
    rec.netad = real(form.netadEdit, "基础埋深修正系数ηd");
    rec.gamma = positive(form.gammaEdit, "基底以下土的重度γ");
    rec.gamma0 = positive(form.gamma0Edit, "基底以上土的重度γ0");
    rec.d = notNegative(form.dEdit, "基础埋置深度d");
    const double aasMm = positive(form.aasstr, "as");
    rec.aas = aasMm * 0.001;
    rec.ConcreteGrade = ConcreteGradeAt(tables, form.CStr);
    rec.SteelType = SteelTypeAt(form.SteelStr);
    // The strengths are not captured (the calculation looks them up), but a free
    // entry must be one: the table values always are.
    const FreeStrengthTexts free = form.freeStrengths();
    require(GetFc(rec, free) > 0, "fc", form.fcstr, "应大于0");
    require(GetFt(rec, free) > 0, "ft", form.ftstr, "应大于0");
    require(GetFy(rec, free) > 0, "fy", form.fystr, "应大于0");
    rec.LoadNum = count(form.LoadNumEdit, "荷载组数");
    rec.Ht = notNegative(form.HtEdit, "基础底面以上土层厚度");
    rec.gammaG = positive(form.gammaGEdit, "承台及其上部土容重");
    for (int j = 1; j <= rec.LoadNum; ++j) {
        const auto& row = form.LoadGrid[static_cast<std::size_t>(j - 1)];
        const auto i = static_cast<std::size_t>(j - 1);
        rec.LoadF[i] = std::fabs(real(row[0], gridField("荷载表", j, kLoadColumns[0])));
        rec.LoadMx[i] = real(row[1], gridField("荷载表", j, kLoadColumns[1]));
        rec.LoadMy[i] = real(row[2], gridField("荷载表", j, kLoadColumns[2]));
        rec.LoadQx[i] = real(row[3], gridField("荷载表", j, kLoadColumns[3]));
        rec.LoadQy[i] = real(row[4], gridField("荷载表", j, kLoadColumns[4]));
    }
    rec.BxdivBy = real(form.BxdivByEdit, "基础长宽比");
    // A pad, not a strip: beyond these the plan sizing gives absurd plans.
    require(rec.BxdivBy >= kMinAspectRatio && rec.BxdivBy <= kMaxAspectRatio, "基础长宽比",
            form.BxdivByEdit, "应在0.2到5之间");
    rec.BaseStep = count(form.BaseStepEdit, "基础阶数");
    rec.Bc = positive(form.BcEdit, "上柱宽bc");
    rec.Hc = positive(form.HcEdit, "上柱高hc");
    rec.BaseSizeSnap = positive(form.BaseSizeSnapBox, "基础长宽模数") * 0.001;
    rec.BaseHSnap = positive(form.BaseHSnapBox, "基础高度模数") * 0.001;
    const double HminMm = positive(form.HminEdit, "基础最小高度");
    rec.Hmin = HminMm * 0.001;
    requireOrder(aasMm < HminMm, "as", form.aasstr, "应小于", "基础最小高度", form.HminEdit);
    rec.alfab = atLeastOne(form.alfabEdit, "基础长宽放大系数");
    rec.alfah = atLeastOne(form.alfahEdit, "基础高度放大系数");
    if (!form.AutoSizeChk) {
        for (int i = 1; i <= rec.BaseStep; ++i) {
            const auto& row = form.StringGrid2[static_cast<std::size_t>(i - 1)];
            const auto k = static_cast<std::size_t>(i - 1);
            rec.Bx[k] = real(row[0], gridField("验算表", i, kStepColumns[0]));
            rec.By[k] = real(row[1], gridField("验算表", i, kStepColumns[1]));
            rec.H[k] = real(row[2], gridField("验算表", i, kStepColumns[2]));
        }
    }
    rec.dmin = positiveWhole(form.dminBox, "钢筋最小直径");
    rec.smax = positiveWhole(form.smaxBox, "钢筋最大间距");
    rec.smin = positiveWhole(form.sminBox, "钢筋最小间距");
    requireOrder(rec.smin <= rec.smax, "钢筋最小间距", form.sminBox, "不应大于", "钢筋最大间距",
                 form.smaxBox);
    rec.sPrecision = positiveWhole(form.sPrecisionBox, "钢筋间距模数");
    // Spacings are cut down to the modulus: below one modulus there is no spacing.
    requireOrder(rec.smax >= rec.sPrecision, "钢筋最大间距", form.smaxBox, "不应小于",
                 "钢筋间距模数", form.sPrecisionBox);
    rec.rhomin = positive(form.rhominEdit, "钢筋最小配筋率");
    rec.AlfaAs = positive(form.AlfaAsEdit, "钢筋实配增大系数");
    rec.HsMax = positive(form.HsMaxBox, "放阶最大高度");
    rec.HsMin = positive(form.HsMinBox, "放阶最小高度");
    target = rec;
}

std::string SoilText(const FormTexts& form) {
    const auto soil = MaterialTablesOf(form.CodeBox).soil;
    if (form.SoilBox >= 0 && form.SoilBox < static_cast<int>(soil.size()))
        return soil[static_cast<std::size_t>(form.SoilBox)].name;
    return {};
}
