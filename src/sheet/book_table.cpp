#include "book_table.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Rows of at most this many lines are not split between pages, and a split row
// leaves at least this many lines on the page it starts on.
constexpr std::size_t kKeepTogether = 6;
constexpr std::size_t kLeastSplit = 3;

// A line may break after a blank or a separator, and around any CJK character.
bool breakAfter(QChar c) {
    return c.isSpace() || c == u',' || c == u';' || c == u'，' || c == u'；' || c == u'、' ||
           c == u'。' || c.unicode() >= 0x2E80;
}

bool breakBefore(QChar c) {
    return c.unicode() >= 0x2E80 && c != u'，' && c != u'；' && c != u'、' && c != u'。' &&
           c != u'）';
}

// Width of the widest piece between break opportunities.
double widestPiece(const QString& text, const QFontMetricsF& m) {
    double widest = 0, piece = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && (breakAfter(text[i - 1]) || breakBefore(text[i]) || text[i - 1] == u'\n'))
            piece = 0;
        if (text[i] != u'\n')
            piece += m.horizontalAdvance(text[i]);
        widest = std::max(widest, piece);
    }
    return widest;
}

// Widths are sums of character advances, as the wrapping counts them.
double textWidth(const QString& text, const QFontMetricsF& m) {
    double w = 0;
    for (const QChar c : text)
        w += m.horizontalAdvance(c);
    return w;
}

} // namespace

BookTable::BookTable(const QStringList& header, const std::vector<QStringList>& rows,
                     const QFont& font, const QFontMetricsF& metrics, double width, double height)
    : font_(font), metrics_(metrics) {
    // The sheet's line pitch for its text size.
    pitch_ = std::round(1.5 * font.pixelSize());
    padX_ = std::round(0.3 * pitch_);
    padY_ = std::round(0.15 * pitch_);
    const std::size_t n = static_cast<std::size_t>(header.size());

    // Natural (unwrapped) and least widths of every column, then the page's
    // width shared out between them.
    // Column titles are not broken; values may break between pieces (after a
    // separator, around CJK characters).
    std::vector<double> natural(n, 0), least(n, 0);
    auto measure = [&](const QStringList& cells, bool whole) {
        for (std::size_t c = 0; c < n && c < static_cast<std::size_t>(cells.size()); ++c) {
            const QString& t = cells[static_cast<qsizetype>(c)];
            double longest = 0;
            for (const QString& part : t.split(u'\n'))
                longest = std::max(longest, textWidth(part, metrics_));
            natural[c] = std::max(natural[c], std::ceil(longest + 2 * padX_) + 1);
            const double piece = whole ? longest : widestPiece(t, metrics_);
            least[c] = std::max(least[c], std::ceil(piece + 2 * padX_) + 1);
        }
    };
    measure(header, true);
    for (const QStringList& r : rows)
        measure(r, false);
    // Every column gets its least width; what is left goes first to the columns
    // that need little more to be whole, and the rest is shared out among the
    // long ones (names, warnings).
    const double sumNatural = std::accumulate(natural.begin(), natural.end(), 0.0);
    const double sumLeast = std::accumulate(least.begin(), least.end(), 0.0);
    std::vector<double> widths(n);
    if (sumNatural <= width) {
        for (std::size_t c = 0; c < n; ++c)
            widths[c] = natural[c] * width / sumNatural;
    } else if (sumLeast >= width) {
        for (std::size_t c = 0; c < n; ++c)
            widths[c] = least[c] * width / sumLeast;
    } else {
        widths = least;
        double free = width - sumLeast;
        std::vector<std::size_t> open(n);
        std::iota(open.begin(), open.end(), std::size_t{0});
        while (!open.empty()) {
            const double fair = free / static_cast<double>(open.size());
            std::vector<std::size_t> still;
            for (const std::size_t c : open) {
                const double want = natural[c] - least[c];
                if (want <= fair) {
                    widths[c] = natural[c];
                    free -= want;
                } else {
                    still.push_back(c);
                }
            }
            if (still.size() == open.size()) {
                // In proportion to what each wants, none more than half the table.
                auto want = [&](std::size_t c) {
                    return std::min(natural[c], width / 2) - least[c];
                };
                double wanted = 0;
                for (const std::size_t c : still)
                    wanted += std::max(want(c), 0.0);
                for (const std::size_t c : still)
                    widths[c] =
                        least[c] + (wanted > 0 ? free * std::max(want(c), 0.0) / wanted : fair);
                break;
            }
            open = still;
        }
    }
    columns_.push_back(0);
    for (const double w : widths)
        columns_.push_back(std::floor(columns_.back() + w));
    columns_.back() = std::floor(width);

    lines_.push_back(wrapRow(header));
    for (const QStringList& r : rows)
        lines_.push_back(wrapRow(r));

    // Pages: the header row on each, then rows as they fit; a row longer than a
    // whole page is split between pages.
    auto lineCount = [&](std::size_t r) {
        std::size_t most = 1;
        for (const QStringList& cell : lines_[r])
            most = std::max(most, static_cast<std::size_t>(cell.size()));
        return most;
    };
    auto heightOf = [&](std::size_t lines) {
        return static_cast<double>(lines) * pitch_ + 2 * padY_;
    };
    const std::size_t headerLines = lineCount(0);
    double used = 0;
    auto newPage = [&] {
        pages_.push_back({Slice{0, 0, headerLines}});
        used = heightOf(headerLines);
    };
    newPage();
    for (std::size_t r = 1; r < lines_.size(); ++r) {
        std::size_t first = 0, left = lineCount(r);
        while (left > 0) {
            const double space = height - used;
            if (heightOf(left) <= space) {
                pages_.back().push_back({r, first, left});
                used += heightOf(left);
                break;
            }
            // A short row goes whole to the next page; a long one (a type with
            // many footings) fills this page and goes on on the next.
            const bool onlyHeader = pages_.back().size() == 1;
            const bool fitsAPage = heightOf(left) <= height - heightOf(headerLines);
            std::size_t fit =
                space > 2 * padY_ ? static_cast<std::size_t>((space - 2 * padY_) / pitch_) : 0;
            if (!onlyHeader && (fit < kLeastSplit || (fitsAPage && left <= kKeepTogether))) {
                newPage();
                continue;
            }
            fit = std::clamp<std::size_t>(fit, 1, left); // at least a line, whatever the page
            pages_.back().push_back({r, first, fit});
            first += fit;
            left -= fit;
            newPage();
        }
    }
}

std::vector<QStringList> BookTable::wrapRow(const QStringList& cells) const {
    std::vector<QStringList> out;
    for (std::size_t c = 0; c + 1 < columns_.size() && c < static_cast<std::size_t>(cells.size());
         ++c) {
        const double w = columns_[c + 1] - columns_[c] - 2 * padX_;
        const QString& text = cells[static_cast<qsizetype>(c)];
        QStringList lines;
        QString line;
        double lineWidth = 0;
        qsizetype lastBreak = -1; // position in `line` after which it may break
        for (const QChar ch : text) {
            if (ch == u'\n') {
                lines << line;
                line.clear();
                lineWidth = 0;
                lastBreak = -1;
                continue;
            }
            const double cw = metrics_.horizontalAdvance(ch);
            if (!line.isEmpty() && lineWidth + cw > w) {
                if (breakBefore(ch))
                    lastBreak = line.size();
                const qsizetype at = lastBreak > 0 ? lastBreak : line.size();
                lines << line.left(at).trimmed();
                line = line.mid(at).trimmed();
                lineWidth = textWidth(line, metrics_);
                lastBreak = -1;
                for (qsizetype i = 0; i < line.size(); ++i) {
                    if (i > 0 && breakBefore(line[i]))
                        lastBreak = i;
                    if (breakAfter(line[i]))
                        lastBreak = i + 1;
                }
            }
            if (!line.isEmpty() && breakBefore(ch))
                lastBreak = line.size();
            line += ch;
            lineWidth += cw;
            if (breakAfter(ch))
                lastBreak = line.size();
        }
        lines << line;
        out.push_back(lines);
    }
    return out;
}

void BookTable::DrawPage(QPainter& painter, int page, double x, double y) const {
    painter.setFont(font_);
    painter.setPen(QPen(Qt::black, 0));
    const double top = y;
    const double baseline =
        std::round((pitch_ - metrics_.ascent() - metrics_.descent()) / 2 + metrics_.ascent());
    for (const Slice& s : pages_.at(static_cast<std::size_t>(page))) {
        painter.drawLine(QPointF(x + columns_.front(), y), QPointF(x + columns_.back(), y));
        const auto& cells = lines_[s.row];
        for (std::size_t c = 0; c < cells.size(); ++c)
            for (std::size_t k = 0; k < s.count; ++k) {
                const auto line = static_cast<qsizetype>(s.first + k);
                const bool own = line < cells[c].size();
                // A row continued from the page before shows its first column again,
                // where that column has no line of its own.
                const bool repeat = !own && c == 0 && s.first > 0 && k == 0;
                if (own || repeat)
                    painter.drawText(
                        QPointF(x + columns_[c] + padX_,
                                y + padY_ + static_cast<double>(k) * pitch_ + baseline),
                        cells[c].value(own ? line : 0));
            }
        y += static_cast<double>(s.count) * pitch_ + 2 * padY_;
    }
    painter.drawLine(QPointF(x + columns_.front(), y), QPointF(x + columns_.back(), y));
    for (const double c : columns_)
        painter.drawLine(QPointF(x + c, top), QPointF(x + c, y));
}
