// The calculation book against its floor, in one run: CPU per sheet page of
// `varimo-batch --loads TABLE --book` (1000 footings, the executable as users run
// it) beside a bare QPdfWriter that draws, on as many pages, the texts, lines and
// shapes of one real sheet page with plain QPainter calls (its texts shaped by
// drawText, nothing recorded, nothing designed). With VARIMO_BATCH_BEFORE naming
// another build's executable, that build's book is run in the same iterations.
#include "batch_runs.h"

#include "cli/project_design.h"
#include "io/load_table.h"
#include "model/form_texts.h"
#include "sheet/draw_sheet.h"
#include "sheet/sheet_fonts.h"
#include "sheet/sheet_output.h"
#include "sheet/sheet_primitives.h"
#include "sheet/sheet_recording.h"
#include "sheet/sheet_state.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kSheets = 1000;

// The same load table as BM_ExecutableBook.
QString writeTable(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("loads.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(TwoLoadSetTable(kSheets));
    return path;
}

// CPU seconds (user + system, all threads) of one book made by `exe`, or < 0.
double bookCpuSeconds(const char* exe, const QString& table, const QString& book) {
    const std::optional<rusage> usage = RunBatchOnTable(exe, table, "--book", book);
    return usage ? Seconds(usage->ru_utime) + Seconds(usage->ru_stime) : -1;
}

// One sheet page as plain painter calls: where each text starts on its baseline,
// each line, rectangle and ellipse, and the brush and pen they are drawn with.
struct FloorOp {
    enum class Kind { Line, Rect, Ellipse, Text, Brush, Pen } kind;
    QPointF a, b; // a line's ends, a box's corners; a text's place and offset
    QString text = {};
    int font = 0;
    double angle = 0; // a text's, degrees clockwise on the page
    QColor colour = {};
};

struct FloorPage {
    std::vector<QFont> fonts;
    std::vector<FloorOp> ops;
};

// The page of the table's first footing as the book draws it, captured once into
// a recording and turned into painter calls.
FloorPage capturePage(QSize device, const QString& table) {
    const DesignTemplate templ =
        OpenDesignTemplate(VARIMO_IO_FIXTURES "/defaults.FDN", QStringLiteral("defaults.FDN"), {});
    const ProjectDesign d = DesignLoadRow(templ, ReadLoadTable(table).rows.at(0), table);
    SheetState s;
    s.SheetScale = kSheetPdfResolution / 180.0;
    s.DrawingToPrinter = true;
    s.ScaleDenom = 100;
    s.PanY = RoundToDevice(25 * s.SheetScale);
    RecordingCanvas rec = MeasuredRecording(device.width(), device.height(), kSheetPdfResolution);
    DrawSheetPage(s, rec, d.design, SheetInputs{SoilText(d.form), "2026-12-17 03:00"}, 0);

    FloorPage page;
    std::map<std::pair<std::string, int>, int> fontIndex;
    QBuffer nowhere;
    QPdfWriter probe(&nowhere);
    probe.setResolution(kSheetPdfResolution);
    for (const CanvasOp& op : rec.Ops()) {
        using K = CanvasOp::Kind;
        const auto colour = [&] { return QColor(op.colour.r, op.colour.g, op.colour.b); };
        switch (op.kind) {
        case K::LineTo:
            page.ops.push_back({FloorOp::Kind::Line, QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)});
            break;
        case K::Rectangle:
        case K::Ellipse:
            page.ops.push_back(
                {op.kind == K::Rectangle ? FloorOp::Kind::Rect : FloorOp::Kind::Ellipse,
                 QPointF(std::min(op.x1, op.x2), std::min(op.y1, op.y2)),
                 QPointF(std::max(op.x1, op.x2), std::max(op.y1, op.y2))});
            break;
        case K::SetBrushColor:
            page.ops.push_back({FloorOp::Kind::Brush, {}, {}, {}, 0, 0, colour()});
            break;
        case K::SetPenColor:
            page.ops.push_back({FloorOp::Kind::Pen, {}, {}, {}, 0, 0, colour()});
            break;
        case K::Text: {
            const auto key = std::make_pair(op.font.face, op.font.height);
            auto it = fontIndex.find(key);
            if (it == fontIndex.end()) {
                it = fontIndex.emplace(key, static_cast<int>(page.fonts.size())).first;
                page.fonts.push_back(MakeSheetFont(op.font));
            }
            const QFontMetricsF m(page.fonts[static_cast<std::size_t>(it->second)], &probe);
            double dx = 0;
            if ((op.align & TextAlign::Center) == TextAlign::Center)
                dx = -op.width / 2;
            else if (op.align & TextAlign::Right)
                dx = -op.width;
            const double dy = (op.align & TextAlign::Baseline) == TextAlign::Baseline ? 0
                              : (op.align & TextAlign::Bottom)                        ? -m.descent()
                                                                                      : m.ascent();
            FloorOp t{FloorOp::Kind::Text, QPointF(op.x1, op.y1),
                      QPointF(dx, dy),     QString::fromStdString(op.text),
                      it->second,          -op.font.escapement / 10.0};
            page.ops.push_back(std::move(t));
            break;
        }
        default:
            break;
        }
    }
    return page;
}

// `pages` pages of the captured sheet with a header line, its rule and a page
// number, as the book puts them around each sheet.
void drawFloor(const QString& path, const FloorPage& page, int pages) {
    QPdfWriter pdf(path);
    pdf.setResolution(kSheetPdfResolution);
    pdf.setPageLayout(SheetPdfPageLayout(QPageLayout::Portrait));
    const QFont text = MakeSheetFont({"宋体", -RoundToDevice(25 * kSheetPdfResolution / 180.0), 0});
    QPainter p(&pdf);
    const double width = pdf.width();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            pdf.newPage();
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::white);
        for (const FloorOp& op : page.ops) {
            switch (op.kind) {
            case FloorOp::Kind::Line:
                p.drawLine(op.a, op.b);
                break;
            case FloorOp::Kind::Rect:
                p.drawRect(QRectF(op.a, op.b));
                break;
            case FloorOp::Kind::Ellipse:
                p.drawEllipse(QRectF(op.a, op.b));
                break;
            case FloorOp::Kind::Brush:
                p.setBrush(op.colour);
                break;
            case FloorOp::Kind::Pen:
                p.setPen(QPen(op.colour, 0));
                break;
            case FloorOp::Kind::Text:
                p.setFont(page.fonts[static_cast<std::size_t>(op.font)]);
                if (op.angle != 0) {
                    p.save();
                    p.translate(op.a);
                    p.rotate(op.angle);
                    p.drawText(op.b, op.text);
                    p.restore();
                } else {
                    p.drawText(op.a + op.b, op.text);
                }
                break;
            }
        }
        p.setFont(text);
        p.setPen(QPen(Qt::black, 0));
        p.drawText(QPointF(0, 150), QStringLiteral("J-%1    类型 J-%2").arg(i + 1).arg(i % 14));
        p.drawLine(QPointF(0, 200), QPointF(width, 200));
        p.drawText(QPointF(width / 2 - 600, pdf.height() - 30),
                   QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(pages));
    }
    p.end();
}

double selfCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

// ratio_to_floor: CPU per sheet page of the book over the floor's per page, the
// two (and the other build's book) run one after the other in each iteration.
void BM_BookAgainstFloor(benchmark::State& state) {
    QTemporaryDir dir;
    const QString table = writeTable(dir);
    const QSize device =
        SheetPdfPageLayout(QPageLayout::Portrait).paintRectPixels(kSheetPdfResolution).size();
    const FloorPage page = capturePage(device, table);
    // The heap settings of varimo-batch: page buffers kept, not mapped and trimmed
    // again for every page.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const char* before = std::getenv("VARIMO_BATCH_BEFORE");
    QDir(dir.path()).mkpath(QStringLiteral("before")); // the same file name: the same title
    double floorCpu = 0, bookCpu = 0, beforeCpu = 0;
    for (auto _ : state) {
        const double t0 = selfCpuSeconds();
        drawFloor(dir.filePath(QStringLiteral("floor.pdf")), page, kSheets);
        floorCpu += selfCpuSeconds() - t0;
        const double book =
            bookCpuSeconds(VARIMO_BATCH_EXE, table, dir.filePath(QStringLiteral("book.pdf")));
        const double old =
            before ? bookCpuSeconds(before, table, dir.filePath(QStringLiteral("before/book.pdf")))
                   : 0;
        if (book < 0 || old < 0) {
            state.SkipWithError("varimo-batch failed");
            return;
        }
        bookCpu += book;
        beforeCpu += old;
    }
    const double n = static_cast<double>(state.iterations()) * kSheets;
    state.counters["floor_ms_per_page"] = floorCpu * 1000 / n;
    state.counters["book_ms_per_page"] = bookCpu * 1000 / n;
    state.counters["ratio_to_floor"] = bookCpu / floorCpu;
    if (before) {
        state.counters["before_ms_per_page"] = beforeCpu * 1000 / n;
        state.counters["before_ratio_to_floor"] = beforeCpu / floorCpu;
    }
    // The same drawing gives about as many bytes a page.
    state.counters["floor_kb_per_page"] =
        static_cast<double>(QFileInfo(dir.filePath(QStringLiteral("floor.pdf"))).size()) / 1024 /
        kSheets;
    state.counters["book_kb_per_page"] =
        static_cast<double>(QFileInfo(dir.filePath(QStringLiteral("book.pdf"))).size()) / 1024 /
        kSheets;
}
BENCHMARK(BM_BookAgainstFloor)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

} // namespace
