// CPU time of one footing's DXF bytes against its floor, the JSON line of the
// same design (both in memory, no file written): "ratio_to_floor" is DXF over
// JSON, measured in the same loop.
#include "cli/design_json.h"
#include "cli/project_design.h"
#include "sheet/dxf_export.h"
#include "sheet/sheet_state.h"
#include "sheet/sheet_text.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_DxfAgainstJson(benchmark::State& state) {
    const ProjectDesign d =
        DesignProjectFile(QByteArrayLiteral(VARIMO_IO_FIXTURES "/six_loads.FDN"),
                          QStringLiteral("six_loads.FDN"), StepHeightTexts{});
    if (!d.ok) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    const SheetState s;
    const SheetInputs in{SoilText(d.form), "2023/11/14 22:13:20"};
    double dxf = 0;
    double json = 0;
    for (auto _ : state) {
        const double t0 = threadCpuSeconds();
        benchmark::DoNotOptimize(FootingDxfBytes(s, d.design, in));
        const double t1 = threadCpuSeconds();
        benchmark::DoNotOptimize(DesignJsonLine({"six_loads", 0}, d, "J-1"));
        json += threadCpuSeconds() - t1;
        dxf += t1 - t0;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["dxf_ms"] = dxf / n * 1e3;
    state.counters["json_ms"] = json / n * 1e3;
    state.counters["ratio_to_floor"] = json > 0 ? dxf / json : 0;
}
BENCHMARK(BM_DxfAgainstJson)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
