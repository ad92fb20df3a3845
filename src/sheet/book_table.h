// A table drawn over as many pages as it needs: columns fitted to the page
// width, long cells wrapped, the header row repeated on every page, and a row
// too long for what is left of a page continued on the next.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <cstddef>
#include <vector>

class QPainter;

class BookTable {
  public:
    // Lays the table out for pages `width` × `height` device pixels (what is
    // left for the table on each page), in `font` measured by `metrics`.
    BookTable(const QStringList& header, const std::vector<QStringList>& rows, const QFont& font,
              const QFontMetricsF& metrics, double width, double height);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Draws page `page` (from 0) with its top-left corner at (x, y).
    void DrawPage(QPainter& painter, int page, double x, double y) const;

  private:
    struct Slice {
        std::size_t row;   // 0 the header, then the rows
        std::size_t first; // first wrapped line of the row's cells
        std::size_t count; // lines on this page
    };

    std::vector<QStringList> wrapRow(const QStringList& cells) const;

    QFont font_;
    QFontMetricsF metrics_;
    double pitch_, padX_, padY_;
    std::vector<double> columns_;                 // left edge of every column, then the right edge
    std::vector<std::vector<QStringList>> lines_; // per row (header first), per cell
    std::vector<std::vector<Slice>> pages_;
};
