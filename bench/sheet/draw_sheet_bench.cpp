// Speed of one redraw of the preview: DrawSheet of a finished design into the
// 1279 × 981 preview image, against painting only its background.
#include "sheet/draw_sheet.h"
#include "sheet/qpainter_canvas.h"
#include "sheet/sheet_output.h"

#include "calc/calculate.h"
#include "model/form_texts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

FootingDesign formDefaultsDesign() {
    const FormTexts form;
    TBaseRec rec;
    return CalculateFooting(form, rec, true);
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
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.setBrush(QColor(192, 192, 192));
        painter.drawRect(0, 0, 1279, 981);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Background)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
