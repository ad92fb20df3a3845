#include "sheet_book.h"

#include "book_table.h"
#include "draw_sheet.h"
#include "qpainter_canvas.h"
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
#include <atomic>
#include <cmath>
#include <condition_variable>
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
    std::unique_ptr<RecordingCanvas> recording;
    std::string error; // when it could not be drawn
};

// The sheets drawn into recordings by worker threads and taken by the writer in
// order; without workers each is drawn when it is taken.
class Recordings {
  public:
    Recordings(const std::vector<BookSheet>& sheets, const SheetState& state, QSize device,
               int threads)
        : sheets_(sheets), state_(state), device_(device), slots_(sheets.size()) {
        const std::size_t workers =
            threads > 1 ? std::min(static_cast<std::size_t>(threads), sheets.size()) : 0;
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
        ready_.wait(lock, [&] { return slots_[i].has_value(); });
        Recorded r = std::move(*slots_[i]);
        slots_[i].reset();
        taken_ = i + 1;
        lock.unlock();
        window_.notify_all();
        return r;
    }

  private:
    Recorded record(std::size_t i) const {
        Recorded r;
        try {
            auto recording = std::make_unique<RecordingCanvas>(
                MeasuredRecording(device_.width(), device_.height(), kSheetPdfResolution));
            SheetState s = state_;
            // Drawing recomputes the step table into the working fields: draw a copy.
            DrawSheet(s, *recording, sheets_[i].design, sheets_[i].in);
            r.recording = std::move(recording);
        } catch (const std::exception& e) {
            r.error = e.what();
        }
        return r;
    }

    void work() {
        for (std::size_t i = next_++; i < slots_.size(); i = next_++) {
            {
                std::unique_lock lock(mutex_);
                window_.wait(lock, [&] { return stop_ || i < taken_ + kLookAhead; });
                if (stop_)
                    return;
            }
            Recorded r = record(i);
            {
                const std::lock_guard lock(mutex_);
                slots_[i] = std::move(r);
            }
            ready_.notify_all();
        }
    }

    const std::vector<BookSheet>& sheets_;
    const SheetState state_;
    const QSize device_;
    std::mutex mutex_;
    std::condition_variable ready_, window_;
    std::vector<std::optional<Recorded>> slots_;
    std::size_t taken_ = 0;
    bool stop_ = false;
    std::atomic<std::size_t> next_{0};
    std::vector<std::jthread> threads_; // last: stopped before the rest goes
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

void writeBook(QIODevice& out, const BookContents& book, const BookSettings& settings,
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
    int pages = static_cast<int>(book.sheets.size());
    for (const auto& [title, table] : tables)
        pages += table.PageCount();

    QPainter painter;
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
    Recordings recordings(book.sheets, state, upright, settings.threads);
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const Recorded r = recordings.take(i);
        if (!r.recording) {
            painter.end();
            throw DesignError(QStringLiteral("计算书第%1页（%2）无法绘制：")
                                  .arg(page + 1)
                                  .arg(QString::fromStdString(book.sheets[i].design.rec.BaseName))
                                  .toStdString() +
                              r.error);
        }
        pdf.newPage();
        QPainterCanvas canvas(painter);
        Replay(*r.recording, canvas);
        text.header(painter, book.sheets[i].header, upright.width());
        text.foot(painter, ++page, pages, upright);
        if (pageWritten)
            pageWritten(page, pages);
    }
    if (!painter.end())
        writeFailed(QStringLiteral("PDF写入失败。"));
}

} // namespace

void CheckBookSheet(const BookSheet& sheet, const BookSettings& settings) {
    SheetState s = bookSheetState(settings);
    const QSize page = pagePixels(QPageLayout::Portrait);
    RecordingCanvas canvas(page.width(), page.height());
    DrawSheet(s, canvas, sheet.design, sheet.in);
}

void WriteSheetBook(QIODevice& out, const BookContents& book, const BookSettings& settings,
                    const BookProgress& pageWritten) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeBook(buffer, book, settings, pageWritten);
    buffer.close();
    StampSourceDate(bytes);
    if (out.write(bytes) != bytes.size())
        writeFailed(QStringLiteral("PDF写入失败：%1").arg(out.errorString()));
}
