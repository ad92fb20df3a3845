#include "sheet_book.h"

#include "book_table.h"
#include "draw_sheet.h"
#include "qpainter_canvas.h"
#include "sheet_date.h"
#include "sheet_fonts.h"
#include "sheet_output.h"
#include "sheet_primitives.h"
#include "sheet_recording.h"
#include "sheet_state.h"

#include "model/design_error.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Room above a sheet for its header line, in sheet units.
constexpr double kHeaderUnits = 25;
// Sheets drawn ahead of the writer at most: bounds the memory of a long book.
constexpr std::size_t kLookAhead = 64;

[[noreturn]] void writeFailed(const QString& what) {
    throw DesignError("计算书无法写出：" + what.toStdString());
}

struct Recorded {
    std::vector<std::unique_ptr<RecordingCanvas>> recording; // one a page
    QString header;                                          // the line above the sheet
    std::string name;                                        // the footing's, for a message
    std::string error;                                       // when it could not be made or drawn
};

// The sheets taken from the feed in order and drawn into recordings by worker
// threads, at most kLookAhead ahead of the writer, which takes them in order;
// without workers each is made and drawn when it is taken.
class Recordings {
  public:
    Recordings(const BookSheetFeed& feed, const SheetState& state, QSize device, int threads)
        : feed_(feed), state_(state), device_(device), slots_(kLookAhead) {
        // The writer is one of the threads: it takes about twice the CPU of a
        // worker, so one worker keeps it fed, and more only spend CPU waiting
        // and shaping the same texts again in their own caches.
        const std::size_t workers =
            threads > 1 ? std::min(static_cast<std::size_t>(threads) - 1, feed.count) : 0;
        for (std::size_t w = 0; w < workers; ++w)
            threads_.emplace_back([this] { work(); });
    }

    ~Recordings() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        window_.notify_all();
        threads_.clear(); // joins
    }

    Recorded take(std::size_t i) {
        if (threads_.empty())
            return record(i);
        std::unique_lock lock(mutex_);
        auto& slot = slots_[i % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        Recorded r = std::move(*slot);
        slot.reset();
        taken_ = i + 1;
        lock.unlock();
        window_.notify_all();
        return r;
    }

  private:
    // Sheet i from the feed and its drawing; called for 0, 1, … in turn.
    Recorded record(std::size_t i) {
        Recorded r;
        const std::optional<BookSheet> sheet = take(i, r);
        if (sheet)
            draw(*sheet, r);
        return r;
    }

    // Sheet i from the feed (the caller holds the feed); its error goes into `r`.
    std::optional<BookSheet> take(std::size_t i, Recorded& r) {
        std::optional<BookSheet> sheet;
        try {
            sheet = feed_.next();
        } catch (const std::exception& e) {
            r.error = e.what();
        }
        feedTaken_ = i + 1;
        return sheet;
    }

    void draw(const BookSheet& sheet, Recorded& r) const {
        r.header = sheet.header;
        r.name = sheet.design.rec.BaseName;
        try {
            // The pages are worked out once for the sheet, not once per page,
            // and not at all where the feed kept them from the first pass.
            const SheetLayout layout = sheet.pages.empty()
                                           ? LayOutSheet(state_, sheet.design, sheet.in)
                                           : LayOutSheet(state_, sheet.design, sheet.pages);
            const std::size_t pages = layout.pages.size();
            std::vector<std::unique_ptr<RecordingCanvas>> recording;
            for (std::size_t k = 0; k < pages; ++k) {
                recording.push_back(std::make_unique<RecordingCanvas>(
                    ShapedRecording(device_.width(), device_.height(), kSheetPdfResolution)));
                SheetState s = state_; // each page starts from the book's drawing state
                DrawSheetPage(s, *recording.back(), sheet.design, sheet.in, layout,
                              static_cast<int>(k));
            }
            r.recording = std::move(recording);
        } catch (const std::exception& e) {
            r.error = e.what();
        }
    }

    void work() {
        for (;;) {
            // The feed is asked in order, one thread at a time, and never more
            // than the window ahead of the writer.
            std::unique_lock feed(feedMutex_);
            const std::size_t i = feedTaken_;
            if (i >= feed_.count)
                return;
            {
                std::unique_lock lock(mutex_);
                window_.wait(lock, [&] { return stop_ || i < taken_ + kLookAhead; });
                if (stop_)
                    return;
            }
            Recorded r;
            const std::optional<BookSheet> sheet = take(i, r);
            feed.unlock();
            if (sheet)
                draw(*sheet, r);
            {
                const std::lock_guard lock(mutex_);
                slots_[i % slots_.size()] = std::move(r);
            }
            ready_.notify_all();
        }
    }

    const BookSheetFeed& feed_;
    const SheetState state_;
    const QSize device_;
    std::mutex feedMutex_;
    std::size_t feedTaken_ = 0; // sheets asked of the feed
    std::mutex mutex_;
    std::condition_variable ready_, window_;
    std::vector<std::optional<Recorded>> slots_;
    std::size_t taken_ = 0;
    bool stop_ = false;
    std::vector<std::jthread> threads_; // last: stopped before the rest goes
};

// The PDF passed on to `out` as it is made, its first bytes held back until the
// creation date in them is set to SOURCE_DATE_EPOCH (when that is set). The
// replacement has the length of what it replaces, so nothing after it moves.
// Passed on in pieces of 64 KiB: the PDF engine writes a few dozen bytes at a
// time, and a system call each was a tenth of the book's CPU.
class DateStampedOutput : public QIODevice {
  public:
    explicit DateStampedOutput(QIODevice& out)
        : out_(out), holding_(SourceDateEpoch().has_value()) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Nothing more is passed on: what follows (the end of a PDF given up) would
    // make a finished-looking file of a part of the book.
    void abandon() {
        flush();
        abandoned_ = true;
    }

    // Everything passed on; false with the reason in errorString() otherwise.
    bool finish() {
        release();
        flush();
        return ok_;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        if (abandoned_)
            return size;
        if (!ok_)
            return -1;
        if (holding_) {
            held_.append(data, size);
            const qsizetype date = held_.indexOf("/CreationDate (");
            if ((date >= 0 && held_.indexOf(')', date) >= 0) || held_.size() > kHeldAtMost)
                release();
        } else {
            pass(data, size);
        }
        return ok_ ? size : -1;
    }

  private:
    static constexpr qsizetype kHeldAtMost = 64 * 1024;
    static constexpr qsizetype kPiece = 64 * 1024;

    void release() {
        if (!holding_)
            return;
        holding_ = false;
        StampSourceDate(held_);
        pass(held_.constData(), held_.size());
        held_.clear();
    }

    void pass(const char* data, qint64 size) {
        if (piece_.size() + size > kPiece)
            flush();
        if (size >= kPiece)
            passNow(data, size);
        else
            piece_.append(data, size);
    }

    void flush() {
        if (abandoned_ || piece_.isEmpty())
            return;
        passNow(piece_.constData(), piece_.size());
        piece_.resize(0); // keeps its room
    }

    void passNow(const char* data, qint64 size) {
        if (ok_ && out_.write(data, size) != size) {
            ok_ = false;
            setErrorString(out_.errorString());
        }
    }

    QIODevice& out_;
    bool holding_;
    bool ok_ = true;
    bool abandoned_ = false;
    QByteArray held_;
    QByteArray piece_; // passed on when full and at the end
};

// Header and foot lines in the sheet's text font.
class PageText {
  public:
    PageText(const QFont& font, const QFontMetricsF& metrics) : font_(font), metrics_(metrics) {}

    double pitch() const { return std::round(1.5 * font_.pixelSize()); }

    void header(QPainter& painter, const QString& text, double width) const {
        painter.setFont(font_);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(QPointF(0, std::round(metrics_.ascent())), text);
        const double rule = std::round(metrics_.ascent() + metrics_.descent() + 0.15 * pitch());
        painter.drawLine(QPointF(0, rule), QPointF(width, rule));
    }

    void centred(QPainter& painter, const QString& text, double width, double baseline) const {
        painter.setFont(font_);
        painter.setPen(QPen(Qt::black, 0));
        const double x = std::round((width - metrics_.horizontalAdvance(text)) / 2);
        painter.drawText(QPointF(x, baseline), text);
    }

    void foot(QPainter& painter, int page, int pages, QSize device) const {
        centred(painter, QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(pages), device.width(),
                std::round(device.height() - metrics_.descent()));
    }

  private:
    QFont font_;
    QFontMetricsF metrics_;
};

QSize pagePixels(QPageLayout::Orientation orientation) {
    return SheetPdfPageLayout(orientation).paintRectPixels(kSheetPdfResolution).size();
}

// A sheet of the book: at 1200 dots per inch, below its header line.
SheetState bookSheetState(const BookSettings& settings) {
    SheetState state;
    state.SheetScale = kSheetPdfResolution / 180.0;
    state.DrawingToPrinter = true;
    state.ScaleDenom = settings.scaleDenom;
    state.PanY = RoundToDevice(kHeaderUnits * state.SheetScale);
    return state;
}

void writeBook(DateStampedOutput& out, const BookContents& book, const BookSettings& settings,
               const BookProgress& pageWritten) {
    QPdfWriter pdf(&out);
    pdf.setResolution(kSheetPdfResolution);
    pdf.setTitle(book.title);
    pdf.setCreator(QStringLiteral("Varimo"));
    // The schedule's many columns on landscape pages, the sheets upright.
    pdf.setPageLayout(SheetPdfPageLayout(QPageLayout::Landscape));

    const SheetState state = bookSheetState(settings);
    const int textSize = RoundToDevice(25 * state.SheetScale);
    const QFont font = MakeSheetFont({"宋体", -textSize, 0});
    const QFontMetricsF metrics(font, &pdf);
    const PageText text(font, metrics);

    const QSize wide = pagePixels(QPageLayout::Landscape);
    const QSize upright = pagePixels(QPageLayout::Portrait);
    const double above = 2 * text.pitch();   // the schedule's title
    const double below = 1.5 * text.pitch(); // the page number
    std::vector<std::pair<QString, BookTable>> tables;
    tables.emplace_back(book.scheduleTitle,
                        BookTable(book.scheduleHeader, book.scheduleRows, font, metrics,
                                  wide.width(), wide.height() - above - below));
    for (const BookTableContents& t : book.tables)
        tables.emplace_back(t.title, BookTable(t.header, t.rows, font, metrics, wide.width(),
                                               wide.height() - above - below));
    const BookSheetFeed& feed = book.feed;
    int pages = 0;
    for (std::size_t i = 0; i < feed.count; ++i)
        pages += feed.pages.empty() ? 1 : feed.pages[i];
    for (const auto& [title, table] : tables)
        pages += table.PageCount();

    QPainter painter;
    // Whatever stops the book, the painter's end on the way out writes nothing more.
    struct AbandonOnThrow {
        DateStampedOutput& out;
        const int before = std::uncaught_exceptions();
        ~AbandonOnThrow() {
            if (std::uncaught_exceptions() > before)
                out.abandon();
        }
    } abandonOnThrow{out};
    if (!painter.begin(&pdf))
        writeFailed(QStringLiteral("无法开始PDF页面。"));
    int page = 0;
    for (const auto& [title, table] : tables)
        for (int p = 0; p < table.PageCount(); ++p) {
            if (page > 0)
                pdf.newPage();
            text.centred(painter, p == 0 ? title : title + "（续）", wide.width(),
                         std::round(metrics.ascent()));
            table.DrawPage(painter, p, 0, above);
            text.foot(painter, ++page, pages, wide);
            if (pageWritten)
                pageWritten(page, pages);
        }

    pdf.setPageLayout(SheetPdfPageLayout(QPageLayout::Portrait));
    Recordings recordings(feed, state, upright, settings.threads);
    for (std::size_t i = 0; i < feed.count; ++i) {
        Recorded r = recordings.take(i);
        const int expected = feed.pages.empty() ? 1 : feed.pages[i];
        if (r.error.empty() && static_cast<int>(r.recording.size()) != expected)
            r.error =
                QStringLiteral("本基础的计算书有%1页，与预计的%2页不符（输入在运行中被改动）。")
                    .arg(r.recording.size())
                    .arg(expected)
                    .toStdString();
        if (!r.error.empty()) {
            out.abandon();
            painter.end();
            throw DesignError((r.name.empty()
                                   ? QStringLiteral("计算书第%1页无法写出：").arg(page + 1)
                                   : QStringLiteral("计算书第%1页（%2）无法绘制：")
                                         .arg(page + 1)
                                         .arg(QString::fromStdString(r.name)))
                                  .toStdString() +
                              r.error);
        }
        for (const auto& recording : r.recording) {
            pdf.newPage();
            QPainterCanvas canvas(painter);
            Replay(*recording, canvas);
            text.header(painter, r.header, upright.width());
            text.foot(painter, ++page, pages, upright);
            if (pageWritten)
                pageWritten(page, pages);
        }
    }
    if (!painter.end())
        writeFailed(QStringLiteral("PDF写入失败。"));
}

} // namespace

std::vector<SheetPage> CheckBookSheet(const BookSheet& sheet, const BookSettings& settings) {
    SheetState s = bookSheetState(settings);
    SheetLayout layout = LayOutSheet(s, sheet.design, sheet.in);
    // A sheet reaching near the limit of a device coordinate is drawn whole, so
    // that a coordinate out of range stops it here; drawing tells, nothing less.
    if (!SheetSurelyInRange(s, layout)) {
        const QSize page = pagePixels(QPageLayout::Portrait);
        RecordingCanvas canvas(page.width(), page.height());
        DrawSheet(s, canvas, sheet.design, sheet.in, layout);
    }
    return std::move(layout.pages);
}

void WriteSheetBook(QIODevice& out, const BookContents& book, const BookSettings& settings,
                    const BookProgress& pageWritten) {
    DateStampedOutput stamped(out);
    if (book.feed.next) {
        writeBook(stamped, book, settings, pageWritten);
    } else {
        BookContents fed{book.title,
                         book.scheduleTitle,
                         book.scheduleHeader,
                         book.scheduleRows,
                         book.tables,
                         {},
                         {book.sheets.size(),
                          [&, next = std::size_t{0}]() mutable { return book.sheets[next++]; },
                          {}}};
        for (const BookSheet& sheet : book.sheets) {
            // A sheet that cannot be drawn stops the book at its page, named there.
            int pages = 1;
            try {
                pages = static_cast<int>(CheckBookSheet(sheet, settings).size());
            } catch (const std::exception&) {
            }
            fed.feed.pages.push_back(pages);
        }
        writeBook(stamped, fed, settings, pageWritten);
    }
    if (!stamped.finish())
        writeFailed(QStringLiteral("PDF写入失败：%1").arg(stamped.errorString()));
}
