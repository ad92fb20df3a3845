// varimo-batch on 1000 project files (the three good fixtures in turn): JSON Lines,
// PDF sheets and DXF drawings through the executable, process start included, and the JSON run
// in-process for comparison. Threads: one per core, the tool's default.
#include "cli/batch_options.h"
#include "cli/batch_run.h"

#include <QDir>
#include <QFile>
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
void runExecutable(benchmark::State& state, const QStringList& options) {
    const QStringList args = options + inputs().files();
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral(VARIMO_BATCH_EXE), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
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

void BM_ExecutablePdf(benchmark::State& state) {
    runExecutable(state, {QStringLiteral("--sheet"), inputs().scratch(QStringLiteral("pdf"))});
}
BENCHMARK(BM_ExecutablePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ExecutableDxf(benchmark::State& state) {
    runExecutable(state, {QStringLiteral("--sheet"), inputs().scratch(QStringLiteral("dxf")),
                          QStringLiteral("--format"), QStringLiteral("dxf")});
}
BENCHMARK(BM_ExecutableDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
