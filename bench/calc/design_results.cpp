// Prints every number of 20 000 generated designs to 17 significant digits, so
// that the output of two builds can be compared with diff: a change meant to keep
// the results bit for bit shows no difference, one that may move last bits shows
// which. The designs are the same on every run (a fixed generator): columns,
// one to six load sets (many outside the kern), every edition, stepped and sloped.
//
//   design_results [count] > results.txt
#include "calc/footing_design.h"
#include "model/design_error.h"
#include "model/form_texts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// GCC 12 at -O3 reports a false overlap in the inlined std::string assignment of
// the generated form (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

// splitmix64: the same sequence with every compiler and library.
struct Generator {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi].
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // A form entry with one decimal in [lo, hi].
    std::string tenths(int lo, int hi) {
        const int v = between(10 * lo, 10 * hi);
        char text[32];
        std::snprintf(text, sizeof text, "%s%d.%d", v < 0 ? "-" : "", std::abs(v) / 10,
                      std::abs(v) % 10);
        return text;
    }
};

// One load set: F, Mx, My, Qx, Qy; the moments up to about half of F times a
// metre, so that many resultants leave the kern of the plan the bearing asks for.
std::array<std::string, 5> loadRow(Generator& g, int Flo, int Fhi) {
    const int F = g.between(Flo, Fhi);
    const int M = std::abs(F) / 2 + 50;
    return {std::to_string(F) + ".0", g.tenths(-M, M), g.tenths(-M, M), g.tenths(-150, 150),
            g.tenths(-150, 150)};
}

// Metres with two decimals: hundredths / 100.
std::string metres(int hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

FormTexts generated(Generator& g, int index) {
    FormTexts form;
    const int edition = index % 3;
    form.CodeBox = static_cast<CodeEdition>(edition);
    form.BcEdit = metres(g.between(3, 12) * 5);
    form.HcEdit = metres(g.between(3, 12) * 5);
    form.BxdivByEdit = g.tenths(1, 2);
    // Formatted, not `to_string(...) + ".0"`: GCC 12 warns falsely there (-Wrestrict).
    char fk[16];
    std::snprintf(fk, sizeof fk, "%d.0", g.between(8, 30) * 10);
    form.fkEdit = fk;
    if (g.between(0, 2) == 0) {
        form.ShapeBox = "1";
        form.SlopeEdgeEdit = std::to_string(g.between(4, 8) * 50);
        form.LedgeEdit = std::to_string(g.between(1, 4) * 25);
    }
    if (edition == 2) {
        // Load cases: D, L, and at times a wind and an earthquake case.
        form.CaseGrid[0] = loadRow(g, 500, 4000);
        form.CaseGrid[1] = loadRow(g, 100, 1000);
        if (g.between(0, 1) == 1)
            form.CaseGrid[2] = loadRow(g, -100, 100);
        if (g.between(0, 2) == 0)
            form.CaseGrid[4] = loadRow(g, -100, 100);
    } else {
        const int n = g.between(1, 6);
        form.LoadNumEdit = std::to_string(n);
        for (int k = 0; k < n; ++k)
            form.LoadGrid[static_cast<std::size_t>(k)] = loadRow(g, 100, 4000);
    }
    return form;
}

void number(double v) {
    std::printf(" %.17g", v);
}

void numbers(const char* name, const std::array<double, 7>& a) {
    std::printf("%s", name);
    for (const double v : a)
        number(v);
    std::printf("\n");
}

void print(const FootingDesign& d) {
    const TBaseRec& r = d.rec;
    std::printf("passes %d steps %d bars %s %s\n", d.passes, r.BaseStep, r.BarsX.c_str(),
                r.BarsY.c_str());
    numbers("Bx", r.Bx);
    numbers("By", r.By);
    numbers("H", r.H);
    std::printf("results");
    for (const double v :
         {r.f, r.A, r.G, r.p, r.pmax, r.pmin, r.Mx, r.My, r.Asx, r.Asy, r.ft, r.fc, r.fy})
        number(v);
    std::printf("\n");
    for (const StepTableRow& s : d.steps) {
        std::printf("row %d %d %d %d", s.i, s.mxCombination, s.myCombination,
                    s.punchingCombination);
        for (const double v :
             {s.Bx, s.By, s.H, s.Mx, s.My, s.Asx, s.Asy, s.rx, s.ry, s.h0, s.needX, s.needY})
            number(v);
        std::printf("\n");
    }
    for (const Check& c : d.checks) {
        std::printf("check %s %d %s", c.id.c_str(), c.met ? 1 : 0,
                    c.combination ? c.combination->name.c_str() : "-");
        number(c.demand);
        number(c.capacity);
        number(c.ratio);
        std::printf("\n");
    }
    for (const GoverningResult& g : d.governing)
        std::printf("governing %s %s\n", g.id.c_str(), g.combination.name.c_str());
    for (const std::string& w : d.warnings)
        std::printf("warning %s\n", w.c_str());
    std::printf("soil");
    number(d.soil.pk);
    number(d.soil.pq);
    std::printf("\nquantities");
    const FootingQuantities& q = d.quantities;
    for (const double v : {q.concrete, q.blinding, q.formwork, q.steel, q.steelPerConcrete})
        number(v);
    std::printf("\n");
    for (const BarScheduleRow& b : q.bars) {
        std::printf("bar %s %d %d", b.mark.c_str(), b.d, b.count);
        number(b.length);
        number(b.totalLength);
        number(b.mass);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    Generator g{20261217};
    for (int i = 0; i < count; ++i) {
        const FormTexts form = generated(g, i);
        std::printf("design %d\n", i);
        try {
            TBaseRec rec;
            CaptureForm(form, rec);
            print(DesignFooting(rec, true));
        } catch (const DesignError& e) {
            std::printf("error %s\n", e.what());
        }
    }
    return 0;
}
