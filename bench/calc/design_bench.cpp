// Speed of the whole automatic design under each code edition: the form's
// defaults, and six load sets of which several lift part of the base.
#include "calc/footing_design.h"
#include "model/form_texts.h"

#include <benchmark/benchmark.h>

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

void designLoop(benchmark::State& state, const FormTexts& form, CodeEdition edition) {
    TBaseRec captured;
    CaptureForm(form, captured);
    captured.Code = edition;
    TBaseRec rec = captured;
    for (auto _ : state) {
        rec = captured;
        const FootingDesign out = DesignFooting(rec, true);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(rec);
    }
    state.counters["passes"] = DesignFooting(rec = captured, true).passes;
    state.counters["steps"] = rec.BaseStep;
    state.counters["pmin"] = rec.pmin; // 0: a load set lifts part of the base
}

void BM_DesignFormDefaults(benchmark::State& state, CodeEdition edition) {
    designLoop(state, FormTexts{}, edition);
}

void BM_DesignSixLoadSetsPartialContact(benchmark::State& state, CodeEdition edition) {
    designLoop(state, sixLoadSets(), edition);
}

BENCHMARK_CAPTURE(BM_DesignFormDefaults, GBJ7_89, CodeEdition::Gbj7_89);
BENCHMARK_CAPTURE(BM_DesignFormDefaults, GB50007_2011, CodeEdition::Gb50007_2011);
BENCHMARK_CAPTURE(BM_DesignSixLoadSetsPartialContact, GBJ7_89, CodeEdition::Gbj7_89);
BENCHMARK_CAPTURE(BM_DesignSixLoadSetsPartialContact, GB50007_2011, CodeEdition::Gb50007_2011);

} // namespace
