// A preview window over the footing the form's defaults design, with the error
// box replaced by a recorder.
#pragma once

#include "sheet/sheet_fixtures.h"

#include "sheet/draw_sheet.h"
#include "sheet/recording_canvas.h"
#include "sheet/sheet_output.h"
#include "sheet_ui/preview_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QtTest>

struct Preview {
    TForm7 w;
    TBaseRec rec = FormDefaultsDesign();
    QStringList errors;

    explicit Preview(bool draw = true) {
        w.setErrorReporter([this](const QString& m) { errors << m; });
        if (draw) {
            const FormTexts form;
            w.DrawIntoImage(Finished(rec), SheetSource{SoilText(form), {}});
        }
    }

    template <class T> T* get(const QString& name) {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
};

// The sheet of the preview's design as a separate drawing would show it with the
// given state: what the image must hold.
inline QImage ExpectedImage(const TForm7& w, SheetState s) {
    return RenderSheetImage(s, *w.sheetDesign(), w.sheetInputs());
}

inline QImage ExpectedImage(const TForm7& w) {
    return ExpectedImage(w, w.sheetState());
}

// The text lines of the preview's current sheet, top to bottom.
inline QStringList SheetLines(const TForm7& w) {
    SheetState s = w.sheetState();
    RecordingCanvas rc;
    DrawSheet(s, rc, *w.sheetDesign(), w.sheetInputs());
    QStringList lines;
    for (const std::string& l : TextLineList(rc))
        lines << QString::fromStdString(l);
    return lines;
}

// A drag with a button (the left one unless said) in image pixels. Sent
// directly: QTest would take the point (0, 0) for the centre of the widget.
inline void Drag(QWidget* image, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    auto send = [image](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                        QPoint pos) {
        QMouseEvent e(type, QPointF(pos), image->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(image, &e);
    };
    send(QEvent::MouseButtonPress, button, button, from);
    send(QEvent::MouseMove, Qt::NoButton, button, to);
    send(QEvent::MouseButtonRelease, button, Qt::NoButton, to);
}
