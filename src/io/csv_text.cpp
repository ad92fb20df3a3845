#include "csv_text.h"

#include "project_error.h"

CsvReader::CsvReader(const QString& text) : text_(text) {}

std::optional<CsvRecord> CsvReader::next() {
    const QString& text = text_;
    const qsizetype n = text.size();
    qsizetype& i = at_;
    int& line = line_;
    if (i >= n)
        return std::nullopt;
    CsvRecord record;
    record.line = line;
    QString field;

    auto endField = [&] {
        record.fields << field;
        field.clear();
    };
    // Past a line end at i (CR LF, CR or LF); counts the line.
    auto skipLineEnd = [&] {
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        ++i;
        ++line;
    };

    while (i < n) {
        const QChar c = text[i];
        if (c == u'"' && field.isEmpty()) {
            const int opened = line;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = text[i];
                if (q == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (q == u'\r' || q == u'\n') {
                    // A line break inside quotes belongs to the field, as LF.
                    field += u'\n';
                    skipLineEnd();
                    continue;
                }
                field += q;
                ++i;
            }
            if (!closed)
                throw ProjectFileError("第" + std::to_string(opened) +
                                       "行的引号没有结束（以引号开始的值须以引号结束）。");
            continue;
        }
        if (c == u',') {
            endField();
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            skipLineEnd();
            endField();
            return record;
        } else {
            field += c;
            ++i;
        }
    }
    endField(); // a last line without its end
    return record;
}

std::vector<CsvRecord> ParseCsv(const QString& text) {
    std::vector<CsvRecord> records;
    CsvReader reader(text);
    while (std::optional<CsvRecord> r = reader.next())
        records.push_back(std::move(*r));
    return records;
}

QString CsvField(const QString& field) {
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                       field.contains(u'\r') ||
                       (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!quote)
        return field;
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvSafeText(const QString& cell) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (cell.isEmpty() || !kFormulaStarts.contains(cell.front()))
        return cell;
    bool number = false;
    (void)cell.toDouble(&number);
    return number ? cell : u'\'' + cell;
}

QByteArray CsvUtf8WithBom(const std::vector<QStringList>& records) {
    QString text;
    for (const QStringList& record : records) {
        for (qsizetype k = 0; k < record.size(); ++k) {
            if (k > 0)
                text += u',';
            text += CsvField(CsvSafeText(record[k]));
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
