// Speed of one redraw of the preview: DrawSheet of a finished design into the
// 1279 × 981 preview image, against painting only its background (the floor).
// BM_PreviewRedraw drives the preview window itself and times, one after the
// other in every iteration, the floor, a pan step (a redraw after the first
// draw of the design) and a first draw, in process CPU time.
#include "sheet/draw_sheet.h"
#include "sheet/qpainter_canvas.h"
#include "sheet/sheet_fixtures.h"
#include "sheet/sheet_output.h"
#include "sheet_ui/preview_window.h"

#include "calc/calculate.h"
#include "model/form_texts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

FootingDesign formDefaultsDesign() {
    const FormTexts form;
    TBaseRec rec;
    return CalculateFooting(form, rec, true);
}

// The background the sheet paints first: what any redraw must do at least.
void fillBackground(QImage& image) {
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(0, 0, 1279, 981);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_DrawSheet(benchmark::State& state) {
    const FootingDesign design = formDefaultsDesign();
    const FormTexts form;
    const SheetInputs in{SoilText(form), "2023/11/14 22:13:20"};
    QImage image(kPreviewImageSize, QImage::Format_RGB32);
    SheetState s;
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        DrawSheet(s, canvas, design, in);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Background(benchmark::State& state) {
    QImage image(kPreviewImageSize, QImage::Format_RGB32);
    for (auto _ : state)
        fillBackground(image);
}
BENCHMARK(BM_Background)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// CPU seconds of the whole process (Qt may paint on helper threads).
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The iteration's time is the pan step; counters: floor_ms, first_ms, and the
// ratios of the pan step and of the first draw to the floor.
void previewRedraw(benchmark::State& state, const FormTexts& form) {
    TBaseRec rec;
    const FootingDesign design = CalculateFooting(form, rec, form.AutoSizeChk);
    const SheetSource source{SoilText(form), "2023/11/14 22:13:20"};
    TForm7 w;
    int errors = 0;
    w.setErrorReporter([&errors](const QString&) { ++errors; });
    w.DrawIntoImage(design, source);
    w.panModeChosen();
    w.imagePressed(Qt::LeftButton, QPoint(600, 400));
    QImage floorImage(kPreviewImageSize, QImage::Format_RGB32);
    double floor = 0, pan = 0, first = 0;
    int step = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        fillBackground(floorImage);
        const double t1 = cpuSeconds();
        // One pixel right and back, as a slow drag moves.
        w.imageMoved(QPoint(600 + (++step & 1), 400));
        const double t2 = cpuSeconds();
        w.DrawIntoImage(design, source);
        const double t3 = cpuSeconds();
        floor += t1 - t0;
        pan += t2 - t1;
        first += t3 - t2;
        state.SetIterationTime(t2 - t1);
    }
    if (errors > 0)
        state.SkipWithError("the preview reported an error");
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1e3 * floor / n;
    state.counters["first_ms"] = 1e3 * first / n;
    state.counters["ratio_to_floor"] = pan / floor;
    state.counters["first_to_floor"] = first / floor;
}

void BM_PreviewRedraw_Defaults(benchmark::State& state) {
    previewRedraw(state, FormTexts{});
}
BENCHMARK(BM_PreviewRedraw_Defaults)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Ten soil layers and six load sets: a sheet of two pages, one under the other.
void BM_PreviewRedraw_TwoPages(benchmark::State& state) {
    previewRedraw(state, TenLayers(SixLoadsTooSmall(FormTexts{})));
}
BENCHMARK(BM_PreviewRedraw_TwoPages)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
