// The preview's pan steps copy the sheet from images drawn once per design, zoom
// and drawing scale: the pixels must be those of a drawing of the sheet, for a
// sheet of one page and of two, a sloped footing's slanted lines, the sheet
// across the preview's edges, and after a new design, zoom or drawing scale.
#include "preview_fixtures.h"

#include "sheet_ui/panned_sheet.h"
#include "sheet_ui/preview_image.h"

#include <QComboBox>
#include <QSpinBox>

#include <functional>

namespace {

struct Case {
    const char* name;
    std::function<FootingDesign()> design;
};

const Case kCases[] = {
    {"defaults", [] { return Finished(FormDefaultsDesign()); }},
    {"two pages", [] { return FormDesign(TenLayers(SixLoadsTooSmall(FormTexts{}))); }},
    {"sloped", [] { return SlopedDesign(); }},
};

const SheetSource kSource{"其他", "2023/11/14 22:13:20"};

// The state DrawSheet leaves besides the picture.
QPoint drawnSizes(const TForm7& w) {
    SheetState s = w.sheetState();
    RecordingCanvas rc;
    DrawSheet(s, rc, *w.sheetDesign(), w.sheetInputs());
    return QPoint(s.TextSize, s.PivotY);
}

// Pans by (dx, dy) with the middle button, one redraw.
void pan(Preview& p, int dx, int dy) {
    Drag(p.get<PreviewImage>("ImageM2"), QPoint(600, 400), QPoint(600 + dx, 400 + dy),
         Qt::MiddleButton);
}

// Pan steps: small ones, the sheet's corner across row 0 and column 0, far out
// to every side, the second page into view, and back; text across every edge.
const QPoint kPans[] = {{1, 0},      {0, 1},      {-3, -2},   {40, 25},   {-150, -90},
                        {600, 0},    {0, 500},    {-1400, 0}, {0, -1100}, {0, -1200},
                        {-700, 300}, {900, 2400}, {-5, 7}};

} // namespace

class PreviewRedrawTest : public QObject {
    Q_OBJECT
  private slots:
    // The kept images give a drawing's pixels, and the first drawing with a zoom
    // and scale is a drawing of its own.
    void keptImagesGiveTheDrawingsPixels_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("scale");
        for (int k = 0; k < 3; ++k)
            for (const auto& [zoom, scale] : {std::pair{17, 100}, {25, 50}, {12, 100}})
                QTest::addRow("%s, zoom %d, 1:%d", kCases[k].name, zoom, scale)
                    << k << zoom << scale;
    }
    void keptImagesGiveTheDrawingsPixels() {
        QFETCH(int, which);
        QFETCH(int, zoom);
        QFETCH(int, scale);
        const FootingDesign design = kCases[which].design();
        SheetState s;
        s.SheetScale = 10.0 / zoom;
        s.ScaleDenom = scale;
        const SheetInputs in{kSource.soilText, kSource.dateTimeText};
        const SheetLayout layout = LayOutSheet(s, design, in);
        PannedSheet panned;
        QImage image(kPreviewImageSize, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(!panned.Draw(image, s, design, in, layout)); // drawn directly
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
        int copied = 0;
        for (const QPoint& d : kPans) {
            s.PanX += d.x();
            s.PanY += d.y();
            SheetState drawn = s;
            const QImage expected = RenderSheetImage(drawn, design, in);
            image.fill(Qt::red); // nothing of an earlier picture may show through
            if (!panned.Draw(image, s, design, in, layout)) {
                // A line across the edge: left to a drawing.
                QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
                continue;
            }
            ++copied;
            QCOMPARE(image, expected);
            QCOMPARE(QPoint(s.TextSize, s.PivotY), QPoint(drawn.TextSize, drawn.PivotY));
        }
        QVERIFY(copied >= 4);
    }

    // In the window: a pan step after a new Calculate, a new drawing scale or zoom
    // shows the new sheet, not the one kept before.
    void panAfterANewDesignScaleOrZoomShowsTheNewSheet() {
        Preview p;
        pan(p, 10, 10);
        pan(p, 12, 8);
        QCOMPARE(p.w.image(), ExpectedImage(p.w));
        const QImage defaults = p.w.image();
        const auto step = [&](const char* what) {
            pan(p, 3, -2);
            QVERIFY2(p.w.image() == ExpectedImage(p.w), what);
            pan(p, -1, 4);
            QVERIFY2(p.w.image() == ExpectedImage(p.w), what);
            QCOMPARE(drawnSizes(p.w), QPoint(p.w.sheetState().TextSize, p.w.sheetState().PivotY));
        };

        p.w.DrawIntoImage(kCases[1].design(), kSource);
        step("a new design");
        QVERIFY(p.w.image() != defaults);
        p.get<QComboBox>("ComboBox1")->setEditText(QStringLiteral("50"));
        QCOMPARE(p.w.sheetState().ScaleDenom, 50);
        step("a new drawing scale");
        p.get<QSpinBox>("SpinEdit4")->setValue(14);
        step("a new zoom");
        // Back to the first design with the state as it is now.
        p.w.DrawIntoImage(Finished(p.rec), kSource);
        step("the first design again");
        QVERIFY(p.errors.isEmpty());
    }
};

QTEST_MAIN(PreviewRedrawTest)
#include "preview_redraw_test.moc"
