// varimo-batch on 1000 project files (the three good fixtures in turn): JSON Lines,
// PDF sheets and DXF drawings through the executable, process start included, and the JSON run
// in-process for comparison. Threads: one per core, the tool's default.
#include "batch_runs.h"

#include "cli/batch_options.h"
#include "cli/batch_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <thread>

#include <sys/resource.h>

namespace {

constexpr int kFiles = 1000;

// The input files, written once for all benchmarks.
class Inputs {
  public:
    Inputs() {
        const char* sources[] = {"defaults", "six_loads", "gbk_name"};
        for (int i = 0; i < kFiles; ++i) {
            const QString path =
                dir_.filePath(QStringLiteral("J-%1.FDN").arg(i, 4, 10, QChar('0')));
            QFile::copy(QStringLiteral(VARIMO_IO_FIXTURES "/%1.FDN").arg(sources[i % 3]), path);
            files_ << path;
        }
    }
    const QStringList& files() const { return files_; }
    // A load table of kFiles rows, axial forces from 1500 to 2500 kN (a few
    // dozen footing types), two load sets each.
    QString table() const {
        const QString path = dir_.filePath(QStringLiteral("loads.csv"));
        if (!QFile::exists(path)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(TwoLoadSetTable(kFiles));
        }
        return path;
    }
    QString scratch(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    QStringList files_;
};

const Inputs& inputs() {
    static const Inputs in;
    return in;
}

// CPU seconds (user and system) of the finished child processes so far.
double childCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// The wall time depends on what else the machine runs; the tool's own CPU time
// per file (cpu_ms_per_file, all threads) does not.
void runExecutable(benchmark::State& state, const QStringList& options, bool withFiles = true) {
    const QStringList args = withFiles ? options + inputs().files() : options;
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral(VARIMO_BATCH_EXE), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fputs(p.readAllStandardError().constData(), stderr);
            state.SkipWithError("varimo-batch failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.counters["cpu_ms_per_file"] =
        (childCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(state.iterations() * kFiles);
}

void BM_ExecutableJson(benchmark::State& state) {
    runExecutable(state, {QStringLiteral("--json"), QStringLiteral("-")});
}
BENCHMARK(BM_ExecutableJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The DXF drawings of the 1000 files against their floor, the JSON Lines of the
// same files written to a file, run alternately so that both see the same
// machine: "ratio_to_floor" is DXF over JSON in CPU per file. With the argument 1
// both go to a folder in memory (/dev/shm, where there is one), which leaves out
// the disk's part of each atomic save (a new file, its sync, the rename).
void BM_ExecutableDxfAgainstJson(benchmark::State& state) {
    std::unique_ptr<QTemporaryDir> memory;
    if (state.range(0) == 1) {
        if (!QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
            state.SkipWithError("no /dev/shm");
            return;
        }
        memory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/varimo-bench-XXXXXX"));
    }
    auto place = [&](const QString& name) {
        return memory ? memory->filePath(name) : inputs().scratch(name);
    };
    const QStringList dxf = QStringList{QStringLiteral("--sheet"), place(QStringLiteral("dxf-out")),
                                        QStringLiteral("--format"), QStringLiteral("dxf")} +
                            inputs().files();
    const QStringList json =
        QStringList{QStringLiteral("--json"), place(QStringLiteral("floor.jsonl"))} +
        inputs().files();
    auto run = [](const QStringList& args) {
        const double before = childCpuSeconds();
        QProcess p;
        p.start(QStringLiteral(VARIMO_BATCH_EXE), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fputs(p.readAllStandardError().constData(), stderr);
            return -1.0;
        }
        return childCpuSeconds() - before;
    };
    double dxfCpu = 0, jsonCpu = 0;
    for (auto _ : state) {
        const double d = run(dxf);
        const double j = run(json);
        if (d < 0 || j < 0) {
            state.SkipWithError("varimo-batch failed");
            return;
        }
        dxfCpu += d;
        jsonCpu += j;
    }
    const double files = static_cast<double>(state.iterations() * kFiles);
    state.counters["dxf_cpu_ms_per_file"] = dxfCpu * 1000 / files;
    state.counters["floor_cpu_ms_per_file"] = jsonCpu * 1000 / files;
    state.counters["ratio_to_floor"] = jsonCpu > 0 ? dxfCpu / jsonCpu : 0;
}
BENCHMARK(BM_ExecutableDxfAgainstJson)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ExecutablePdf(benchmark::State& state) {
    runExecutable(state, {QStringLiteral("--sheet"), inputs().scratch(QStringLiteral("pdf"))});
}
BENCHMARK(BM_ExecutablePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ExecutableDxf(benchmark::State& state) {
    runExecutable(state, {QStringLiteral("--sheet"), inputs().scratch(QStringLiteral("dxf")),
                          QStringLiteral("--format"), QStringLiteral("dxf")});
}
BENCHMARK(BM_ExecutableDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One PDF for all: the schedule, then 1000 sheets; items are the sheets' pages.
void BM_ExecutableBook(benchmark::State& state) {
    runExecutable(state,
                  {QStringLiteral("--loads"), inputs().table(), QStringLiteral("--template"),
                   QStringLiteral(VARIMO_IO_FIXTURES "/defaults.FDN"), QStringLiteral("--book"),
                   inputs().scratch(QStringLiteral("book.pdf"))},
                  /*withFiles=*/false);
}
BENCHMARK(BM_ExecutableBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_InProcessJson(benchmark::State& state) {
    BatchOptions o;
    o.files = inputs().files();
    o.jsonPath = QStringLiteral("-");
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "w"),
                                                               &std::fclose);
    for (auto _ : state) {
        if (RunBatch(o, sink.get(), stderr) != 0) {
            state.SkipWithError("RunBatch failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_InProcessJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    inputs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
