// Calculate end to end: the main window's capture and design, the sheet drawn
// into the preview, the preview shown beside the form (not modally), and
// Calculate again.
#include "preview_fixtures.h"

#include "main_window.h"
#include "preview_link.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

struct Windows {
    TForm1 form1;
    TForm7 form7{&form1};
    QStringList errors;
    QStringList warnings; // message boxes shown before the preview, closed with OK

    Windows() {
        LinkPreview(form1, form7);
        form1.setErrorReporter([this](const QString& m) { errors << "form1: " + m; });
        form7.setErrorReporter([this](const QString& m) { errors << "form7: " + m; });
        form1.show();
    }

    template <class T> T* get(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

    // Presses "计  算"; a message box that comes up first is recorded and closed
    // with OK; `whileShown` runs once the preview is up, and the preview is then
    // closed with its close box. True when the preview showed.
    bool calculate(const std::function<void()>& whileShown = {}) {
        const bool shown = calculateLeavingThePreviewOpen();
        if (!shown)
            return false;
        if (whileShown)
            whileShown();
        form7.close();
        return true;
    }

    // Presses "计  算" (message boxes recorded and closed as above); the preview
    // stays open. True when it is open and not modal.
    bool calculateLeavingThePreviewOpen() {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &form7, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warnings << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start();
        QTest::mouseClick(get<QPushButton>(form1, "Button1"), Qt::LeftButton);
        poll.stop();
        QCoreApplication::processEvents();
        if (!form7.isVisible())
            return false;
        if (form7.isModal() || QApplication::activeModalWidget())
            qFatal("the preview is modal");
        return true;
    }
};

// The results lines of the sheet: the two lines after the rule under the loads.
QStringList resultLines(const TForm7& w) {
    const QStringList lines = SheetLines(w);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith("地基承载力设计值"))
            return {lines[i], lines[i + 1]};
    return {};
}

} // namespace

class CalculatePreviewTest : public QObject {
    Q_OBJECT
  private slots:
    // From the form's defaults; then one input changed and Calculate again, with
    // the zoom chosen in the first showing kept.
    void calculateShowsTheSheetAndAgain() {
        Windows w;
        QStringList lines;
        QString title;
        QVERIFY(w.calculate([&] {
            lines = resultLines(w.form7);
            title = SheetLines(w.form7).value(0);
            QCOMPARE(w.form7.image(), ExpectedImage(w.form7));
            w.get<QSpinBox>(w.form7, "SpinEdit4")->setValue(10);
        }));
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QVERIFY2(w.warnings.isEmpty(), qPrintable(w.warnings.join('\n')));
        QCOMPARE(title, QStringLiteral("*** XX工程 J-1 ***"));
        QCOMPARE(lines,
                 QStringList({"地基承载力设计值f=165.0kPa; 基底面积:14.44m^2; x向选筋:16@150, "
                              "y向选筋:16@150;",
                              "p=158.5kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=131.1kPa≥0;"}));
        // The preview keeps its own copy of the design, apart from the window's record.
        QVERIFY(w.form7.sheetDesign());
        QCOMPARE(w.form7.sheetDesign()->rec.Bx, w.form1.baseRec().Bx);
        QCOMPARE(w.form7.sheetDesign()->rec.A, w.form1.baseRec().A);

        w.get<QLineEdit>(w.form1, "fkEdit")->setText("200.0");
        w.get<QLineEdit>(w.form1, "BaseNameEdit")->setText("J-2");
        QVERIFY(w.calculate([&] {
            lines = resultLines(w.form7);
            title = SheetLines(w.form7).value(0);
            QCOMPARE(w.form7.sheetState().SheetScale, 1.0);
            QCOMPARE(w.form7.image(), ExpectedImage(w.form7));
        }));
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QCOMPARE(title, QStringLiteral("*** J-2 ***"));
        QCOMPARE(lines,
                 QStringList({"地基承载力设计值f=220.0kPa; 基底面积:10.24m^2; x向选筋:16@150, "
                              "y向选筋:16@150;",
                              "p=215.3kPa≤f; pmax=260.6kPa≤1.2f=264.0kPa; pmin=170.0kPa≥0;"}));
    }

    // With hand-entered sizes the entered footing is checked and shown.
    void handEnteredSizesAreShown() {
        Windows w;
        FormTexts texts;
        texts.AutoSizeChk = false;
        texts.BaseStepEdit = std::string("2");
        texts.StringGrid2[0] = {"4.0", "3.6", "0.8"};
        texts.StringGrid2[1] = {"2.0", "1.8", "0.4"};
        w.form1.setFormTexts(texts);
        QStringList lines;
        QVERIFY(w.calculate([&] { lines = resultLines(w.form7); }));
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QCOMPARE(lines,
                 QStringList({"地基承载力设计值f=165.0kPa; 基底面积:14.40m^2; x向选筋:16@150, "
                              "y向选筋:16@150;",
                              "p=158.9kPa≤f; pmax=185.9kPa≤1.2f=198.0kPa; pmin=131.9kPa≥0;"}));
    }

    // A design that fails one of its checks (the edge pressure a hair above 1.2f,
    // within the sizing's tolerance) is told in a message before the preview,
    // with the same text as the batch tool's; the sheet then shows as usual.
    void failedChecksAreToldBeforeThePreview() {
        Windows w;
        FormTexts texts;
        texts.fkEdit = "200.0";
        texts.netabEdit = "2.00";
        texts.netadEdit = "1.60";
        texts.gammaEdit = "18.0";
        texts.gamma0Edit = "18.0";
        texts.dEdit = "1.0";
        texts.LoadGrid[0] = {"5000.0", "50.0", "300.0", "1000.0", "0.0"};
        texts.BxdivByEdit = "2.0";
        texts.BcEdit = "0.30";
        texts.HcEdit = "0.40";
        texts.BaseSizeSnapBox = "200";
        texts.BaseHSnapBox = "50";
        texts.HminEdit = "1500";
        texts.alfabEdit = "1.00";
        texts.alfahEdit = "1.10";
        w.form1.setFormTexts(texts);
        QStringList lines;
        QVERIFY(w.calculate([&] { lines = resultLines(w.form7); }));
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QCOMPARE(w.warnings, QStringList{QStringLiteral("计算完成，但以下验算未满足：\n\n"
                                                        "最大基底压力pmax=280.417kPa，大于1.2f="
                                                        "280.415kPa。")});
        QVERIFY2(lines.value(1).contains(QStringLiteral("kPa>1.2f=280.4kPa")),
                 qPrintable(lines.join('\n')));
    }

    // An error of the capture or of the calculation is reported by the main
    // window and no preview is shown.
    void errorsShowNoPreview_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("capture") << "fkEdit"
                                 << "abc"
                                 << "abc";
        QTest::newRow("value out of range") << "BcEdit"
                                            << "-0.40"
                                            << "“上柱宽bc”应大于0";
        QTest::newRow("calculation") << "fkEdit"
                                     << "10"
                                     << "地基承载力设计值f不大于γG·Ht";
    }

    void errorsShowNoPreview() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Windows w;
        w.get<QLineEdit>(w.form1, field)->setText(text);
        QVERIFY(!w.calculate());
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(w.errors[0].startsWith("form1: "));
        QVERIFY(w.errors[0].contains(message));
    }

    // The preview is not modal: the form takes typing while it is open, the next
    // Calculate redraws it, and a Save or Open in between changes
    // nothing it shows. It opens wide enough for the whole width of the sheet,
    // with the keyboard on the sheet.
    void previewStaysBesideTheForm() {
        Windows w;
        QVERIFY(w.calculateLeavingThePreviewOpen());
        QVERIFY(w.form1.isEnabled());
        const QRect extent =
            SheetExtent(w.form7.sheetState(), *w.form7.sheetDesign(), w.form7.sheetInputs());
        auto* image = w.get<QWidget>(w.form7, "ImageM2");
        QVERIFY2(extent.right() < w.form7.width() - image->x(),
                 qPrintable(
                     QString("sheet %1 wide, window %2").arg(extent.right()).arg(w.form7.width())));
        QVERIFY(QTest::qWaitForWindowActive(&w.form7));
        QCOMPARE(QApplication::focusWidget(), image);

        // Arrows and PgDn scroll the sheet; Tab leads to the zoom.
        QTest::keyClick(image, Qt::Key_Down);
        QCOMPARE(w.form7.sheetState().PanY, -kWheelStepPixels);
        QTest::keyClick(image, Qt::Key_Right);
        QCOMPARE(w.form7.sheetState().PanX, -kWheelStepPixels);
        QTest::keyClick(image, Qt::Key_PageDown);
        QVERIFY(w.form7.sheetState().PanY < -2 * kWheelStepPixels);
        QTest::keyClick(image, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == w.get<QWidget>(w.form7, "SpinEdit4") ||
                focus->parentWidget() == w.get<QWidget>(w.form7, "SpinEdit4"));

        // The form while the preview is open.
        w.form1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form1));
        auto* name = w.get<QLineEdit>(w.form1, "BaseNameEdit");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "J-7");
        QCOMPARE(name->text(), QStringLiteral("J-7"));
        QCOMPARE(SheetLines(w.form7).value(0), QStringLiteral("*** XX工程 J-1 ***"));
        QTest::mouseClick(w.get<QPushButton>(w.form1, "Button1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(w.form7.isVisible());
        QCOMPARE(SheetLines(w.form7).value(0), QStringLiteral("*** J-7 ***"));
        QCOMPARE(w.form7.image(), ExpectedImage(w.form7));
        // Save captures the form into the main window's record; the design shown
        // stays as it was.
        QTemporaryDir dir;
        w.get<QLineEdit>(w.form1, "fkEdit")->setText("1");
        w.form1.setSaveNameAsker(
            [&dir](const QString&, const QString&) { return dir.filePath("j7.FDN"); });
        QTest::mouseClick(w.get<QPushButton>(w.form1, "Button5"), Qt::LeftButton);
        QCOMPARE(w.form1.baseRec().fk, 1.0);
        QCOMPARE(SheetLines(w.form7).value(0), QStringLiteral("*** J-7 ***"));
        QCOMPARE(w.form7.sheetDesign()->rec.fk, 150.0);
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        w.form7.close();
    }

    // The popup menu shows the mouse mode in force; Ctrl+P prints.
    void previewMenuAndPrintKey() {
        Windows w;
        QVERIFY(w.calculateLeavingThePreviewOpen());
        int printDialogs = 0;
        w.form7.setPrintDialog([&printDialogs](QPrinter&) {
            ++printDialogs;
            return false; // cancelled
        });
        QVERIFY(QTest::qWaitForWindowActive(&w.form7));
        QTest::keyClick(w.get<QWidget>(w.form7, "ImageM2"), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printDialogs, 1);

        auto* menu = w.form7.findChild<QMenu*>("PopupMenu1");
        auto* pan = w.form7.findChild<QAction*>("N1");
        auto* zoom = w.form7.findChild<QAction*>("N2");
        const auto checkedWhenShown = [&] {
            QStringList checked;
            QTimer::singleShot(0, [&] {
                for (QAction* a : menu->actions())
                    if (a->isChecked())
                        checked << a->objectName();
                menu->close();
            });
            menu->exec(QPoint(10, 10));
            return checked;
        };
        QCOMPARE(checkedWhenShown(), QStringList());
        pan->trigger();
        QCOMPARE(checkedWhenShown(), QStringList{"N1"});
        zoom->trigger();
        QCOMPARE(checkedWhenShown(), QStringList{"N2"});
        w.form7.findChild<QAction*>("N3")->trigger();
        QCOMPARE(checkedWhenShown(), QStringList());
        w.form7.close();
    }

    // One design has one time: the date line is taken at Calculate, and the
    // preview, the print and the files of that design show it.
    void dateLineIsTakenOncePerCalculate() {
        const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
        qunsetenv("SOURCE_DATE_EPOCH");
        Windows w;
        QVERIFY(w.calculateLeavingThePreviewOpen());
        const std::string first = w.form7.sheetInputs().dateTimeText;
        QTest::qWait(1100);
        QCOMPARE(w.form7.sheetInputs().dateTimeText, first);
        QVERIFY(SheetLines(w.form7).contains(QString::fromStdString(first)));
        QTest::mouseClick(w.get<QPushButton>(w.form1, "Button1"), Qt::LeftButton);
        QVERIFY(w.form7.sheetInputs().dateTimeText != first);
        w.form7.close();
        qputenv("SOURCE_DATE_EPOCH", epoch);
    }
};

QTEST_MAIN(CalculatePreviewTest)
#include "calculate_preview_test.moc"
