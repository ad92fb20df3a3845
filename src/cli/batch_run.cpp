#include "batch_run.h"

#include "argument_names.h"
#include "batch_sheet.h"
#include "design_json.h"
#include "json_sink.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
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

struct JobResult {
    bool ok = false;
    std::string json;  // the file's line, when JSON is written
    std::string error; // when not ok
    std::vector<std::string> warnings;
};

JobResult runJob(const BatchOptions& o, const QString& file) {
    const QString shown = ShownName(file);
    const std::string name = QFileInfo(shown).completeBaseName().toStdString();
    JobResult r;
    try {
        ProjectDesign design = DesignProjectFile(NativeName(file), shown, o.heights);
        if (design.ok && !o.sheetDir.isEmpty()) {
            try {
                WriteBatchSheet(BatchSheetPath(o.sheetDir, shown, o.sheetFormat), o.sheetFormat,
                                o.scaleDenom, design);
            } catch (const std::exception& e) {
                // As in the main window: a sheet that cannot be drawn ends Calculate
                // with its message, and no result is shown.
                design.ok = false;
                design.error = e.what();
            }
        }
        r.ok = design.ok;
        r.error = design.error;
        if (design.ok)
            r.warnings = design.warnings;
        if (!o.jsonPath.isEmpty())
            r.json = DesignJsonLine(name, design);
        return r;
    } catch (const std::exception& e) {
        r.error = std::string("内部错误：") + e.what();
    } catch (...) {
        r.error = "内部错误。";
    }
    // Every input keeps its line, whatever stopped it.
    r.ok = false;
    if (!o.jsonPath.isEmpty()) {
        ProjectDesign failed;
        failed.error = r.error;
        r.json = DesignJsonLine(name, failed);
    }
    return r;
}

// Results handed from the workers to the writer, taken in input order.
class OrderedResults {
  public:
    explicit OrderedResults(std::size_t n) : slots_(n) {}

    void put(std::size_t i, JobResult r) {
        {
            const std::lock_guard lock(mutex_);
            slots_[i] = std::move(r);
        }
        ready_.notify_all();
    }

    JobResult take(std::size_t i) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return slots_[i].has_value(); });
        JobResult r = std::move(*slots_[i]);
        slots_[i].reset();
        return r;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<JobResult>> slots_;
};

// One line on a terminal, redrawn in place, at most every kProgressInterval.
class ProgressLine {
  public:
    ProgressLine(std::FILE* err, std::size_t total, bool enabled)
        : err_(err), total_(total), enabled_(enabled) {}

    void show(std::size_t done) {
        if (!enabled_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (done < total_ && shown_ && now - last_ < kProgressInterval)
            return;
        last_ = now;
        shown_ = true;
        std::fprintf(err_, "\r已设计 %zu/%zu", done, total_);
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
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// Messages of Open already name the file; others get it in front.
void report(std::FILE* err, const QString& file, const std::string& message) {
    const QString shown = ShownName(file);
    if (QString::fromStdString(message).contains(shown))
        std::fprintf(err, "varimo-batch: %s\n", message.c_str());
    else
        std::fprintf(err, "varimo-batch: %s: %s\n", shown.toUtf8().constData(), message.c_str());
}

} // namespace

int RunBatch(const BatchOptions& o, std::FILE* out, std::FILE* err) {
    const std::size_t n = static_cast<std::size_t>(o.files.size());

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
    }
    std::optional<JsonSink> json;
    if (!o.jsonPath.isEmpty()) {
        json.emplace(o.jsonPath, out, err);
        if (!json->openError().isEmpty()) {
            report(err, o.jsonPath, "无法创建JSON文件：" + json->openError().toStdString());
            return 2;
        }
    }

    OrderedResults results(n);
    std::atomic<std::size_t> next{0};
    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(o.jobs), n);
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < n; i = next++)
                results.put(i, runJob(o, o.files[static_cast<qsizetype>(i)]));
        });

    ProgressLine progress(err, n, !o.quiet && n >= kProgressMinFiles && isatty(fileno(err)));
    bool allOk = true;
    bool jsonOk = true;
    for (std::size_t i = 0; i < n; ++i) {
        const JobResult r = results.take(i);
        if (json && jsonOk && !json->write(r.json))
            jsonOk = false;
        if (!r.ok) {
            allOk = false;
            progress.clear();
            report(err, o.files[static_cast<qsizetype>(i)], r.error);
        }
        if (!r.warnings.empty()) {
            if (o.strict)
                allOk = false;
            progress.clear();
            for (const std::string& w : r.warnings)
                report(err, o.files[static_cast<qsizetype>(i)], "警告：" + w);
        }
        progress.show(i + 1);
    }
    threads.clear();
    progress.clear();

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
    return allOk ? 0 : 1;
}
