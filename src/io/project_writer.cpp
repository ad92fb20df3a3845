#include "project_writer.h"

#include "gb2312_text.h"
#include "model/code_editions.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "model/whole_number.h"
#include "project_error.h"
#include "project_reader.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw ProjectFileError(why + "文件未保存。");
}

class Line {
  public:
    Line& real(const FileReal& v, const char* label, int decimals = kFileDecimals) {
        if (!std::isfinite(v.value) || std::fabs(v.value) > kProjectValueLimit)
            refuse(std::string(label) + "的数值" + FormatFixed(v.value, decimals) +
                   "超出允许范围（绝对值应不大于1000000000），无法写入项目文件。");
        return text(FormatFixed(v.value, decimals));
    }

    Line& whole(std::int32_t v) { return text(std::to_string(v)); }

    // A whole-number field, held as a FileReal.
    Line& whole(const FileReal& v, const char* label, int lo, int hi) {
        const std::optional<int> n = ToInt(v.value);
        if (!n || *n != v.value)
            refuse(std::string(label) + "不是整数，无法写入项目文件。");
        return whole(*n, label, lo, hi);
    }

    Line& tag(const char* t) { return text(t); }

    Line& whole(std::int32_t v, const char* label, int lo, int hi) {
        if (v < lo || v > hi)
            refuse(std::string(label) + "为" + std::to_string(v) + "，应为" + std::to_string(lo) +
                   "到" + std::to_string(hi) + "，无法写入项目文件。");
        return whole(v);
    }

    QByteArray bytes() const { return QByteArray::fromStdString(text_) + "\r\n"; }

  private:
    Line& text(const std::string& t) {
        if (!text_.empty())
            text_ += ' ';
        text_ += t;
        return *this;
    }

    std::string text_;
};

} // namespace

FileReal FileValue(double x, int decimals) {
    if (!std::isfinite(x))
        return {x, decimals};
    const std::string t = FormatFixed(x, decimals);
    double v = 0;
    ParseReal(t, v);
    // Trailing zeros are not needed to show the value exactly.
    int exact = decimals;
    for (auto it = t.rbegin(); exact > 0 && *it == '0'; ++it)
        --exact;
    return {v, exact};
}

namespace {

// The plain fields of one line, in the table's order.
Line& addFields(Line& line, const ProjectData& p, FileLine which) {
    for (std::size_t i = 0; i < kFormFields.size(); ++i) {
        const FormField& f = kFormFields[i];
        if (f.line != which || !FieldInFile(f, p))
            continue;
        const char* label = FieldLabel(f, p.code);
        if (WholeField(f)) {
            const bool count = f.check == FieldCheck::Count;
            line.whole(p.fields[i], label, count ? 1 : std::numeric_limits<std::int32_t>::min(),
                       count ? 6 : std::numeric_limits<std::int32_t>::max());
        } else {
            line.real(p.fields[i], label, f.fileDecimals);
        }
    }
    return line;
}

// The lines of the page "地基土层", each only where it holds something.
QByteArray soilLines(const FileSoil& soil) {
    QByteArray out;
    const auto single = [&](const char* tag, const std::optional<FileReal>& v, const char* label,
                            int decimals) {
        if (!v)
            return;
        Line line;
        line.tag(tag);
        out += line.real(*v, label, decimals).bytes();
    };
    single(kSoilWaterTag, soil.waterDepth, "地下水位埋深", 3);
    single(kSoilLimitTag, soil.allowableSettlement, "地基变形允许值[s]", 2);
    single(kSoilRatioTag, soil.quasiPermanentRatio, "准永久组合与标准组合之比", 3);
    for (const FileSoilLayer& layer : soil.layers) {
        Line line;
        line.tag(kSoilLayerTag)
            .real(layer.thickness, "土层厚度", 3)
            .real(layer.gamma, "土层重度γ")
            .real(layer.Es, "土层压缩模量Es")
            .real(layer.fak, "土层承载力特征值fak")
            .real(layer.etad, "土层深度修正系数ηd");
        QByteArray bytes = line.bytes();
        if (!layer.name.empty()) {
            bytes.chop(2); // the name ends the line
            bytes += ' ' + EncodeGb2312(QString::fromStdString(layer.name), "土层名称") + "\r\n";
        }
        out += bytes;
    }
    return out;
}

} // namespace

QByteArray EncodeProject(const ProjectData& p) {
    QByteArray out = ProjectHeaderBytes() + "\r\n";
    out += EncodeGb2312(QString::fromStdString(p.BaseName), "基础编号") + "\r\n";

    const MaterialTables& tables = MaterialTablesOf(p.code);
    Line concrete;
    concrete.whole(p.concretePosition, "砼强度等级的列表序号", 0, tables.freeConcretePosition());
    out += addFields(concrete, p, FileLine::Concrete).bytes();

    Line steel;
    steel.whole(p.steelPosition, "钢筋种类的列表序号", 0, tables.freeSteelPosition());
    out += addFields(steel, p, FileLine::Steel).bytes();

    Line soil;
    soil.whole(p.soilPosition, "基底下土类的列表序号", 0, tables.otherSoilPosition());
    out += addFields(soil, p, FileLine::Soil).bytes();

    Line count;
    out += addFields(count, p, FileLine::Count).bytes();
    for (int j = 0; j < p.LoadNum(); ++j) {
        const FileLoadSet& s = p.loads[static_cast<std::size_t>(j)];
        out += Line()
                   .real(s.F, "荷载Fi")
                   .real(s.Mx, "荷载Mxi")
                   .real(s.My, "荷载Myi")
                   .real(s.Qx, "荷载Qxi")
                   .real(s.Qy, "荷载Qyi")
                   .bytes();
    }
    Line sizes;
    out += addFields(sizes, p, FileLine::Sizes).bytes();
    out += p.autoSize ? "TRUE\r\n" : "FALSE\r\n";
    Line moduli;
    out += addFields(moduli, p, FileLine::Moduli).bytes();
    Line bars;
    out += addFields(bars, p, FileLine::Bars).bytes();
    // A GBJ 7-89 project ends here, as every file did before the editions.
    if (p.code != CodeEdition::Gbj7_89) {
        Line edition;
        edition.tag(CodeTag(p.code));
        out += addFields(edition, p, FileLine::Edition).bytes();
    }
    // Then a line for each tagged field of the edition that holds other than its
    // start value: a file of start values ends as it always did.
    for (std::size_t i = 0; i < kFormFields.size(); ++i) {
        const FormField& f = kFormFields[i];
        if (f.line != FileLine::Tagged || !FieldInFile(f, p) || !p.tagged[i])
            continue;
        Line tagged;
        tagged.tag(f.fileTag);
        if (WholeField(f))
            tagged.whole(p.fields[i], f.label, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
        else
            tagged.real(p.fields[i], f.label, f.fileDecimals);
        out += tagged.bytes();
    }
    // The load cases given, where the edition forms the combinations.
    for (std::size_t k = 0; k < kLoadCaseCount; ++k) {
        if (!p.cases[k])
            continue;
        const FileLoadSet& c = *p.cases[k];
        const std::string name = std::string("荷载工况") + kLoadCaseSymbols[k] + "的";
        out += Line()
                   .tag(kLoadCaseTags[k])
                   .real(c.F, (name + "F").c_str())
                   .real(c.Mx, (name + "Mx").c_str())
                   .real(c.My, (name + "My").c_str())
                   .real(c.Qx, (name + "Qx").c_str())
                   .real(c.Qy, (name + "Qy").c_str())
                   .bytes();
    }
    if (p.hasHandSteps) {
        Line steps;
        steps.tag(kHandStepsTag);
        const std::optional<int> count = ToInt(p[&FormTexts::BaseStepEdit].value);
        for (int i = 0; i < std::clamp(count.value_or(0), 0, 6); ++i)
            for (const FileReal& v : p.handSteps[static_cast<std::size_t>(i)])
                steps.real(v, "基础各阶尺寸", kStepSizeDecimals);
        out += steps.bytes();
    }
    if (p.hasStepRange) {
        Line range;
        range.tag(kStepRangeTag);
        out += addFields(range, p, FileLine::StepRange).bytes();
    }
    out += soilLines(p.soil);
    return out;
}
