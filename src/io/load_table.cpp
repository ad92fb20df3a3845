#include "load_table.h"

#include "csv_text.h"
#include "gb2312_text.h"
#include "project_error.h"
#include "regular_file.h"
#include "utf8_bytes.h"

#include "model/number_text.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr int kSets = 6;
constexpr const char* kLoadNames[5] = {"F", "Mx", "My", "Qx", "Qy"};

// Where each known column stands in the table; -1 when it has none.
struct Columns {
    int name = -1, Bc = -1, Hc = -1;
    std::array<std::array<int, 5>, kSets> loads{};
    std::array<std::array<int, 5>, kLoadCaseCount> cases{}; // F_D … Qy_Ey
    QStringList header;                                     // as written, for messages
    Columns() {
        for (auto& set : loads)
            set.fill(-1);
        for (auto& c : cases)
            c.fill(-1);
    }
    bool anyCase() const {
        return std::any_of(cases.begin(), cases.end(), [](const std::array<int, 5>& c) {
            return std::any_of(c.begin(), c.end(), [](int col) { return col >= 0; });
        });
    }
};

[[noreturn]] void tableError(const QString& path, const QString& what) {
    throw ProjectFileError(
        (QStringLiteral("荷载表“") + path + QStringLiteral("”") + what).toStdString());
}

std::optional<QString> decodeUtf8(QByteArrayView bytes) {
    QStringDecoder dec(QStringDecoder::Utf8,
                       QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return std::nullopt;
    return s;
}

// How far `bytes` are UTF-8: the well-formed characters of more than one byte,
// the bytes that belong to none, and where the first of those stands.
struct Utf8Count {
    qsizetype wide = 0;
    qsizetype bad = 0;
    qsizetype firstBad = -1;
};

Utf8Count countUtf8(QByteArrayView bytes) {
    Utf8Count c;
    const std::string_view all(bytes.data(), static_cast<std::size_t>(bytes.size()));
    for (std::size_t i = 0; i < all.size();) {
        const std::size_t n = Utf8CharLength(all.substr(i));
        if (n == 0) {
            if (c.bad++ == 0)
                c.firstBad = static_cast<qsizetype>(i);
            ++i;
            continue;
        }
        if (n > 1)
            ++c.wide;
        i += n;
    }
    return c;
}

// The line (from 1) of the byte at `offset`; lines end in CR LF, LF or CR.
int lineAt(QByteArrayView bytes, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    return line;
}

[[noreturn]] void notUtf8(QByteArrayView bytes, qsizetype offset, const QString& path) {
    tableError(path, QStringLiteral("第%1行有不是UTF-8的字节（0x%2），而表的其余部分是UTF-8编码："
                                    "请改正该行，再以UTF-8保存。")
                         .arg(lineAt(bytes, offset))
                         .arg(static_cast<unsigned char>(bytes[offset]), 2, 16, QLatin1Char('0')));
}

// UTF-8 where the bytes read as UTF-8. Bytes that are UTF-8 but for a few (no
// more stray bytes than well-formed Chinese characters) are a damaged UTF-8
// table, never GBK: read as GBK, every name would be garbled. GBK is what is
// left: a GBK table has few byte pairs that happen to be UTF-8.
QString decodeTable(QByteArrayView bytes, const QString& path, std::string& encoding) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        tableError(path, QStringLiteral("是UTF-16编码，请另存为“CSV UTF-8（逗号分隔）”。"));
    encoding = "UTF-8";
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (auto s = decodeUtf8(bytes.sliced(3)))
            return *s;
        notUtf8(bytes, 3 + countUtf8(bytes.sliced(3)).firstBad, path);
    }
    if (auto s = decodeUtf8(bytes))
        return *s;
    if (const Utf8Count c = countUtf8(bytes); c.wide > 0 && c.bad <= c.wide)
        notUtf8(bytes, c.firstBad, path);
    encoding = "GBK";
    if (auto s = DecodeGbk(bytes))
        return *s;
    tableError(path, QStringLiteral("既不是UTF-8编码也不是GBK编码。"));
}

// The column a header names, by its lower-case spelling.
int* columnSlot(Columns& c, const QString& key) {
    if (key == QLatin1String("name"))
        return &c.name;
    if (key == QLatin1String("bc"))
        return &c.Bc;
    if (key == QLatin1String("hc"))
        return &c.Hc;
    for (int k = 0; k < 5; ++k) {
        const QString prefix = QString::fromLatin1(kLoadNames[k]).toLower();
        if (!key.startsWith(prefix))
            continue;
        // "F_D", "Mx_Wx": a quantity of a load case.
        for (std::size_t id = 0; id < kLoadCaseCount; ++id)
            if (key ==
                prefix + QLatin1Char('_') + QString::fromLatin1(kLoadCaseSymbols[id]).toLower())
                return &c.cases[id][static_cast<std::size_t>(k)];
        bool ok = false;
        const int set = key.sliced(prefix.size()).toInt(&ok);
        // Exactly one digit: "F01" or "F+1" is not a column of ours.
        if (ok && key.size() == prefix.size() + 1 && set >= 1 && set <= kSets)
            return &c.loads[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(k)];
    }
    return nullptr;
}

QString loadColumn(int set, int k) {
    return QString::fromLatin1(kLoadNames[k]) + QString::number(set);
}

Columns readHeader(const CsvRecord& header, const QString& path) {
    Columns c;
    const QString at = QStringLiteral("第%1行（表头）").arg(header.line);
    if (header.fields.size() == 1 &&
        (header.fields[0].contains(u';') || header.fields[0].contains(u'\t')))
        tableError(path, at + QStringLiteral("没有逗号：各列须用英文逗号分隔。"));
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const QString written = header.fields[i].trimmed();
        c.header << written;
        if (written.isEmpty()) {
            tableError(path, at + QStringLiteral("第%1列没有列名。").arg(i + 1));
        }
        int* slot = columnSlot(c, written.toLower());
        if (!slot)
            tableError(path, at + QStringLiteral("的列名“%1”不认识；可用的列名为 name, Bc, Hc, "
                                                 "F1, Mx1, My1, Qx1, Qy1, … F6, Mx6, My6, Qx6, "
                                                 "Qy6，工况列 F_D, Mx_D, My_D, Qx_D, Qy_D, F_L, "
                                                 "… Qy_Ey（工况 D、L、Wx、Wy、Ex、Ey）。")
                                      .arg(written));
        if (*slot >= 0)
            tableError(path, at + QStringLiteral("的列“%1”出现了两次。").arg(written));
        *slot = static_cast<int>(i);
    }
    if (c.name < 0)
        tableError(path, at + QStringLiteral("没有name列（基础名称）。"));
    for (int set = 1; set <= kSets; ++set) {
        const auto& cols = c.loads[static_cast<std::size_t>(set - 1)];
        const bool any = std::any_of(cols.begin(), cols.end(), [](int col) { return col >= 0; });
        if (set == 1 && cols[0] < 0 && !c.anyCase())
            tableError(path, at + QStringLiteral("没有F1列：至少要有一组荷载（或工况列F_D等）。"));
        if (!any)
            continue;
        if (cols[0] < 0) {
            const int k = static_cast<int>(
                std::find_if(cols.begin(), cols.end(), [](int col) { return col >= 0; }) -
                cols.begin());
            tableError(path, at + QStringLiteral("有%1列却没有%2列。")
                                      .arg(loadColumn(set, k), loadColumn(set, 0)));
        }
        if (set > 1 && c.loads[static_cast<std::size_t>(set - 2)][0] < 0)
            tableError(path, at + QStringLiteral("有%1列却没有%2列。")
                                      .arg(loadColumn(set, 0), loadColumn(set - 1, 0)));
    }
    return c;
}

bool hasControlCharacter(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

LoadTableRow readRow(const CsvRecord& record, const Columns& c, const QString& path) {
    LoadTableRow row;
    row.line = record.line;
    auto cell = [&](int col) {
        return col >= 0 && col < record.fields.size() ? record.fields[col].trimmed() : QString();
    };
    auto fail = [&](const QString& what) {
        row.error =
            (QStringLiteral("荷载表“%1”第%2行：").arg(path).arg(record.line) + what).toStdString();
        return row;
    };
    // A value the form's boxes would not read is the row's fault, named by its column.
    auto number = [&](int col, std::string& text) {
        const QString v = cell(col);
        double ignored = 0;
        if (!ParseReal(v.toStdString(), ignored))
            return false;
        text = v.toStdString();
        return true;
    };
    auto notANumber = [&](int col) {
        return fail(QStringLiteral("“%1”列的“%2”不是数字。").arg(c.header[col], cell(col)));
    };

    // A value more or less shifts every value after it into the wrong column (a
    // decimal comma in "100,5"), even where the extra fields are empty.
    if (record.fields.size() > c.header.size())
        return fail(QStringLiteral("有%1个值，表头只有%2列（小数点须用“.”而不是“,”）。")
                        .arg(record.fields.size())
                        .arg(c.header.size()));
    if (record.fields.size() < c.header.size())
        return fail(QStringLiteral("只有%1个值，表头有%2列：空的值也须用逗号隔开。")
                        .arg(record.fields.size())
                        .arg(c.header.size()));

    const QString name = cell(c.name);
    if (name.isEmpty())
        return fail(QStringLiteral("name列（基础名称）为空。"));
    if (hasControlCharacter(name))
        return fail(QStringLiteral("基础名称中有换行或其它控制字符。"));
    row.name = name.toStdString();
    for (const auto& [col, text] : {std::pair{c.Bc, &row.Bc}, std::pair{c.Hc, &row.Hc}})
        if (!number(col, *text))
            return notANumber(col);

    // Load cases: each cell a number or empty, an all-empty case not given.
    row.hasCases = c.anyCase();
    for (std::size_t id = 0; id < kLoadCaseCount; ++id)
        for (std::size_t k = 0; k < 5; ++k)
            if (const int col = c.cases[id][k]; col >= 0 && !number(col, row.cases[id][k]))
                return notANumber(col);
    // A table of load cases needs no set.
    const bool setsOptional = row.hasCases && c.loads[0][0] < 0;

    int ended = 0; // the set whose F is empty, ending the list
    for (int set = 1; set <= kSets && !setsOptional; ++set) {
        const auto& cols = c.loads[static_cast<std::size_t>(set - 1)];
        if (ended == 0 && (cols[0] < 0 || cell(cols[0]).isEmpty())) {
            if (set == 1)
                return fail(QStringLiteral("“%1”为空：至少要有一组荷载。").arg(c.header[cols[0]]));
            ended = set;
        }
        if (ended != 0) {
            // Values after the end would silently not count: refuse them.
            for (const int col : cols)
                if (col >= 0 && !cell(col).isEmpty())
                    return fail(QStringLiteral("第%1组荷载的%2为空，后面的“%3”却有值“%4”"
                                               "（F为空的一组结束荷载）。")
                                    .arg(ended)
                                    .arg(loadColumn(ended, 0), c.header[col], cell(col)));
            continue;
        }
        std::array<std::string, 5> texts;
        for (int k = 0; k < 5; ++k) {
            const int col = cols[static_cast<std::size_t>(k)];
            if (!number(col, texts[static_cast<std::size_t>(k)]))
                return notANumber(col);
        }
        row.loads.push_back(texts);
    }
    return row;
}

} // namespace

struct LoadTableReader::State {
    QString path;
    QString text;
    std::optional<CsvReader> csv;
    Columns columns;
    std::optional<LoadTableRow> first; // read ahead: a table needs one row
};

namespace {

bool blankRecord(const CsvRecord& r) {
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const QString& f) { return f.trimmed().isEmpty(); });
}

// The next record with a cell that is not blank; a quote left open is the table's fault.
std::optional<CsvRecord> nextFilled(CsvReader& csv, const QString& path) {
    try {
        while (std::optional<CsvRecord> r = csv.next())
            if (!blankRecord(*r))
                return r;
    } catch (const ProjectFileError& e) {
        tableError(path, QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

} // namespace

QByteArray ReadLoadTableBytes(const QString& path) {
    RegularFileRead r = ReadRegularFile(NativePath(path), kLoadTableMaxBytes);
    switch (r.fault) {
    case RegularFileRead::Fault::None:
        break;
    case RegularFileRead::Fault::CannotOpen:
        tableError(path, QStringLiteral("无法打开（系统信息：%1）。").arg(r.reason));
    case RegularFileRead::Fault::NotRegular:
        tableError(path, QStringLiteral("不是普通文件（是%1），未读取。").arg(r.kind));
    case RegularFileRead::Fault::CannotRead:
        tableError(path, QStringLiteral("读取失败（系统信息：%1）。").arg(r.reason));
    case RegularFileRead::Fault::TooLarge:
        tableError(path, QStringLiteral("大于16 MiB，未读取。"));
    }
    return std::move(r.bytes);
}

LoadTableReader::LoadTableReader(QByteArrayView bytes, const QString& path)
    : state_(std::make_unique<State>()) {
    State& st = *state_;
    st.path = path;
    st.text = decodeTable(bytes, path, encoding_);
    st.csv.emplace(st.text);
    const std::optional<CsvRecord> header = nextFilled(*st.csv, path);
    if (!header)
        tableError(path, QStringLiteral("是空的：没有表头和数据行。"));
    st.columns = readHeader(*header, path);
    if (const std::optional<CsvRecord> r = nextFilled(*st.csv, path))
        st.first = readRow(*r, st.columns, path);
    else
        tableError(path, QStringLiteral("只有表头，没有数据行。"));
}

LoadTableReader::LoadTableReader(const QString& path)
    : LoadTableReader(ReadLoadTableBytes(path), path) {}

LoadTableReader::~LoadTableReader() = default;
LoadTableReader::LoadTableReader(LoadTableReader&&) noexcept = default;

std::optional<LoadTableRow> LoadTableReader::next() {
    State& st = *state_;
    if (st.first) {
        std::optional<LoadTableRow> r = std::move(st.first);
        st.first.reset();
        return r;
    }
    if (const std::optional<CsvRecord> r = nextFilled(*st.csv, st.path))
        return readRow(*r, st.columns, st.path);
    return std::nullopt;
}

LoadTable ParseLoadTable(QByteArrayView bytes, const QString& path) {
    LoadTableReader reader(bytes, path);
    LoadTable table;
    table.encoding = reader.encoding();
    while (std::optional<LoadTableRow> row = reader.next())
        table.rows.push_back(std::move(*row));
    return table;
}

LoadTable ReadLoadTable(const QString& path) {
    return ParseLoadTable(ReadLoadTableBytes(path), path);
}

FormTexts LoadRowForm(const FormTexts& templateForm, const LoadTableRow& row) {
    FormTexts f = templateForm;
    f.BaseNameEdit = row.name;
    if (!row.Bc.empty())
        f.BcEdit = row.Bc;
    if (!row.Hc.empty())
        f.HcEdit = row.Hc;
    if (!row.loads.empty()) {
        f.LoadNumEdit = std::to_string(row.loads.size());
        for (std::size_t j = 0; j < row.loads.size() && j < f.LoadGrid.size(); ++j)
            f.LoadGrid[j] = row.loads[j];
    }
    if (row.hasCases)
        f.CaseGrid = row.cases;
    return f;
}
