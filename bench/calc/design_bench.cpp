// Speed of the whole automatic design under each code edition: the form's
// defaults, and six load sets of which several lift part of the base. Beside it
// the floor: one exact solve of a partly lifted base (the design's load sets
// outside the kern on its final plan), and each design's time as a multiple of it.
#include "calc/base_pressure.h"
#include "calc/footing_design.h"
#include "calc/lifted_base.h"
#include "model/form_texts.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

// GCC 12 at -O3 reports a false overlap in the inlined std::string copy of the
// record (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

FormTexts sixLoadSets() {
    FormTexts c;
    c.LoadNumEdit = "6";
    c.LoadGrid = {{{"2000", "100", "100", "22", "-34"},
                   {"600", "900", "300", "40", "-60"},
                   {"1500", "-600", "500", "-30", "20"},
                   {"500", "200", "-800", "80", "10"},
                   {"2500", "50", "60", "5", "5"},
                   {"400", "-500", "-600", "-50", "50"}}};
    return c;
}

struct SolveInput {
    double N, ex, ey, Bx, By;
};

// The six load sets' solves outside the kern on the plan their design ends with.
std::vector<SolveInput> liftedSolves(CodeEdition edition) {
    TBaseRec rec;
    CaptureForm(sixLoadSets(), rec);
    rec.Code = edition;
    DesignFooting(rec, true);
    std::vector<SolveInput> solves;
    for (int k = 0; k < static_cast<int>(rec.Loads.size()); ++k) {
        const LoadSetEccentricity e =
            LoadEccentricity(rec, rec.Loads[static_cast<std::size_t>(k)], k, rec.H[0]);
        if (6 * e.ex / rec.Bx[0] + 6 * e.ey / rec.By[0] > 1)
            solves.push_back({e.N, e.ex, e.ey, rec.Bx[0], rec.By[0]});
    }
    return solves;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU seconds of one solve, the mean over the inputs, each solved `rounds` times.
double solveSeconds(const std::vector<SolveInput>& inputs, int rounds) {
    const double start = threadSeconds();
    for (int r = 0; r < rounds; ++r)
        for (const SolveInput& s : inputs)
            benchmark::DoNotOptimize(SolveLiftedPressure(s.N, s.ex, s.ey, s.Bx, s.By, 0));
    return (threadSeconds() - start) / (static_cast<double>(rounds) * inputs.size());
}

void BM_FloorOneLiftedSolve(benchmark::State& state, CodeEdition edition) {
    const std::vector<SolveInput> inputs = liftedSolves(edition);
    std::size_t i = 0;
    for (auto _ : state) {
        const SolveInput& s = inputs[i];
        i = i + 1 == inputs.size() ? 0 : i + 1;
        benchmark::DoNotOptimize(SolveLiftedPressure(s.N, s.ex, s.ey, s.Bx, s.By, 0));
    }
    state.counters["load_sets"] = static_cast<double>(inputs.size()); // taken in turns
}

// The design's CPU time over that of one solve (the six load sets' floor, in the
// same edition), both measured by this thread in turns.
void designLoop(benchmark::State& state, const FormTexts& form, CodeEdition edition) {
    TBaseRec captured;
    CaptureForm(form, captured);
    captured.Code = edition;
    TBaseRec rec = captured;
    const std::vector<SolveInput> floorInputs = liftedSolves(edition);
    double designTime = 0;
    double floorTime = 0;
    std::int64_t designs = 0;
    int floorRounds = 0;
    while (state.KeepRunningBatch(64)) {
        const double start = threadSeconds();
        for (int i = 0; i < 64; ++i) {
            rec = captured;
            const FootingDesign out = DesignFooting(rec, true);
            benchmark::DoNotOptimize(out);
            benchmark::DoNotOptimize(rec);
        }
        designTime += threadSeconds() - start;
        designs += 64;
        state.PauseTiming();
        floorTime += solveSeconds(floorInputs, 64);
        ++floorRounds;
        state.ResumeTiming();
    }
    const std::uint64_t before = LiftedBaseSolves();
    state.counters["passes"] = DesignFooting(rec = captured, true).passes;
    state.counters["solves"] = static_cast<double>(LiftedBaseSolves() - before);
    state.counters["steps"] = rec.BaseStep;
    state.counters["pmin"] = rec.pmin; // 0: a load set lifts part of the base
    state.counters["floor_ns"] = 1e9 * floorTime / floorRounds;
    state.counters["ratio_to_floor"] =
        (designTime / static_cast<double>(designs)) / (floorTime / floorRounds);
}

void BM_DesignFormDefaults(benchmark::State& state, CodeEdition edition) {
    designLoop(state, FormTexts{}, edition);
}

void BM_DesignSixLoadSetsPartialContact(benchmark::State& state, CodeEdition edition) {
    designLoop(state, sixLoadSets(), edition);
}

BENCHMARK_CAPTURE(BM_FloorOneLiftedSolve, GBJ7_89, CodeEdition::Gbj7_89);
BENCHMARK_CAPTURE(BM_FloorOneLiftedSolve, GB50007_2011, CodeEdition::Gb50007_2011);
BENCHMARK_CAPTURE(BM_DesignFormDefaults, GBJ7_89, CodeEdition::Gbj7_89);
BENCHMARK_CAPTURE(BM_DesignFormDefaults, GB50007_2011, CodeEdition::Gb50007_2011);
BENCHMARK_CAPTURE(BM_DesignSixLoadSetsPartialContact, GBJ7_89, CodeEdition::Gbj7_89);
BENCHMARK_CAPTURE(BM_DesignSixLoadSetsPartialContact, GB50007_2011, CodeEdition::Gb50007_2011);

} // namespace
