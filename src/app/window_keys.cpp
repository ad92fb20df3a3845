#include "window_keys.h"

#include "sheet_ui/preview_image.h"
#include "sheet_ui/preview_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {

void pressOn(QWidget* window, const QKeySequence& keys, const char* button) {
    auto* target = window->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!target)
        return;
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, target, [target] {
        if (target->isEnabled() && target->isVisible())
            target->click();
    });
}

// Arrow keys and PgUp/PgDn on the sheet scroll it as the wheel does: an arrow
// one notch, a page most of the window's height or width.
class SheetKeys : public QObject {
  public:
    SheetKeys(TForm7& preview, PreviewImage* image) : QObject(image), preview_(preview) {
        image->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        constexpr int kNotch = 120;
        const int pageNotches = std::max(1, preview_.height() * 3 / 4 / kWheelStepPixels);
        QPoint turn;
        switch (key->key()) {
        case Qt::Key_Up:
            turn = {0, kNotch};
            break;
        case Qt::Key_Down:
            turn = {0, -kNotch};
            break;
        case Qt::Key_Left:
            turn = {kNotch, 0};
            break;
        case Qt::Key_Right:
            turn = {-kNotch, 0};
            break;
        case Qt::Key_PageUp:
            turn = {0, pageNotches * kNotch};
            break;
        case Qt::Key_PageDown:
            turn = {0, -pageNotches * kNotch};
            break;
        default:
            return false;
        }
        auto* image = static_cast<QWidget*>(watched);
        preview_.imageWheelTurned(image->rect().center(), turn, Qt::NoModifier);
        return true;
    }

  private:
    TForm7& preview_;
};

} // namespace

void AddCommandKeys(QWidget* mainWindow) {
    pressOn(mainWindow, QKeySequence(Qt::Key_F5), "Button1");
    pressOn(mainWindow, QKeySequence(Qt::CTRL | Qt::Key_S), "Button5");
    pressOn(mainWindow, QKeySequence(Qt::CTRL | Qt::Key_O), "Button6");
}

void AddPreviewKeys(TForm7& preview) {
    if (auto* print = preview.findChild<QAction*>(QStringLiteral("ToolButton36")))
        print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    auto* image = preview.findChild<PreviewImage*>(QStringLiteral("ImageM2"));
    if (!image)
        return;
    image->setFocusPolicy(Qt::StrongFocus);
    new SheetKeys(preview, image);
}
