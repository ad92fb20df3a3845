// The preview window: start state, the pan drag, reset, zoom mode, the zoom spin
// and the scale box, and what survives closing the window.
#include "preview_fixtures.h"

#include "sheet/dxf_export.h"
#include "sheet_ui/preview_image.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// The wheel turned by `angle` (eighths of a degree) over the image at `pos`.
void Wheel(QWidget* image, QPoint pos, QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent e(QPointF(pos), image->mapToGlobal(QPointF(pos)), QPoint(), angle, Qt::NoButton,
                  modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &e);
}

// Runs a small script on the preview: "N1" … "N4" choose a popup entry;
// "drag x0 y0 x1 y1" presses at the first point, moves to the second, releases
// ("mdrag" with the middle button); "wheel dx dy [shift]" turns the wheel.
void run(Preview& p, const QString& script) {
    auto* image = p.get<PreviewImage>("ImageM2");
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList t = step.split(' ', Qt::SkipEmptyParts);
        if (t[0] == "drag" || t[0] == "mdrag") {
            Drag(image, QPoint(t[1].toInt(), t[2].toInt()), QPoint(t[3].toInt(), t[4].toInt()),
                 t[0] == "drag" ? Qt::LeftButton : Qt::MiddleButton);
        } else if (t[0] == "wheel") {
            Wheel(image, QPoint(200, 200), QPoint(t[1].toInt(), t[2].toInt()),
                  t.value(3) == "shift" ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            p.get<QAction>(t[0])->trigger();
        }
    }
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startState() {
        Preview p(false);
        QCOMPARE(p.w.windowTitle(), QStringLiteral("打印"));
        QCOMPARE(p.w.size(), QSize(828, 563));
        QCOMPARE(p.get<QToolButton>("ToolButton36")->text(), QStringLiteral("打印"));
        QCOMPARE(p.get<QToolButton>("DxfButton")->text(), QStringLiteral("DXF"));

        auto* spin = p.get<QSpinBox>("SpinEdit4");
        QCOMPARE(spin->value(), 17);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 50);

        auto* box = p.get<QComboBox>("ComboBox1");
        QVERIFY(box->isEditable());
        QCOMPARE(box->currentText(), QStringLiteral("100"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, QStringList({"10", "20", "50", "100", "150", "200", "300", "400"}));

        auto* image = p.get<PreviewImage>("ImageM2");
        QCOMPARE(image->geometry(), QRect(QPoint(-1, 25), kPreviewImageSize));
        QCOMPARE(image->cursor().shape(), Qt::CrossCursor);

        QStringList entries;
        for (QAction* a : p.get<QMenu>("PopupMenu1")->actions())
            entries << a->objectName() + "=" + a->text();
        QCOMPARE(entries, QStringList({"N1=平移", "N2=缩放", "N3=复原", "N4=适合窗口"}));

        const SheetState& s = p.w.sheetState();
        QCOMPARE(s.SheetScale, 10.0 / 17.0);
        QCOMPARE(s.ScaleDenom, 100);
        QCOMPARE(s.PanX, 0);
        QCOMPARE(s.PanY, 0);
        QVERIFY(!s.DrawingToPrinter);
        const PreviewMouseState& m = p.w.mouseState();
        QVERIFY(!m.PanMode && !m.ZoomMode && !m.MouseIsDown);
        QCOMPARE(QList<int>({m.DownX, m.DownY, m.SavedPanX, m.SavedPanY}),
                 QList<int>({0, 0, 0, 0}));
        QCOMPARE(p.w.sheetDesign(), nullptr);
        QVERIFY(p.errors.isEmpty());
    }

    void mouseScripts_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("panX");
        QTest::addColumn<int>("panY");
        QTest::addColumn<int>("cursor");
        QTest::newRow("pan, one drag")
            << "N1; drag 100 100 130 90" << 30 << -10 << int(Qt::PointingHandCursor);
        QTest::newRow("pan, second drag adds")
            << "N1; drag 100 100 130 90; drag 0 0 5 5" << 35 << -5 << int(Qt::PointingHandCursor);
        QTest::newRow("no mode ignores drags")
            << "drag 100 100 130 90" << 0 << 0 << int(Qt::CrossCursor);
        QTest::newRow("zoom mode ignores drags")
            << "N2; drag 100 100 130 90" << 0 << 0 << int(Qt::SizeAllCursor);
        QTest::newRow("zoom mode keeps the pan")
            << "N1; drag 100 100 130 90; N2; drag 0 0 50 50" << 30 << -10 << int(Qt::SizeAllCursor);
        QTest::newRow("pan again after zoom mode")
            << "N1; drag 100 100 130 90; N2; drag 0 0 50 50; N1; drag 10 10 0 0" << 20 << -20
            << int(Qt::PointingHandCursor);
        QTest::newRow("reset clears the pan")
            << "N1; drag 100 100 130 90; N3" << 0 << 0 << int(Qt::CrossCursor);
        QTest::newRow("drag after reset starts from 0")
            << "N1; drag 0 0 9 9; N3; N1; drag 5 5 6 4" << 1 << -1 << int(Qt::PointingHandCursor);
        QTest::newRow("wheel towards the user shows what is below")
            << "wheel 0 -120" << 0 << -60 << int(Qt::CrossCursor);
        QTest::newRow("two notches away from the user")
            << "wheel 0 240" << 0 << 120 << int(Qt::CrossCursor);
        QTest::newRow("shift and wheel scroll sideways")
            << "wheel 0 -120 shift" << -60 << 0 << int(Qt::CrossCursor);
        QTest::newRow("a wheel's own sideways turn")
            << "wheel -120 0" << -60 << 0 << int(Qt::CrossCursor);
        QTest::newRow("eight eighths of a notch scroll as one notch")
            << QString("wheel 0 -15;").repeated(8) << 0 << -60 << int(Qt::CrossCursor);
        QTest::newRow("touchpad turns sideways add up")
            << QString("wheel 0 -3 shift;").repeated(10) << -15 << 0 << int(Qt::CrossCursor);
        QTest::newRow("a drag goes on from the scrolled sheet")
            << "wheel 0 -120; N1; drag 0 0 10 10" << 10 << -50 << int(Qt::PointingHandCursor);
        QTest::newRow("reset after scrolling")
            << "wheel 0 -120; N3" << 0 << 0 << int(Qt::CrossCursor);
        QTest::newRow("middle button pans without a mode")
            << "mdrag 100 100 130 90" << 30 << -10 << int(Qt::CrossCursor);
        QTest::newRow("middle button pans in zoom mode")
            << "N2; mdrag 100 100 130 90; mdrag 0 0 5 5" << 35 << -5 << int(Qt::SizeAllCursor);
        QTest::newRow("no mode still ignores a left drag after a middle one")
            << "mdrag 100 100 130 90; drag 0 0 50 50" << 30 << -10 << int(Qt::CrossCursor);
    }

    void mouseScripts() {
        QFETCH(QString, script);
        QFETCH(int, panX);
        QFETCH(int, panY);
        QFETCH(int, cursor);
        Preview p;
        run(p, script);
        const SheetState& s = p.w.sheetState();
        QCOMPARE(QPoint(s.PanX, s.PanY), QPoint(panX, panY));
        QCOMPARE(QPoint(p.w.mouseState().SavedPanX, p.w.mouseState().SavedPanY),
                 QPoint(panX, panY));
        QVERIFY(!p.w.mouseState().MouseIsDown);
        QCOMPARE(int(p.get<PreviewImage>("ImageM2")->cursor().shape()), cursor);
        QCOMPARE(s.SheetScale, 10.0 / 17.0);
        QCOMPARE(s.ScaleDenom, 100);
        QCOMPARE(p.w.image(), ExpectedImage(p.w)); // the sheet is drawn where the state says
        QVERIFY(p.errors.isEmpty());
    }

    // A turn too small to move the sheet a pixel draws nothing (the image keeps
    // a mark painted over it); the next turn takes it on and redraws.
    void wheelTurnShortOfAPixelDrawsNothing() {
        Preview p;
        auto* image = p.get<PreviewImage>("ImageM2");
        image->picture().fill(Qt::red);
        Wheel(image, QPoint(200, 200), QPoint(0, -1));
        QCOMPARE(p.w.sheetState().PanY, 0);
        QCOMPARE(p.w.image().pixelColor(0, 0), QColor(Qt::red));
        Wheel(image, QPoint(200, 200), QPoint(0, -1));
        QCOMPARE(p.w.sheetState().PanY, -1);
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QVERIFY(p.errors.isEmpty());
    }

    // Every move of a drag redraws; a move with the button up does nothing.
    void dragRedrawsOnEveryMove() {
        Preview p;
        auto* image = p.get<PreviewImage>("ImageM2");
        run(p, "N1");
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(p.w.mouseState().MouseIsDown);
        QCOMPARE(QPoint(p.w.mouseState().DownX, p.w.mouseState().DownY), QPoint(100, 100));
        QTest::mouseMove(image, QPoint(130, 90));
        QCOMPARE(QPoint(p.w.sheetState().PanX, p.w.sheetState().PanY), QPoint(30, -10));
        QCOMPARE(p.w.mouseState().SavedPanX, 0); // saved only on release
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QTest::mouseMove(image, QPoint(90, 120));
        QCOMPARE(QPoint(p.w.sheetState().PanX, p.w.sheetState().PanY), QPoint(-10, 20));
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(90, 120));

        const QImage after = p.w.image();
        QTest::mouseMove(image, QPoint(300, 300));
        QCOMPARE(QPoint(p.w.sheetState().PanX, p.w.sheetState().PanY), QPoint(-10, 20));
        QCOMPARE(p.w.image(), after);
    }

    // Any button marks the drag; the right button's release opens the menu after
    // the drag has ended.
    void rightButtonOpensTheMenuAfterRelease() {
        Preview p;
        auto* image = p.get<PreviewImage>("ImageM2");
        auto* menu = p.get<QMenu>("PopupMenu1");
        QTest::mousePress(image, Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(p.w.mouseState().MouseIsDown);
        QVERIFY(!menu->isVisible());
        QTest::mouseRelease(image, Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(!p.w.mouseState().MouseIsDown);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }

    // Ctrl and the wheel turn the zoom spin a step per notch; the sheet point
    // under the mouse stays where it is.
    void ctrlWheelZoomsAboutThePointer() {
        Preview p;
        auto* image = p.get<PreviewImage>("ImageM2");
        auto* spin = p.get<QSpinBox>("SpinEdit4");
        run(p, "N1; drag 0 0 40 -25");
        Wheel(image, QPoint(300, 200), QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(spin->value(), 16);
        const SheetState& s = p.w.sheetState();
        QCOMPARE(s.SheetScale, 10.0 / 16);
        // (300 − 40) · 17/16 = 276.25 and (200 + 25) · 17/16 = 239.06 from the pointer.
        QCOMPARE(QPoint(s.PanX, s.PanY), QPoint(24, -39));
        QCOMPARE(QPoint(p.w.mouseState().SavedPanX, p.w.mouseState().SavedPanY), QPoint(24, -39));
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        // Half notches add up; towards the user is farther away.
        Wheel(image, QPoint(300, 200), QPoint(0, -60), Qt::ControlModifier);
        QCOMPARE(spin->value(), 16);
        Wheel(image, QPoint(300, 200), QPoint(0, -60), Qt::ControlModifier);
        QCOMPARE(spin->value(), 17);
        QCOMPARE(s.SheetScale, 10.0 / 17);
        // Never beyond the spin's range.
        spin->setValue(2);
        Wheel(image, QPoint(0, 0), QPoint(0, 600), Qt::ControlModifier);
        QCOMPARE(spin->value(), 1);
        QCOMPARE(s.SheetScale, 10.0);
        QVERIFY(p.errors.isEmpty());
    }

    // "适合窗口" chooses the closest zoom at which the whole sheet shows in the
    // window, with the sheet in the corner.
    void fitToWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("as it opens") << QSize(828, 563);
        QTest::newRow("enlarged") << QSize(1200, 900);
        QTest::newRow("smaller than the sheet at the smallest zoom") << QSize(200, 150);
    }

    void fitToWindow() {
        QFETCH(QSize, window);
        Preview p;
        p.w.resize(window);
        run(p, "N1; drag 0 0 300 200");
        p.get<QSpinBox>("SpinEdit4")->setValue(3);
        run(p, "N4");
        const SheetState& s = p.w.sheetState();
        QCOMPARE(QPoint(s.PanX, s.PanY), QPoint(0, 0));
        QCOMPARE(QPoint(p.w.mouseState().SavedPanX, p.w.mouseState().SavedPanY), QPoint(0, 0));
        const int n = p.get<QSpinBox>("SpinEdit4")->value();
        QCOMPARE(s.SheetScale, 10.0 / n);
        // The window shows the image from its second column and below the tool bar.
        const QRect shown(0, 0, window.width() + 1, window.height() - 25);
        auto extentAt = [&](int zoom) {
            SheetState t = s;
            t.SheetScale = 10.0 / zoom;
            return SheetExtent(t, *p.w.sheetDesign(), p.w.sheetInputs());
        };
        // At the smallest zoom the spin has, a sheet may still be larger than a small window.
        QVERIFY2(n == 50 || shown.contains(extentAt(n).bottomRight()),
                 qPrintable(QString::number(n)));
        if (n > 1)
            QVERIFY(!shown.contains(extentAt(n - 1).bottomRight()));
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QVERIFY(p.errors.isEmpty());
    }

    // Reset leaves the zoom and the drawing scale as they are.
    void resetKeepsZoomAndScale() {
        Preview p;
        p.get<QSpinBox>("SpinEdit4")->setValue(10);
        p.get<QComboBox>("ComboBox1")->setCurrentIndex(2); // "50"
        run(p, "N1; drag 100 100 130 90");
        run(p, "N3");
        const SheetState& s = p.w.sheetState();
        QCOMPARE(s.SheetScale, 1.0);
        QCOMPARE(s.ScaleDenom, 50);
        QCOMPARE(QPoint(s.PanX, s.PanY), QPoint(0, 0));
        QVERIFY(!p.w.mouseState().PanMode && !p.w.mouseState().ZoomMode);
        QCOMPARE(p.get<QSpinBox>("SpinEdit4")->value(), 10);
        QCOMPARE(p.get<QComboBox>("ComboBox1")->currentText(), QStringLiteral("50"));
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
    }

    void zoomSpin_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("scale");
        QTest::newRow("10: one pixel per sheet unit") << 10 << 1.0;
        QTest::newRow("1: largest") << 1 << 10.0;
        QTest::newRow("50: smallest") << 50 << 0.2;
        QTest::newRow("17: start") << 17 << 10.0 / 17.0;
    }

    void zoomSpin() {
        QFETCH(int, value);
        QFETCH(double, scale);
        Preview p;
        run(p, "N1; drag 0 0 40 -25");
        p.get<QSpinBox>("SpinEdit4")->setValue(value == 17 ? 16 : 17);
        p.get<QSpinBox>("SpinEdit4")->setValue(value);
        QCOMPARE(p.w.sheetState().SheetScale, scale);
        QCOMPARE(QPoint(p.w.sheetState().PanX, p.w.sheetState().PanY), QPoint(40, -25));
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
    }

    // Typed into the spin: a value below 1 cannot be entered, and nothing is
    // drawn at a zoom of 0 or less; leaving the text brings it into the range.
    void zoomSpinTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("whileTyping");
        QTest::addColumn<int>("afterEnter");
        QTest::newRow("in range") << "25" << 25 << 25;
        QTest::newRow("zero") << "0" << 17 << 1;
        QTest::newRow("negative") << "-5" << 5 << 5;        // the sign is refused, the digit taken
        QTest::newRow("above the range") << "60" << 6 << 6; // the 0 is refused
        QTest::newRow("letters") << "ab" << 17 << 17;
    }

    void zoomSpinTyped() {
        QFETCH(QString, typed);
        QFETCH(int, whileTyping);
        QFETCH(int, afterEnter);
        Preview p;
        auto* spin = p.get<QSpinBox>("SpinEdit4");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->value(), whileTyping);
        QCOMPARE(p.w.sheetState().SheetScale, 10.0 / whileTyping);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), afterEnter);
        QCOMPARE(p.w.sheetState().SheetScale, 10.0 / afterEnter);
        QVERIFY(p.w.sheetState().SheetScale > 0);
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QVERIFY(p.errors.isEmpty());
    }

    // Each text the box shows is taken when it is a whole positive number; any
    // other text leaves the scale and the sheet as they were, without a message.
    void scaleTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("denom");
        QTest::newRow("from the list") << "200" << 200;
        QTest::newRow("not in the list") << "75" << 75;
        QTest::newRow("blanks around") << " 250 " << 250;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("empty") << "" << 100;
        QTest::newRow("letters") << "abc" << 100;
        QTest::newRow("digits and letters") << "12a" << 100;
        QTest::newRow("zero") << "0" << 100;
        QTest::newRow("negative") << "-5" << 100;
        QTest::newRow("decimal") << "1.5" << 100;
        QTest::newRow("too large") << "99999999999" << 100;
    }

    void scaleTexts() {
        QFETCH(QString, text);
        QFETCH(int, denom);
        Preview p;
        const QImage before = p.w.image();
        p.get<QComboBox>("ComboBox1")->setEditText(text);
        QCOMPARE(p.w.sheetState().ScaleDenom, denom);
        if (denom == 100)
            QCOMPARE(p.w.image(), before);
        else
            QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QVERIFY(p.errors.isEmpty());
    }

    // Typed key by key, every intermediate number is drawn; leaving the box with
    // a text that is no scale shows the scale in force again.
    void scaleTyped() {
        Preview p;
        auto* box = p.get<QComboBox>("ComboBox1");
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(p.w.sheetState().ScaleDenom, 100);
        QTest::keyClick(box->lineEdit(), '1');
        QCOMPARE(p.w.sheetState().ScaleDenom, 1); // taken as typed, no completion
        QCOMPARE(box->currentText(), QStringLiteral("1"));
        QTest::keyClicks(box->lineEdit(), "5x");
        QCOMPARE(p.w.sheetState().ScaleDenom, 15);
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->currentText(), QStringLiteral("15"));
        QCOMPARE(p.w.sheetState().ScaleDenom, 15);
        QVERIFY(p.errors.isEmpty());
    }

    // Zoom, scale, pan and mode are kept when the window closes and the next
    // Calculate draws with them.
    void stateSurvivesClosing() {
        Preview p;
        p.w.show();
        p.get<QSpinBox>("SpinEdit4")->setValue(12);
        p.get<QComboBox>("ComboBox1")->setEditText("300");
        run(p, "N1; drag 10 10 60 30");
        p.w.close();
        QVERIFY(!p.w.isVisible());

        p.rec = FormDefaultsDesign();
        const FormTexts form;
        p.w.DrawIntoImage(Finished(p.rec), SheetSource{SoilText(form), {}});
        p.w.show();
        const SheetState& s = p.w.sheetState();
        QCOMPARE(s.SheetScale, 10.0 / 12);
        QCOMPARE(s.ScaleDenom, 300);
        QCOMPARE(QPoint(s.PanX, s.PanY), QPoint(50, 20));
        QVERIFY(p.w.mouseState().PanMode);
        QCOMPARE(p.get<PreviewImage>("ImageM2")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        run(p, "drag 0 0 1 1");
        QCOMPARE(QPoint(s.PanX, s.PanY), QPoint(51, 21));
    }

    void dxfFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("as engineers name them") << "综合楼 J-3"
                                                << "综合楼 J-3.dxf";
        QTest::newRow("path and reserved characters") << "J/1\\2:3*?\"<>|"
                                                      << "J_1_2_3______.dxf";
        QTest::newRow("line break") << "A\nB"
                                    << "A_B.dxf";
        QTest::newRow("blank") << "  "
                               << "基础.dxf";
    }

    void dxfFileNames() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(DxfFileName(name.toStdString()), file);
    }

    // The DXF button asks where to save, suggesting the footing's name, and
    // writes the drawings at the preview's drawing scale; the next suggestion is
    // in the same folder.
    void dxfSavesWhereTheDialogSays() {
        Preview p;
        p.get<QComboBox>("ComboBox1")->setEditText("50");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList asked;
        p.w.setSaveDialog([&](const QString& suggested, const QString& filter) {
            asked << suggested << filter;
            return dir.filePath(QStringLiteral("J-1")); // no extension typed
        });
        p.get<QToolButton>("DxfButton")->click();
        QCOMPARE(asked, QStringList({DxfFileName(p.rec.BaseName), "DXF 图形 (*.dxf)"}));
        QFile file(dir.filePath(QStringLiteral("J-1.dxf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 FootingDxfBytes(p.w.sheetState(), *p.w.sheetDesign(), p.w.sheetInputs()));
        QVERIFY(p.errors.isEmpty());

        asked.clear();
        p.get<QToolButton>("DxfButton")->click();
        QCOMPARE(QFileInfo(asked.value(0)).absolutePath(),
                 QFileInfo(dir.path()).absoluteFilePath());
    }

    void dxfCancelledOrUnwritable() {
        Preview p;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString answer;
        p.w.setSaveDialog([&](const QString&, const QString&) { return answer; });
        p.get<QToolButton>("DxfButton")->click(); // cancelled
        QVERIFY(p.errors.isEmpty());

        answer = dir.filePath(QStringLiteral("missing/J-1.dxf"));
        p.get<QToolButton>("DxfButton")->click();
        QCOMPARE(p.errors.size(), 1);
        QVERIFY2(p.errors[0].contains(answer), qPrintable(p.errors[0]));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());

        Preview empty(false); // nothing calculated yet: no dialog
        bool askedEmpty = false;
        empty.w.setSaveDialog([&](const QString&, const QString&) {
            askedEmpty = true;
            return QString();
        });
        empty.get<QToolButton>("DxfButton")->click();
        QVERIFY(!askedEmpty);
    }

    // The preview keeps its own copy of the design: what becomes of the record it
    // came from afterwards changes no redraw.
    void redrawsTheDesignItWasGiven() {
        Preview p;
        const QImage before = p.w.image();
        p.rec.Loads.resize(0);
        p.rec.BaseName = "changed";
        p.get<QSpinBox>("SpinEdit4")->setValue(10);
        p.get<QSpinBox>("SpinEdit4")->setValue(17);
        QVERIFY(p.errors.isEmpty());
        QCOMPARE(p.w.image(), before);
        QCOMPARE(p.w.sheetDesign()->rec.BaseName, "XX工程 J-1");
    }
};

QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
