#include "load_table.h"

#include "csv_text.h"
#include "gb2312_text.h"
#include "project_error.h"
#include "regular_file.h"

#include "model/number_text.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

constexpr int kSets = 6;
constexpr const char* kLoadNames[5] = {"F", "Mx", "My", "Qx", "Qy"};

// Where each known column stands in the table; -1 when it has none.
struct Columns {
    int name = -1, Bc = -1, Hc = -1;
    std::array<std::array<int, 5>, kSets> loads{};
    QStringList header; // as written, for messages
    Columns() {
        for (auto& set : loads)
            set.fill(-1);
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

QString decodeTable(QByteArrayView bytes, const QString& path, std::string& encoding) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        tableError(path, QStringLiteral("是UTF-16编码，请另存为“CSV UTF-8（逗号分隔）”。"));
    encoding = "UTF-8";
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (auto s = decodeUtf8(bytes.sliced(3)))
            return *s;
        tableError(path, QStringLiteral("以UTF-8标记开头，却含有不是UTF-8的字节。"));
    }
    if (auto s = decodeUtf8(bytes))
        return *s;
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
                                                 "Qy6。")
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
        if (set == 1 && cols[0] < 0)
            tableError(path, at + QStringLiteral("没有F1列：至少要有一组荷载。"));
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

    for (qsizetype i = c.header.size(); i < record.fields.size(); ++i)
        if (!record.fields[i].trimmed().isEmpty())
            return fail(QStringLiteral("有%1个值，表头只有%2列。")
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

    int ended = 0; // the set whose F is empty, ending the list
    for (int set = 1; set <= kSets; ++set) {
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

LoadTable ParseLoadTable(QByteArrayView bytes, const QString& path) {
    LoadTable table;
    const QString text = decodeTable(bytes, path, table.encoding);
    std::vector<CsvRecord> records;
    try {
        records = ParseCsv(text);
    } catch (const ProjectFileError& e) {
        tableError(path, QString::fromUtf8(e.what()));
    }
    auto blank = [](const CsvRecord& r) {
        return std::all_of(r.fields.begin(), r.fields.end(),
                           [](const QString& f) { return f.trimmed().isEmpty(); });
    };
    const auto header = std::find_if_not(records.begin(), records.end(), blank);
    if (header == records.end())
        tableError(path, QStringLiteral("是空的：没有表头和数据行。"));
    const Columns columns = readHeader(*header, path);
    for (auto r = header + 1; r != records.end(); ++r)
        if (!blank(*r))
            table.rows.push_back(readRow(*r, columns, path));
    if (table.rows.empty())
        tableError(path, QStringLiteral("只有表头，没有数据行。"));
    return table;
}

LoadTable ReadLoadTable(const QString& path) {
    const RegularFileRead r = ReadRegularFile(NativePath(path), kLoadTableMaxBytes);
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
    return ParseLoadTable(r.bytes, path);
}

FormTexts LoadRowForm(const FormTexts& templateForm, const LoadTableRow& row) {
    FormTexts f = templateForm;
    f.BaseNameEdit = row.name;
    if (!row.Bc.empty())
        f.BcEdit = row.Bc;
    if (!row.Hc.empty())
        f.HcEdit = row.Hc;
    f.LoadNumEdit = std::to_string(row.loads.size());
    for (std::size_t j = 0; j < row.loads.size() && j < f.LoadGrid.size(); ++j)
        f.LoadGrid[j] = row.loads[j];
    return f;
}
