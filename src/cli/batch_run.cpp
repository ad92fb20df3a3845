#include "batch_run.h"

#include "argument_names.h"
#include "batch_sheet.h"
#include "design_json.h"
#include "footing_schedule.h"
#include "footing_types.h"
#include "json_sink.h"
#include "message_text.h"
#include "run_records.h"

#include "io/load_table.h"
#include "io/output_file.h"
#include "model/design_error.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_date.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t kProgressMinFiles = 5;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// One footing to design: a project file, or a row of the load table.
struct Input {
    QString file;
    std::optional<LoadTableRow> row;
};

struct JobResult {
    Input input; // handed back with its result
    ProjectDesign design;
    std::optional<FootingKey> key;    // what groups it into a type, when designed
    bool pageFailed = false;          // designed, but its page of the book cannot be drawn
    std::vector<SheetPage> bookPages; // where its sheet breaks into pages in the book
};

JobResult runJob(const BatchOptions& o, Input input, const DesignTemplate* templ) {
    JobResult r;
    r.input = std::move(input);
    const Input& in = r.input;
    ProjectDesign& d = r.design;
    try {
        const QString shown = in.row ? QString() : ShownName(in.file);
        d = in.row ? DesignLoadRow(*templ, *in.row, o.loadsPath)
                   : DesignProjectFile(NativeName(in.file), shown, o.heights);
        if (d.ok)
            r.key = KeyOfDesign(d.design.rec);
        if (d.ok && !o.sheetDir.isEmpty()) {
            // As in the main window: a sheet that cannot be drawn ends Calculate
            // with its message, and no result is shown.
            const QString path = in.row ? RowSheetPath(o.sheetDir, in.row->name, o.sheetFormat)
                                        : BatchSheetPath(o.sheetDir, shown, o.sheetFormat);
            WriteBatchSheet(path, o.sheetFormat, o.scaleDenom, d);
        }
        if (d.ok && !o.bookPath.isEmpty()) {
            r.pageFailed = true;
            r.bookPages = CheckBookPage(o.scaleDenom, d);
            r.pageFailed = false;
        }
        return r;
    } catch (const DesignError& e) {
        d.error = e.what();
    } catch (const std::exception& e) {
        d.error = std::string("内部错误：") + e.what();
    } catch (...) {
        d.error = "内部错误。";
    }
    // A row's message names its line, whatever stopped it (its sheet, its page).
    if (in.row) {
        const std::string where =
            (QStringLiteral("荷载表“%1”第%2行：").arg(o.loadsPath).arg(in.row->line)).toStdString();
        if (d.error.rfind(where, 0) != 0)
            d.error = where + d.error;
    }
    // Every input keeps its line, whatever stopped it.
    d.ok = false;
    r.key.reset();
    return r;
}

// What names the footing of an input in its JSON line, the schedule and the book.
DesignSubject subjectOf(const Input& in) {
    return in.row
               ? DesignSubject{in.row->name, in.row->line}
               : DesignSubject{QFileInfo(ShownName(in.file)).completeBaseName().toStdString(), 0};
}

// A footing's page of the book, designed again from its input when the book
// reaches it; an input that no longer gives the footing of the schedule and the
// JSON (a file changed during the run) stops the book.
BookSheet bookSheetOf(const BatchOptions& o, const Input& in, const DesignTemplate* templ,
                      const BookPage& page, const std::string& dateTime) {
    ProjectDesign d = in.row
                          ? DesignLoadRow(*templ, *in.row, o.loadsPath)
                          : DesignProjectFile(NativeName(in.file), ShownName(in.file), o.heights);
    const DesignSubject subject = subjectOf(in);
    const std::string typeName = FootingTypeName(page.type);
    if (!d.ok || JsonLineFingerprint(DesignJsonLine(subject, d, typeName)) != page.fingerprint)
        throw DesignError(subject.name + "：输入在运行中被改动，与基础表不再相符。");
    return BookSheet{std::move(d.design), SheetInputs{SoilText(d.form), dateTime},
                     QString::fromStdString(subject.name + "    类型 " + typeName)};
}

// Results handed from the workers to the writer, taken in input order, at most
// `window` of them ahead of the writer: memory stays bounded however many rows
// a table has.
class OrderedResults {
  public:
    explicit OrderedResults(std::size_t window) : slots_(window) {}

    // Waits until result i may be made (it is within the window).
    void waitForRoom(std::size_t i) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return i < taken_ + slots_.size(); });
    }

    void put(std::size_t i, JobResult r) {
        {
            const std::lock_guard lock(mutex_);
            slots_[i % slots_.size()] = std::move(r);
        }
        ready_.notify_all();
    }

    JobResult take(std::size_t i) {
        std::unique_lock lock(mutex_);
        auto& slot = slots_[i % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        JobResult r = std::move(*slot);
        slot.reset();
        taken_ = i + 1;
        lock.unlock();
        room_.notify_all();
        return r;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::vector<std::optional<JobResult>> slots_;
    std::size_t taken_ = 0;
};

// The inputs in order, to the workers: the project files, or the rows of the
// table read as they are needed.
class InputFeed {
  public:
    InputFeed(const QStringList& files, LoadTableReader* table) : files_(files), table_(table) {}

    // The next input and its index; false at the end.
    bool take(std::size_t& index, Input& in) {
        const std::lock_guard lock(mutex_);
        if (table_) {
            std::optional<LoadTableRow> row = table_->next();
            if (!row)
                return false;
            in = Input{{}, std::move(row)};
        } else {
            if (next_ >= static_cast<std::size_t>(files_.size()))
                return false;
            in = Input{files_[static_cast<qsizetype>(next_)], std::nullopt};
        }
        index = next_++;
        return true;
    }

  private:
    std::mutex mutex_;
    const QStringList& files_;
    LoadTableReader* table_;
    std::size_t next_ = 0;
};

// One line on a terminal, redrawn in place, at most every kProgressInterval.
class ProgressLine {
  public:
    // `format` shows the count done and the total ("已设计 %zu/%zu").
    ProgressLine(std::FILE* err, std::size_t total, bool enabled,
                 const char* format = "\r已设计 %zu/%zu")
        : err_(err), total_(total), enabled_(enabled), format_(format) {}

    void show(std::size_t done) {
        if (!enabled_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (done < total_ && shown_ && now - last_ < kProgressInterval)
            return;
        last_ = now;
        shown_ = true;
        std::fprintf(err_, format_, done, total_);
        std::fflush(err_);
    }

    // Before a message, and at the end: the line is wiped.
    void clear() {
        if (!shown_)
            return;
        std::fputs("\r\x1b[K", err_);
        shown_ = false;
    }

  private:
    std::FILE* err_;
    std::size_t total_;
    bool enabled_;
    const char* format_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// Messages of Open already name the file; others get it in front.
void report(std::FILE* err, const QString& file, const std::string& message) {
    const QString shown = ShownName(file);
    // Names and cells come as typed: control characters are shown escaped.
    if (QString::fromStdString(message).contains(shown))
        std::fprintf(err, "varimo-batch: %s\n", EscapeControls(message).c_str());
    else
        std::fprintf(err, "varimo-batch: %s: %s\n", EscapeControls(shown.toStdString()).c_str(),
                     EscapeControls(message).c_str());
}

// An output looked at and opened before anything is designed, so that a place
// that cannot be written is found at once; replaced (or written into) at the end.
std::unique_ptr<OutputFile> openOutput(const QString& path, std::FILE* err, const char* what) {
    auto file = std::make_unique<OutputFile>(path);
    if (QString why; !file->open(why)) {
        report(err, path, std::string("无法创建") + what + "：" + why.toStdString());
        return nullptr;
    }
    return file;
}

bool commitOutput(OutputFile& file, const QString& path, std::FILE* err, const char* what) {
    QString why;
    if (file.commit(why))
        return true;
    report(err, path, std::string(what) + "未能写出：" + why.toStdString());
    return false;
}

} // namespace

int RunBatch(const BatchOptions& o, std::FILE* out, std::FILE* err) {
    // A load table and its template are read before anything else; their
    // messages name the file.
    std::optional<DesignTemplate> templ;
    std::optional<LoadTableReader> table;
    QByteArray tableBytes; // read again for the book's pages
    std::size_t n = static_cast<std::size_t>(o.files.size());
    if (!o.loadsPath.isEmpty()) {
        try {
            templ = OpenDesignTemplate(NativeName(o.templatePath), ShownName(o.templatePath),
                                       o.heights);
        } catch (const std::exception& e) {
            report(err, o.templatePath, e.what());
            return 1;
        }
        // A first pass counts the rows and finds what would stop the run (a
        // quote that never closes, names that cannot name sheets); only the
        // names are kept, and only for sheets. The rows are read again as they
        // are designed.
        std::vector<std::pair<std::string, int>> names;
        try {
            tableBytes = ReadLoadTableBytes(o.loadsPath);
            LoadTableReader counting(tableBytes, o.loadsPath);
            n = 0;
            while (std::optional<LoadTableRow> row = counting.next()) {
                ++n;
                if (!o.sheetDir.isEmpty() && row->error.empty())
                    names.emplace_back(std::move(row->name), row->line);
            }
            table.emplace(tableBytes, o.loadsPath);
        } catch (const std::exception& e) {
            report(err, o.loadsPath, e.what());
            return 1;
        }
        if (!o.sheetDir.isEmpty()) {
            const QString problem = RowSheetNameProblem(names);
            if (!problem.isEmpty()) {
                std::fprintf(err, "varimo-batch: 荷载表“%s”：%s\n%s",
                             EscapeControls(o.loadsPath.toStdString()).c_str(),
                             EscapeControls(problem.toStdString()).c_str(),
                             BatchUsageText().toUtf8().constData());
                return 2;
            }
            // The rows' sheets are known only now: checked as the files' sheets are.
            QStringList sheetPaths;
            for (const auto& [name, line] : names)
                sheetPaths << RowSheetPath(o.sheetDir, name, o.sheetFormat);
            if (const QString clash = OutputOverInput(o, sheetPaths); !clash.isEmpty()) {
                std::fprintf(err, "varimo-batch: %s\n%s",
                             EscapeControls(clash.toStdString()).c_str(),
                             BatchUsageText().toUtf8().constData());
                return 2;
            }
        }
    }

    // Output places are checked before anything is designed (the JSON file may
    // lie in the sheet directory).
    if (!o.sheetDir.isEmpty()) {
        if (!QDir().mkpath(o.sheetDir)) {
            report(err, o.sheetDir, "无法创建计算书目录。");
            return 2;
        }
        if (!QFileInfo(o.sheetDir).isWritable()) {
            report(err, o.sheetDir, "计算书目录不可写。");
            return 2;
        }
        // Temporary files of ours a killed run left among the sheets.
        RemoveStaleTemporaries(o.sheetDir);
    }
    std::optional<JsonSink> json;
    if (!o.jsonPath.isEmpty()) {
        json.emplace(o.jsonPath, out, err);
        if (!json->openError().isEmpty()) {
            report(err, o.jsonPath, "无法创建JSON文件：" + json->openError().toStdString());
            return 2;
        }
    }
    std::unique_ptr<OutputFile> scheduleFile, bookFile;
    if (!o.schedulePath.isEmpty() && !(scheduleFile = openOutput(o.schedulePath, err, "基础表")))
        return 2;
    if (!o.bookPath.isEmpty() && !(bookFile = openOutput(o.bookPath, err, "计算书")))
        return 2;

    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(o.jobs), n);
    OrderedResults results(4 * workers + 16);
    InputFeed feed(o.files, table ? &*table : nullptr);
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    const DesignTemplate* templPtr = templ ? &*templ : nullptr;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            std::size_t i = 0;
            Input in;
            try {
                while (feed.take(i, in)) {
                    results.waitForRoom(i);
                    results.put(i, runJob(o, std::move(in), templPtr));
                }
            } catch (const std::exception& e) {
                // The table was read whole once: a fault now is no input of ours.
                std::fprintf(err, "varimo-batch: 内部错误：%s\n", e.what());
                std::abort();
            }
        });

    // Types are handed out here, in input order.
    RunRecords records;
    records.book = bookFile != nullptr;
    const std::string bookDateTime = bookFile ? SheetDateTimeText() : std::string();
    ProgressLine progress(err, n, !o.quiet && n >= kProgressMinFiles && isatty(fileno(err)));
    bool allOk = true;
    bool jsonOk = true;
    for (std::size_t i = 0; i < n; ++i) {
        JobResult r = results.take(i);
        const Input& in = r.input;
        ProjectDesign& d = r.design;
        const QString source = in.row ? o.loadsPath : in.file;
        const DesignSubject subject = subjectOf(in);
        const std::size_t pagesBefore = records.bookPages.size();
        const std::string line = RecordFooting(records, subject, d, r.key, i);
        if (records.bookPages.size() > pagesBefore) {
            BookPage& page = records.bookPages.back();
            page.pages = static_cast<int>(r.bookPages.size());
            // A row is designed again from the table's bytes held in memory, with
            // the same template: its sheet breaks where it broke here.
            if (in.row)
                page.sheetPages = std::move(r.bookPages);
        }
        if (r.pageFailed)
            records.schedule.AddLeftOut(subject.name, d.error);
        if (json && jsonOk && !json->write(line))
            jsonOk = false;
        if (!d.ok) {
            allOk = false;
            progress.clear();
            report(err, source, d.error);
        } else if (!d.design.warnings.empty()) {
            if (o.strict)
                allOk = false;
            progress.clear();
            // A row's warnings name it by its line.
            const std::string where =
                in.row ? (QStringLiteral("荷载表“%1”第%2行：").arg(o.loadsPath).arg(in.row->line))
                             .toStdString()
                       : std::string();
            for (const std::string& w : d.design.warnings)
                report(err, source, where + "警告：" + w);
        }
        progress.show(i + 1);
    }
    threads.clear();
    progress.clear();
    // The sheets' names on the disk once, not once a sheet.
    if (!o.sheetDir.isEmpty())
        SyncFolder(o.sheetDir);

    bool written = true;
    if (scheduleFile) {
        const QByteArray csv = ScheduleCsv(records.schedule);
        if (QString why; !scheduleFile->write(csv, why)) {
            report(err, o.schedulePath, "基础表未能写出：" + why.toStdString());
            scheduleFile->cancel();
            written = false;
        } else {
            written = commitOutput(*scheduleFile, o.schedulePath, err, "基础表") && written;
        }
    }
    if (bookFile) {
        BookContents book;
        book.title = QStringLiteral("Varimo-") + QFileInfo(o.bookPath).completeBaseName();
        book.scheduleTitle = QStringLiteral("基础表");
        book.scheduleHeader = FootingSchedule::Header();
        book.scheduleRows = records.schedule.Rows("\n");
        book.tables.push_back({QStringLiteral("材料汇总"), FootingSchedule::SummaryHeader(),
                               records.schedule.SummaryRows()});
        book.tables.push_back(
            {QStringLiteral("钢筋表"), FootingSchedule::BarHeader(), records.schedule.BarRows()});
        // The footings are not kept for the book: each page's footing is designed
        // again from its input when the book reaches it, the rows read again from
        // the table's bytes.
        std::optional<LoadTableReader> rows;
        if (table)
            rows.emplace(tableBytes, o.loadsPath);
        std::size_t nextPage = 0, rowsRead = 0;
        std::vector<int> sheetPages;
        for (const BookPage& page : records.bookPages)
            sheetPages.push_back(page.pages);
        book.feed = {
            records.bookPages.size(),
            [&]() -> BookSheet {
                const BookPage& page = records.bookPages[nextPage++];
                if (!rows)
                    return bookSheetOf(o, Input{o.files[static_cast<qsizetype>(page.input)], {}},
                                       templPtr, page, bookDateTime);
                std::optional<LoadTableRow> row;
                while (rowsRead <= page.input) {
                    row = rows->next();
                    ++rowsRead;
                    if (!row)
                        throw DesignError("荷载表在运行中被改动。");
                }
                BookSheet sheet =
                    bookSheetOf(o, Input{{}, std::move(row)}, templPtr, page, bookDateTime);
                sheet.pages = page.sheetPages;
                return sheet;
            },
            std::move(sheetPages)};
        // The book takes most of a long run: its pages are counted as they are written.
        std::optional<ProgressLine> pages;
        BookProgress pageWritten;
        if (!o.quiet && n >= kProgressMinFiles && isatty(fileno(err)))
            pageWritten = [&](int page, int count) {
                if (!pages)
                    pages.emplace(err, static_cast<std::size_t>(count), true,
                                  "\r计算书已写出 %zu/%zu 页");
                pages->show(static_cast<std::size_t>(page));
            };
        try {
            // Written straight into the output's temporary file (or stream) as
            // its pages are made.
            WriteSheetBook(bookFile->device(), book, BookSettings{o.scaleDenom, o.jobs},
                           pageWritten);
            if (pages)
                pages->clear();
            written = commitOutput(*bookFile, o.bookPath, err, "计算书") && written;
        } catch (const std::exception& e) {
            if (pages)
                pages->clear();
            bookFile->cancel();
            report(err, o.bookPath, e.what());
            written = false;
        }
    }

    if (json) {
        QString why;
        if (!json->finish(why) || !jsonOk) {
            if (why.isEmpty())
                why = QStringLiteral("写入失败");
            report(err, o.jsonPath == QLatin1String("-") ? QStringLiteral("标准输出") : o.jsonPath,
                   "JSON未能写出：" + why.toStdString());
            return 1;
        }
    }
    return allOk && written ? 0 : 1;
}
