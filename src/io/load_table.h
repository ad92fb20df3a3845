// A table of column loads (CSV): one footing per row with its name, column size
// and load sets; everything else comes from a template project file.
#pragma once

#include "model/form_texts.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Larger tables are refused unread: a building's columns fit in far less.
inline constexpr long long kLoadTableMaxBytes = 16LL * 1024 * 1024;

struct LoadTableRow {
    int line = 0;     // line of the table where the row starts; the header is line 1
    std::string name; // UTF-8, blanks at the ends removed
    // Texts as the table holds them, for the form's boxes; empty Bc or Hc: the template's.
    std::string Bc, Hc;
    std::vector<std::array<std::string, 5>> loads; // F, Mx, My, Qx, Qy of sets 1 … 6
    // The load cases D, L, Wx, Wy, Ex, Ey (F, Mx, My, Qx, Qy), where the table has
    // case columns; a case whose cells are all empty is not given.
    bool hasCases = false;
    std::array<std::array<std::string, 5>, kLoadCaseCount> cases{};
    std::string error; // not empty: why the row cannot be designed, naming line and column
};

struct LoadTable {
    std::vector<LoadTableRow> rows; // rows with every cell empty are left out
    std::string encoding;           // "UTF-8" or "GBK"
};

// The table at `path`: UTF-8 with or without a byte-order mark, or GBK; comma
// separated, a header row naming the columns name, Bc, Hc, F1, Mx1, My1, Qx1,
// Qy1, … F6 … Qy6 (any order, any case; only name and F1 are required), or,
// for an edition that combines load cases, the case columns F_D, Mx_D, My_D,
// Qx_D, Qy_D, F_L, … Qy_Ey instead of the sets (then F1 is not required). A row
// whose cell is not a number, whose F1 is empty or that gives values after an
// empty F carries its error and the other rows go on. A table that cannot be
// used at all throws ProjectFileError naming the file.
LoadTable ReadLoadTable(const QString& path);
LoadTable ParseLoadTable(QByteArrayView bytes, const QString& path);

// The bytes of the table at `path`, at most kLoadTableMaxBytes; throws
// ProjectFileError naming the file when it cannot be read.
QByteArray ReadLoadTableBytes(const QString& path);

// The same table row by row, as a long table is designed: the text and the
// header are held, the rows only as long as they are used. Throws as
// ReadLoadTable, at once for the whole table (encoding, header, no rows) and
// from next() for a quote that never closes.
class LoadTableReader {
  public:
    explicit LoadTableReader(const QString& path);
    LoadTableReader(QByteArrayView bytes, const QString& path);
    ~LoadTableReader();
    LoadTableReader(LoadTableReader&&) noexcept;

    const std::string& encoding() const { return encoding_; }
    // The next row with a cell that is not blank, or nothing at the end.
    std::optional<LoadTableRow> next();

  private:
    struct State;
    std::unique_ptr<State> state_;
    std::string encoding_;
};

// The template's form with the row's name, column size and load sets (or load
// cases) typed in, ready for the input capture. The row must have no error.
FormTexts LoadRowForm(const FormTexts& templateForm, const LoadTableRow& row);
