// Printing from the preview into a PDF file through the print path, with the
// dialog replaced: one page (two for a ten-layer sheet), the job title, the printer's resolution,
// the pan in printer dots, cancel, no usable resolution, a sheet that cannot be drawn.
#include "preview_fixtures.h"

#include "sheet_ui/print_sheet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include <optional>

namespace {

QString outputPath(const QString& name) {
    QDir().mkpath(PRINT_TEST_OUTPUT_DIR);
    const QString path = QDir(PRINT_TEST_OUTPUT_DIR).filePath(name);
    QFile::remove(path);
    return path;
}

// The dialog as a user who chooses "print to file" at the given resolution.
PrintDialogRunner printToFile(const QString& path, int dpi, int* runs = nullptr) {
    return [=](QPrinter& printer) {
        if (runs)
            ++*runs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(dpi);
        return true;
    };
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Pages" and "Title" as pdfinfo reads them.
QString pdfInfo(const QString& path, const QString& key) {
    const QString info = run("pdfinfo", {path});
    const QRegularExpression re("^" + key + ":[ ]*(.*)$", QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

// Where the first word starting with `start` lies on the page, in points.
std::optional<QPointF> wordAt(const QString& path, const QString& start) {
    const QString html = run("pdftotext", {"-bbox", path, "-"});
    const QRegularExpression word(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)"[^>]*>)re" +
                                  QRegularExpression::escape(start));
    const QRegularExpressionMatch m = word.match(html);
    if (!m.hasMatch())
        return std::nullopt;
    return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// The title line: "***" before the footing name.
std::optional<QPointF> titleAt(const QString& path) {
    return wordAt(path, "***");
}

void clickPrint(Preview& p) {
    p.get<QToolButton>("ToolButton36")->click();
}

} // namespace

class PrintSheetTest : public QObject {
    Q_OBJECT
  private slots:
    void onePageWithTheJobTitle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("footing name") << "XX工程 J-1"
                                      << "Varimo-XX工程 J-1";
        QTest::newRow("no name") << ""
                                 << "Varimo-";
    }

    void onePageWithTheJobTitle() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        Preview p;
        p.rec.BaseName = name.toStdString();
        p.w.DrawIntoImage(Finished(p.rec), SheetSource{});
        const QString path = outputPath("title.pdf");
        int runs = 0;
        p.w.setPrintDialog(printToFile(path, 600, &runs));
        clickPrint(p);
        QVERIFY2(p.errors.isEmpty(), qPrintable(p.errors.join('\n')));
        QCOMPARE(runs, 1);
        QVERIFY(QFile::exists(path));
        QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("1"));
        QCOMPARE(pdfInfo(path, "Title"), title);
        QCOMPARE(p.w.printer().docName(), title);
    }

    // A sheet longer than a page prints on as many pages as the PDF has: the
    // ten-layer sheet's checks and drawings on the second.
    void aLongerSheetOnItsPages() {
        Preview p;
        p.w.DrawIntoImage(FormDesign(TenLayers(FormTexts{})), SheetSource{});
        const QString path = outputPath("ten_layers.pdf");
        p.w.setPrintDialog(printToFile(path, 600));
        clickPrint(p);
        QVERIFY2(p.errors.isEmpty(), qPrintable(p.errors.join('\n')));
        QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("2"));
        const QString second = run("pdftotext", {"-f", "2", "-l", "2", path, "-"});
        QVERIFY(second.contains(QStringLiteral("本基础第2页 共2页")));
        QVERIFY(second.contains(QStringLiteral("地基最终变形量")));
    }

    // One sheet unit is resolution/180 printer dots: the text size is
    // rounded(25 · dpi/180) and the line pitch rounded(1.5 · text size), read
    // back from the page as the distance of lines 1 and 3 (the pitch pins the
    // text size: 124 comes only from 83). Afterwards the preview has its own
    // zoom again and its image is as it was.
    void printerResolutionScalesTheSheet_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pitch");
        QTest::newRow("600 dpi: text 83, pitch 124") << 600 << 124;
        QTest::newRow("300 dpi: text 42, pitch 63") << 300 << 63;
        QTest::newRow("180 dpi: text 25, pitch 38") << 180 << 38;
    }

    void printerResolutionScalesTheSheet() {
        QFETCH(int, dpi);
        QFETCH(int, pitch);
        Preview p;
        p.get<QSpinBox>("SpinEdit4")->setValue(12);
        const QImage before = p.w.image();
        const QString path = outputPath("scale.pdf");
        p.w.setPrintDialog(printToFile(path, dpi));
        clickPrint(p);
        QVERIFY2(p.errors.isEmpty(), qPrintable(p.errors.join('\n')));
        QCOMPARE(p.w.printer().resolution(), dpi);
        const std::optional<QPointF> line1 = titleAt(path), line3 = wordAt(path, "砼C");
        QVERIFY(line1 && line3);
        const double pitchDots = (line3->y() - line1->y()) / 2 * dpi / 72;
        QVERIFY2(qAbs(pitchDots - pitch) < 0.01, qPrintable(QString::number(pitchDots)));
        QCOMPARE(p.w.sheetState().SheetScale, 10.0 / 12);
        QVERIFY(!p.w.sheetState().DrawingToPrinter);
        QCOMPARE(p.w.image(), before);

        // The next redraw of the preview is at the preview's zoom.
        p.get<QAction>("N3")->trigger();
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
    }

    // The preview's pan moves the printed sheet by as many printer dots.
    void panIsTakenAsPrinterDots() {
        Preview p;
        const QString plain = outputPath("unpanned.pdf");
        p.w.setPrintDialog(printToFile(plain, 600));
        clickPrint(p);

        p.get<QAction>("N1")->trigger();
        Drag(p.get<QWidget>("ImageM2"), QPoint(0, 0), QPoint(200, 100));
        const QString panned = outputPath("panned.pdf");
        p.w.setPrintDialog(printToFile(panned, 600));
        clickPrint(p);
        QVERIFY2(p.errors.isEmpty(), qPrintable(p.errors.join('\n')));

        const std::optional<QPointF> a = titleAt(plain), b = titleAt(panned);
        QVERIFY(a && b);
        // 200 and 100 dots at 600 dpi are 24 and 12 points.
        QVERIFY2(qAbs(b->x() - a->x() - 24.0) < 0.05, qPrintable(QString::number(b->x() - a->x())));
        QVERIFY2(qAbs(b->y() - a->y() - 12.0) < 0.05, qPrintable(QString::number(b->y() - a->y())));
        // The title starts 500 sheet units (500/180 inch = 200 points) from the
        // left of the printable area.
        const double left = p.w.printer().pageLayout().paintRectPoints().left();
        QVERIFY2(qAbs(a->x() - left - 200.0) < 0.5, qPrintable(QString::number(a->x() - left)));
    }

    void cancelPrintsNothing() {
        Preview p;
        const QString path = outputPath("cancelled.pdf");
        const SheetState before = p.w.sheetState();
        p.w.setPrintDialog([&](QPrinter& printer) {
            printToFile(path, 600)(printer);
            return false;
        });
        clickPrint(p);
        QVERIFY(!QFile::exists(path));
        QVERIFY(p.errors.isEmpty());
        QCOMPARE(p.w.sheetState().TextSize, before.TextSize);
        QCOMPARE(p.w.sheetState().SheetScale, before.SheetScale);
    }

    // A printer without a usable resolution: the one message of its own, in the
    // error box; no job, nothing changed.
    void noUsableResolution_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -4;
    }

    void noUsableResolution() {
        QFETCH(int, dpi);
        Preview p;
        const QString path = outputPath("no_resolution.pdf");
        const SheetState before = p.w.sheetState();
        p.w.setPrintDialog(printToFile(path, dpi));
        clickPrint(p);
        QCOMPARE(p.errors, QStringList("Could not initialize TDeviceMode structure"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(p.w.sheetState().SheetScale, before.SheetScale);
        QCOMPARE(p.w.sheetState().TextSize, before.TextSize);
        QVERIFY(!p.w.sheetState().DrawingToPrinter);
    }

    // A sheet that cannot be drawn (a design no calculation hands over, with a
    // size beyond whole millimetres) starts no job; the preview keeps its zoom and
    // draws on its image again.
    void drawingErrorStartsNoJob() {
        Preview p;
        const QString path = outputPath("unprintable.pdf");
        p.w.setPrintDialog(printToFile(path, 600));
        FootingDesign unprintable = Finished(p.rec);
        unprintable.rec.Bx[0] = 1e15;
        QVERIFY_THROWS_EXCEPTION(DesignError, p.w.DrawIntoImage(unprintable, SheetSource{}));
        clickPrint(p);
        QCOMPARE(p.errors.size(), 1);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(p.w.sheetState().SheetScale, 10.0 / 17.0);
        QVERIFY(!p.w.sheetState().DrawingToPrinter);

        p.w.DrawIntoImage(Finished(p.rec), SheetSource{SoilText(FormTexts{}), {}});
        p.get<QSpinBox>("SpinEdit4")->setValue(10);
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        p.w.setPrintDialog(printToFile(path, 600));
        clickPrint(p);
        QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("1"));
    }

    // The print path without the window.
    void printSheetRestoresTheScreenState() {
        TBaseRec rec = FormDefaultsDesign();
        SheetState s;
        s.SheetScale = 0.5;
        s.PanX = 7;
        QPrinter printer(QPrinter::HighResolution);
        const QString path = outputPath("direct.pdf");
        PrintSheet(printer, printToFile(path, 1200), s, Finished(rec), FormDefaultsInputs());
        QCOMPARE(s.SheetScale, 0.5);
        QCOMPARE(s.PanX, 7);
        QVERIFY(!s.DrawingToPrinter);
        QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("1"));
        QCOMPARE(PrintJobTitle(rec), QStringLiteral("Varimo-XX工程 J-1"));
    }
};

QTEST_MAIN(PrintSheetTest)
#include "print_sheet_test.moc"
