#include "project_reader.h"

#include "gb2312_text.h"
#include "model/code_editions.h"
#include "model/form_fields.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "model/whole_number.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kNotOpened = "文件未打开。";

// A fault found in the file; ends the reading at once.
struct Fault {
    int line;
    std::string message;
};

std::string lineText(int line) {
    return "项目文件第" + std::to_string(line) + "行";
}

std::vector<QByteArrayView> splitLines(QByteArrayView bytes) {
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(bytes.sliced(start, i - start));
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        lines.push_back(bytes.sliced(start));
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string quoted(QByteArrayView token) {
    constexpr qsizetype kMax = 32;
    QString t = DecodeGbkLossy(token.first(std::min(token.size(), kMax)));
    if (token.size() > kMax)
        t += QStringLiteral("…");
    return "“" + t.toStdString() + "”";
}

// Fewest decimals that show the written number exactly: fraction digits without
// trailing zeros, less the exponent. Only called on text ParseReal accepted.
int exactDecimals(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] != '.' && t[i] != 'e' && t[i] != 'E')
        ++i;
    int fraction = 0;
    int significant = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++fraction;
            if (t[i] != '0')
                significant = fraction;
            ++i;
        }
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            negative = t[i++] == '-';
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (t[i] - '0'), 100000LL);
        if (negative)
            exponent = -exponent;
    }
    const long long d = significant - exponent;
    return static_cast<int>(std::clamp(d, 0LL, 20LL));
}

// The values of one line, taken one after another; whatever follows the last
// value the line should hold is skipped.
class LineValues {
  public:
    LineValues(QByteArrayView text, int line) : text_(text), line_(line) {}

    FileReal real(const std::string& label) {
        const QByteArrayView token = next(label);
        const std::string_view t(token.data(), static_cast<std::size_t>(token.size()));
        double v = 0;
        if (!ParseReal(t, v))
            throw Fault{line_, lineText(line_) + "的" + quoted(token) + "不是数字（应为" + label +
                                   "）。" + kNotOpened};
        if (std::fabs(v) > kProjectValueLimit)
            throw Fault{line_, lineText(line_) + "的" + label + quoted(token) +
                                   "超出允许范围（绝对值应不大于1000000000）。" + kNotOpened};
        return {v, exactDecimals(t)};
    }

    std::int32_t whole(const std::string& label, std::int32_t lo, std::int32_t hi) {
        const QByteArrayView token = next(label);
        std::int32_t v = 0;
        if (!ParseWhole(std::string_view(token.data(), static_cast<std::size_t>(token.size())), v))
            throw Fault{line_, lineText(line_) + "的" + quoted(token) + "不是整数（应为" + label +
                                   "）。" + kNotOpened};
        if (v < lo || v > hi)
            throw Fault{line_, lineText(line_) + "的" + label + "为" + std::to_string(v) +
                                   "，应为" + std::to_string(lo) + "到" + std::to_string(hi) +
                                   "。" + kNotOpened};
        return v;
    }

    // Within the limit of every value of the file, so that no whole number is
    // refused later without its line.
    std::int32_t whole(const std::string& label) {
        constexpr auto limit = static_cast<std::int32_t>(kProjectValueLimit);
        return whole(label, -limit, limit);
    }

    // Passes over one token (a tag before the values).
    void skip() { next("设计规范"); }

    int line() const { return line_; }

    // What follows the values taken, without the blanks around it.
    QByteArrayView rest() {
        atEnd();
        qsizetype end = text_.size();
        while (end > pos_ && isBlank(text_[end - 1]))
            --end;
        return text_.sliced(pos_, end - pos_);
    }

    bool atEnd() {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        return pos_ == text_.size();
    }

  private:
    QByteArrayView next(const std::string& label) {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        if (pos_ == text_.size())
            throw Fault{line_, lineText(line_) + "缺少" + label + "的数值。" + kNotOpened};
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_]))
            ++pos_;
        return text_.sliced(start, pos_ - start);
    }

    QByteArrayView text_;
    int line_;
    qsizetype pos_ = 0;
};

// The edition a trailing line's tag names; the first edition has no line.
const CodeEditionEntry* editionTagged(QByteArrayView tag) {
    for (std::size_t i = 1; i < kCodeEditions.size(); ++i)
        if (kCodeEditions[i].listed && tag == QByteArrayView(kCodeEditions[i].fileTag))
            return &kCodeEditions[i];
    return nullptr;
}

class Reader {
  public:
    explicit Reader(std::vector<QByteArrayView> lines) : lines_(std::move(lines)) {}

    ProjectData read() {
        ProjectData p;
        p.BaseName = name();
        // The edition decides the list positions; its line follows the last. A
        // fault there is reported after any fault of the lines before it, which
        // are then read in the GBJ 7-89 lists, the longer ones.
        std::optional<Fault> fault;
        try {
            trailing(p);
        } catch (const Fault& f) {
            fault = f;
            p.code = CodeEdition::Gbj7_89;
            p.hasHandSteps = p.hasStepRange = false;
            p.soil = {};
            p.cases = {};
        }
        const MaterialTables& tables = MaterialTablesOf(p.code);
        {
            LineValues v = values("砼强度等级");
            p.concretePosition = v.whole("砼强度等级的列表序号", 0, tables.freeConcretePosition());
            readFields(v, p, FileLine::Concrete);
        }
        {
            LineValues v = values("钢筋种类与as");
            p.steelPosition = v.whole("钢筋种类的列表序号", 0, tables.freeSteelPosition());
            readFields(v, p, FileLine::Steel);
        }
        {
            LineValues v = values("地基土参数");
            p.soilPosition = v.whole("基底下土类的列表序号", 0, tables.otherSoilPosition());
            readFields(v, p, FileLine::Soil);
        }
        {
            LineValues v = values("荷载组数");
            readFields(v, p, FileLine::Count);
        }
        for (int j = 0; j < p.LoadNum(); ++j) {
            const std::string set = "第" + std::to_string(j + 1) + "组荷载";
            LineValues v = values(set);
            FileLoadSet& s = p.loads[static_cast<std::size_t>(j)];
            s.F = v.real(set + "Fi");
            s.Mx = v.real(set + "Mxi");
            s.My = v.real(set + "Myi");
            s.Qx = v.real(set + "Qxi");
            s.Qy = v.real(set + "Qyi");
        }
        {
            LineValues v = values("基础尺寸");
            readFields(v, p, FileLine::Sizes);
        }
        p.autoSize = wholeLine("计算确定基础尺寸") == "TRUE";
        {
            LineValues v = values("模数与放大系数");
            readFields(v, p, FileLine::Moduli);
        }
        {
            LineValues v = values("钢筋选项");
            readFields(v, p, FileLine::Bars);
        }
        if (fault)
            throw *fault;
        readTrailingValues(p);
        return p;
    }

  private:
    // The plain fields of one line, in the table's order; counts are 1 … 6.
    static void readFields(LineValues& v, ProjectData& p, FileLine which) {
        for (std::size_t i = 0; i < kFormFields.size(); ++i) {
            const FormField& f = kFormFields[i];
            if (f.line != which || !FieldInFile(f, p))
                continue;
            const std::string label = FieldLabel(f, p.code);
            if (!WholeField(f))
                p.fields[i] = v.real(label);
            else if (f.check == FieldCheck::Count)
                p.fields[i] = {static_cast<double>(v.whole(label, 1, 6)), 0};
            else
                p.fields[i] = {static_cast<double>(v.whole(label)), 0};
        }
    }

    // The lines after the last line of a GBJ 7-89 file, each known by its tag
    // and found before the rest is read, so that the list positions are checked
    // in the right edition's lists: the edition, the hand-entered steps and the
    // step-height range, each at most once. Blank lines after them are allowed;
    // any other text there is damage.
    void trailing(ProjectData& p) {
        std::size_t i = lastLineIndex() + 1;
        for (; i < lines_.size() && !blankLine(lines_[i]); ++i) {
            const QByteArrayView text = lines_[i];
            const int line = static_cast<int>(i) + 1;
            const QByteArrayView tag = firstToken(text);
            LineValues v(text, line);
            v.skip();
            const auto once = [&](bool& seen) {
                if (seen)
                    throw Fault{line,
                                lineText(line) + "重复了" + quoted(tag) + "行。" + kNotOpened};
                seen = true;
            };
            if (const CodeEditionEntry* edition = editionTagged(tag)) {
                once(editionSeen_);
                p.code = edition->edition;
                readFields(v, p, FileLine::Edition);
                if (!v.atEnd())
                    throw Fault{line,
                                lineText(line) + "在荷载分项系数之后还有多余的内容。" + kNotOpened};
            } else if (tag == QByteArrayView(kHandStepsTag)) {
                once(p.hasHandSteps);
                handStepsLine_ = line;
                while (!v.atEnd())
                    handSteps_.push_back(v.real("基础各阶尺寸"));
            } else if (tag == QByteArrayView(kStepRangeTag)) {
                once(p.hasStepRange);
                stepRange_ = v;
            } else if (caseLine(p, tag, v, line)) {
            } else if (soilLine(p.soil, tag, v, line)) {
            } else if (!taggedLine(p, tag, v, line)) {
                throw Fault{line, lineText(line) + "的" + quoted(text) +
                                      "不是设计规范行或附加行（应为“" +
                                      CodeTag(CodeEdition::Gb50007_2011) + " 荷载分项系数”、“" +
                                      kHandStepsTag + " 各阶尺寸”、“" + kStepRangeTag +
                                      " 放阶高度”" + taggedLineNames() + "、荷载工况“" +
                                      kLoadCaseTags[0] + " F Mx My Qx Qy”或地基土层的“" +
                                      kSoilLayerTag + "”等行）。" + kNotOpened};
            }
        }
        // Load cases belong to an edition that forms the combinations.
        if (caseLine_ && EditionEntry(p.code).loads != EnteredLoads::LoadCases)
            throw Fault{caseLine_, lineText(caseLine_) +
                                       "的荷载工况只用于由工况组合荷载的设计规范（" +
                                       CodeTag(CodeEdition::Gb55003_2021) + "），本文件为" +
                                       CodeTag(p.code) + "。" + kNotOpened};
        for (; i < lines_.size(); ++i)
            if (!blankLine(lines_[i])) {
                const int line = static_cast<int>(i) + 1;
                throw Fault{line, lineText(line) + "在项目数据结束之后还有内容" +
                                      quoted(lines_[i]) + "。" + kNotOpened};
            }
    }

    // The trailing lines whose values depend on the lines before: the step sizes
    // come in threes for every step, the range holds two heights.
    void readTrailingValues(ProjectData& p) {
        if (p.hasHandSteps) {
            const std::optional<int> steps = ToInt(p[&FormTexts::BaseStepEdit].value);
            const std::size_t want = static_cast<std::size_t>(steps.value_or(0)) * 3;
            if (handSteps_.size() != want)
                throw Fault{handStepsLine_,
                            lineText(handStepsLine_) + "应有" + std::to_string(want) +
                                "个基础各阶尺寸（每阶Bxi、Byi、Hi），现有" +
                                std::to_string(handSteps_.size()) + "个。" + kNotOpened};
            for (std::size_t k = 0; k < want; ++k)
                p.handSteps[k / 3][k % 3] = handSteps_[k];
        }
        if (stepRange_) {
            readFields(*stepRange_, p, FileLine::StepRange);
            if (!stepRange_->atEnd())
                throw Fault{stepRange_->line(), lineText(stepRange_->line()) +
                                                    "在放阶最小高度之后还有多余的内容。" +
                                                    kNotOpened};
        }
    }

    // "、“COLUMN-GRADE 柱混凝土强度等级”…、“BLINDING 有垫层”": every tagged field's line.
    static std::string taggedLineNames() {
        std::vector<const FormField*> tagged;
        for (const FormField& f : kFormFields)
            if (f.line == FileLine::Tagged)
                tagged.push_back(&f);
        std::string out;
        for (std::size_t k = 0; k < tagged.size(); ++k)
            out += std::string("、“") + tagged[k]->fileTag + " " + tagged[k]->label + "”";
        return out;
    }

    // A load-case line: the tag, F Mx My Qx Qy. False where the tag is no case's.
    bool caseLine(ProjectData& p, QByteArrayView tag, LineValues& v, int line) {
        for (std::size_t k = 0; k < kLoadCaseCount; ++k) {
            if (tag != QByteArrayView(kLoadCaseTags[k]))
                continue;
            const std::string loadCase = std::string("荷载工况") + kLoadCaseSymbols[k];
            const std::string name = loadCase + "的";
            if (p.cases[k])
                throw Fault{line, lineText(line) + "重复给出" + loadCase + "。" + kNotOpened};
            FileLoadSet c;
            c.F = v.real(name + "F");
            c.Mx = v.real(name + "Mx");
            c.My = v.real(name + "My");
            c.Qx = v.real(name + "Qx");
            c.Qy = v.real(name + "Qy");
            if (!v.atEnd())
                throw Fault{line,
                            lineText(line) + "在" + name + "Qy之后还有多余的内容。" + kNotOpened};
            p.cases[k] = c;
            if (caseLine_ == 0)
                caseLine_ = line;
            return true;
        }
        return false;
    }

    // A line of the page "地基土层"; false where the tag is none of its tags.
    static bool soilLine(FileSoil& soil, QByteArrayView tag, LineValues& v, int line) {
        const auto single = [&](std::optional<FileReal>& value, const char* label) {
            if (value)
                throw Fault{line, lineText(line) + "重复给出" + label + "。" + kNotOpened};
            value = v.real(label);
            if (!v.atEnd())
                throw Fault{line,
                            lineText(line) + "在" + label + "之后还有多余的内容。" + kNotOpened};
        };
        if (tag == QByteArrayView(kSoilWaterTag)) {
            single(soil.waterDepth, "地下水位埋深");
        } else if (tag == QByteArrayView(kSoilLimitTag)) {
            single(soil.allowableSettlement, "地基变形允许值[s]");
        } else if (tag == QByteArrayView(kSoilRatioTag)) {
            single(soil.quasiPermanentRatio, "准永久组合与标准组合之比");
        } else if (tag == QByteArrayView(kSoilLayerTag)) {
            if (soil.layers.size() == kMaxSoilLayers)
                throw Fault{line, lineText(line) + "：地基土层多于10层。" + kNotOpened};
            FileSoilLayer layer;
            layer.thickness = v.real("土层厚度");
            layer.gamma = v.real("土层重度γ");
            layer.Es = v.real("土层压缩模量Es");
            layer.fak = v.real("土层承载力特征值fak");
            layer.etad = v.real("土层深度修正系数ηd");
            const auto name = DecodeGbk(v.rest());
            if (!name)
                throw Fault{line, lineText(line) + "的土层名称含有不是GB2312（GBK）编码的字节。" +
                                      kNotOpened};
            for (const QChar c : *name)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
                    (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF))
                    throw Fault{line, lineText(line) + "的土层名称含有控制字符。" + kNotOpened};
            layer.name = name->toStdString();
            soil.layers.push_back(std::move(layer));
        } else {
            return false;
        }
        return true;
    }

    // A line of a tagged field (柱混凝土强度等级, 有垫层, the combination factors):
    // the tag, one value.
    // False where no field has the tag.
    static bool taggedLine(ProjectData& p, QByteArrayView tag, LineValues& v, int line) {
        for (std::size_t k = 0; k < kFormFields.size(); ++k) {
            const FormField& f = kFormFields[k];
            if (f.line != FileLine::Tagged || tag != QByteArrayView(f.fileTag))
                continue;
            if (p.tagged[k])
                throw Fault{line, lineText(line) + "重复给出" + f.label + "。" + kNotOpened};
            p.fields[k] = WholeField(f) ? FileReal{static_cast<double>(v.whole(f.label)), 0}
                                        : v.real(f.label);
            p.tagged[k] = true;
            if (!v.atEnd())
                throw Fault{line,
                            lineText(line) + "在" + f.label + "之后还有多余的内容。" + kNotOpened};
            return true;
        }
        return false;
    }

    // Index of the last line (the bar options), from the load and step counts; a
    // file too short or with no count leaves that to the line-by-line reading.
    std::size_t lastLineIndex() const {
        // Line 6 holds the load count first; lines 7 … 6 + count the loads, then
        // sizes, sizing mode, moduli and the bar options.
        constexpr std::size_t kCountLine = 5;
        std::int32_t count = 0;
        if (kCountLine < lines_.size()) {
            const QByteArrayView t = firstToken(lines_[kCountLine]);
            if (!ParseWhole(std::string_view(t.data(), static_cast<std::size_t>(t.size())),
                            count) ||
                count < 1 || count > 6)
                count = 0;
        }
        if (count == 0)
            return lines_.size(); // nothing after it: the reading reports the fault
        return kCountLine + static_cast<std::size_t>(count) + 4;
    }

    static bool blankLine(QByteArrayView text) {
        return std::all_of(text.begin(), text.end(), isBlank);
    }

    static QByteArrayView firstToken(QByteArrayView text) {
        qsizetype i = 0;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        qsizetype j = i;
        while (j < text.size() && !isBlank(text[j]))
            ++j;
        return text.sliced(i, j - i);
    }

    QByteArrayView wholeLine(const std::string& what) {
        const int line = next_ + 1;
        if (static_cast<std::size_t>(next_) >= lines_.size())
            throw Fault{line, "项目文件不完整：在第" + std::to_string(line) + "行（" + what +
                                  "）之前就结束了。" + kNotOpened};
        return lines_[static_cast<std::size_t>(next_++)];
    }

    LineValues values(const std::string& what) {
        const QByteArrayView text = wholeLine(what);
        return LineValues(text, next_);
    }

    std::string name() {
        const QByteArrayView bytes = wholeLine("基础编号");
        const auto text = DecodeGbk(bytes);
        // Windows' table turns stray bytes such as FF into private-use characters.
        const auto privateUse = [](QChar c) {
            return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF;
        };
        if (!text || std::any_of(text->begin(), text->end(), privateUse))
            throw Fault{next_, lineText(next_) + "的基础编号含有不是GB2312（GBK）编码的字节。" +
                                   kNotOpened};
        for (const QChar c : *text)
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
                throw Fault{next_, lineText(next_) + "的基础编号含有控制字符。" + kNotOpened};
        return text->toStdString();
    }

    std::vector<QByteArrayView> lines_;
    int next_ = 1; // the header is line 1
    bool editionSeen_ = false;
    int caseLine_ = 0; // the first load-case line
    std::vector<FileReal> handSteps_;
    int handStepsLine_ = 0;
    std::optional<LineValues> stepRange_;
};

} // namespace

QByteArray ProjectHeaderBytes() {
    static const QByteArray header = EncodeGb2312(QString::fromUtf8(kProjectHeader), "文件头");
    return header;
}

ProjectReadResult DecodeProject(QByteArrayView bytes) {
    ProjectReadResult r;
    if (bytes.size() > kProjectFileMaxBytes) {
        r.message = "文件有" + std::to_string(bytes.size()) +
                    "字节，超过项目文件的上限64 KiB，不是本程序的数据文件。" + kNotOpened;
        return r;
    }
    std::vector<QByteArrayView> lines = splitLines(bytes);
    if (lines.empty() || lines.front() != ProjectHeaderBytes()) {
        r.outcome = ProjectOutcome::NotProjectFile;
        r.message =
            std::string("不是Varimo数据文件（第一行不是“") + kProjectHeader + "”），未打开。";
        return r;
    }
    try {
        r.data = Reader(std::move(lines)).read();
        r.outcome = ProjectOutcome::Loaded;
    } catch (const Fault& f) {
        r.line = f.line;
        r.message = f.message;
    }
    return r;
}
