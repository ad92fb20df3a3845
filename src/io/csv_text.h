// Comma-separated tables as spreadsheet programs read and write them (RFC 4180):
// fields in double quotes may hold commas, quotes (doubled) and line breaks.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct CsvRecord {
    int line = 0; // line of the text where the record starts, from 1
    QStringList fields;
};

// Records of `text`; lines may end in CR LF, LF or CR, and a last line may lack
// its end. A quote inside an unquoted field is kept as it stands. A quoted field
// that never closes throws ProjectFileError naming the line where it opened.
std::vector<CsvRecord> ParseCsv(const QString& text);

// The same records one at a time, so that a long table need not be held as
// records. `text` must outlive the reader.
class CsvReader {
  public:
    explicit CsvReader(const QString& text);
    // The next record, or nothing at the end of the text.
    std::optional<CsvRecord> next();

  private:
    const QString& text_;
    qsizetype at_ = 0;
    int line_ = 1;
};

// `field` as one CSV field: quoted when it holds a comma, a quote, a line break
// or blanks at either end.
QString CsvField(const QString& field);

// `cell` with a leading "'" where a spreadsheet would take it for a formula (it
// starts with "=", "+", "-", "@", a tab or CR), unless it is a number: a footing
// named "=HYPERLINK(…)" must not run when the schedule is opened.
QString CsvSafeText(const QString& cell);

// Records joined with CR LF, each ended by one, as UTF-8 with a byte-order mark
// (spreadsheet programs on Chinese Windows take a file without it for GBK); text
// cells go through CsvSafeText.
QByteArray CsvUtf8WithBom(const std::vector<QStringList>& records);
