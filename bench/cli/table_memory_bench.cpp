// Peak memory of varimo-batch on the largest load tables it reads: a million
// short rows, and 16 MiB of blank lines around one row; and of a book of 1000
// and 10 000 footings. Rows are read, designed and written as a stream, and the
// book's pages are made as it reaches them, so the peak stays far below a
// gigabyte whatever the row count. Measured as the largest resident set of the
// finished child process (wait4), not as a time.
#include "batch_runs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000000;

QString writeTable(const QTemporaryDir& dir, bool blankLines, int rows = kRows) {
    const QString path =
        dir.filePath(blankLines ? QStringLiteral("blank.csv") : QStringLiteral("rows.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "name,F1\n";
    if (blankLines) {
        text += "K-1,2000\n";
        text += QByteArray(16 * 1024 * 1024 - text.size(), '\n');
    } else {
        // Four footing types, the names all different.
        for (int i = 0; i < rows; ++i)
            text +=
                "K" + QByteArray::number(i) + ',' + QByteArray::number(1500 + 250 * (i % 4)) + '\n';
    }
    f.write(text);
    return path;
}

// Runs varimo-batch on the table and gives its own peak resident set in MB
// (wait4: the child's usage alone, not the largest of all children so far), or
// a negative number when it failed.
// `output` is the option and its path ("--schedule FILE", "--book FILE").
double peakMegabytes(const QString& table, const char* option, const QString& output) {
    const std::optional<rusage> usage = RunBatchOnTable(VARIMO_BATCH_EXE, table, option, output);
    return usage ? static_cast<double>(usage->ru_maxrss) / 1024.0 : -1;
}

void runTable(benchmark::State& state, bool blankLines) {
    QTemporaryDir dir;
    const QString table = writeTable(dir, blankLines);
    double peak = 0;
    for (auto _ : state) {
        peak = peakMegabytes(table, "--schedule", dir.filePath(QStringLiteral("schedule.csv")));
        if (peak < 0) {
            state.SkipWithError("varimo-batch failed");
            return;
        }
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["rows"] = blankLines ? 1 : kRows;
}

void BM_MillionRowTablePeakMemory(benchmark::State& state) {
    runTable(state, false);
}
BENCHMARK(BM_MillionRowTablePeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_BlankLinesTablePeakMemory(benchmark::State& state) {
    runTable(state, true);
}
BENCHMARK(BM_BlankLinesTablePeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The book: every footing's page, the footings designed again as the book
// reaches them, the PDF written out as it is made.
void BM_BookPeakMemory(benchmark::State& state) {
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString table = writeTable(dir, false, rows);
    double peak = 0;
    for (auto _ : state) {
        peak = peakMegabytes(table, "--book", dir.filePath(QStringLiteral("book.pdf")));
        if (peak < 0) {
            state.SkipWithError("varimo-batch failed");
            return;
        }
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BookPeakMemory)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
