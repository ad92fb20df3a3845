#include "project_reader.h"

#include "gb2312_text.h"
#include "model/form_fields.h"
#include "model/materials.h"
#include "model/number_text.h"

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

    std::int32_t whole(const std::string& label) {
        return whole(label, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
    }

    // Passes over one token (a tag before the values).
    void skip() { next("设计规范"); }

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

class Reader {
  public:
    explicit Reader(std::vector<QByteArrayView> lines) : lines_(std::move(lines)) {}

    ProjectData read() {
        ProjectData p;
        p.BaseName = name();
        // The edition decides the list positions; its line follows the last. A
        // fault there is reported after any fault of the lines before it, which
        // are then read in the GBJ 7-89 lists, the longer ones.
        std::optional<Fault> trailing;
        try {
            edition(p);
        } catch (const Fault& f) {
            trailing = f;
            p.code = CodeEdition::Gbj7_89;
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
        if (trailing)
            throw *trailing;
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
            if (!f.whole)
                p.fields[i] = v.real(label);
            else if (f.check == FieldCheck::Count)
                p.fields[i] = {static_cast<double>(v.whole(label, 1, 6)), 0};
            else
                p.fields[i] = {static_cast<double>(v.whole(label)), 0};
        }
    }

    // The edition line after the last line of a GBJ 7-89 file, found before the
    // rest is read so that the list positions are checked in the right lists:
    // the line after the count-dependent last line. Blank lines after the end are
    // allowed; any other text there is damage.
    void edition(ProjectData& p) {
        const std::size_t last = lastLineIndex();
        std::size_t i = last + 1;
        if (i < lines_.size() && !blankLine(lines_[i])) {
            const QByteArrayView text = lines_[i];
            const int line = static_cast<int>(i) + 1;
            const QByteArrayView tag = firstToken(text);
            const CodeEdition gb = CodeEdition::Gb50007_2011;
            if (tag != QByteArrayView(CodeTag(gb)))
                throw Fault{line, lineText(line) + "的" + quoted(text) + "不是设计规范行（应为“" +
                                      CodeTag(gb) + " 荷载分项系数”或没有这一行）。" + kNotOpened};
            LineValues v(text, line);
            v.skip();
            p.code = gb;
            readFields(v, p, FileLine::Edition);
            if (!v.atEnd())
                throw Fault{line,
                            lineText(line) + "在荷载分项系数之后还有多余的内容。" + kNotOpened};
            ++i;
            // Lines of their own, each a field's tag and value, in any order.
            for (; i < lines_.size() && !blankLine(lines_[i]); ++i)
                taggedLine(p, lines_[i], static_cast<int>(i) + 1);
        }
        for (; i < lines_.size(); ++i)
            if (!blankLine(lines_[i])) {
                const int line = static_cast<int>(i) + 1;
                throw Fault{line, lineText(line) + "在项目数据结束之后还有内容" +
                                      quoted(lines_[i]) + "。" + kNotOpened};
            }
    }

    // A tagged line after the edition line: the field of the tag, its value.
    static void taggedLine(ProjectData& p, QByteArrayView text, int line) {
        const QByteArrayView tag = firstToken(text);
        for (std::size_t k = 0; k < kFormFields.size(); ++k) {
            const FormField& f = kFormFields[k];
            if (f.line != FileLine::Tagged || tag != QByteArrayView(f.fileTag))
                continue;
            if (p.tagged[k])
                throw Fault{line, lineText(line) + "重复给出" + f.label + "。" + kNotOpened};
            LineValues v(text, line);
            v.skip();
            p.fields[k] = {static_cast<double>(v.whole(f.label)), 0};
            p.tagged[k] = true;
            if (!v.atEnd())
                throw Fault{line,
                            lineText(line) + "在" + f.label + "之后还有多余的内容。" + kNotOpened};
            return;
        }
        throw Fault{line, lineText(line) + "在项目数据结束之后还有内容" + quoted(text) + "。" +
                              kNotOpened};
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
