// Calculate end to end: the main window's capture and design, the sheet drawn
// into the preview, the preview shown modally and closed, and Calculate again.
#include "preview_fixtures.h"

#include "main_window.h"
#include "preview_link.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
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
        bool shown = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &form7, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (form7.isVisible())
                    qFatal("a message box over the preview");
                warnings << box->text();
                box->button(QMessageBox::Ok)->click();
                return;
            }
            if (shown || !form7.isVisible())
                return;
            shown = true;
            QVERIFY(form7.isModal());
            QCOMPARE(modal, &form7);
            if (whileShown)
                whileShown();
            form7.close();
        });
        poll.start();
        QTest::mouseClick(get<QPushButton>(form1, "Button1"), Qt::LeftButton);
        poll.stop();
        if (form7.isVisible())
            qFatal("the preview stayed open after Calculate returned");
        return shown;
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
        // The preview keeps the design it was given, apart from the window's record.
        QVERIFY(w.form7.sheetDesign());
        QCOMPARE(w.form7.sheetDesign()->rec.Bx, w.form1.baseRec().Bx);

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
};

QTEST_MAIN(CalculatePreviewTest)
#include "calculate_preview_test.moc"
