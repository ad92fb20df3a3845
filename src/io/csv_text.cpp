#include "csv_text.h"

#include "project_error.h"

std::vector<CsvRecord> ParseCsv(const QString& text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    QString field;
    int line = 1;
    bool inRecord = false; // something of the current record has been read
    qsizetype i = 0;
    const qsizetype n = text.size();

    auto endField = [&] {
        record.fields << field;
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record = CsvRecord{};
        inRecord = false;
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
        if (!inRecord) {
            record.line = line;
            inRecord = true;
        }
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
            endRecord();
        } else {
            field += c;
            ++i;
        }
    }
    if (inRecord)
        endRecord();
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

QByteArray CsvUtf8WithBom(const std::vector<QStringList>& records) {
    QString text;
    for (const QStringList& record : records) {
        for (qsizetype k = 0; k < record.size(); ++k) {
            if (k > 0)
                text += u',';
            text += CsvField(record[k]);
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
