#include "default_font.h"

#include "form_font.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// A default font set through QGuiApplication::setFont counts as the program's
// own, and Qt stops replacing it when the desktop's font changes; this takes
// the desktop's font again at each theme change, before any window sees it.
class DesktopFontFollower : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ThemeChange)
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return false;
    }
};

} // namespace

QFont LendFormFontAsDefault() {
    QFont desktop = QGuiApplication::font();
    QGuiApplication::setFont(FormFont(kFormFontPixels));
    return desktop;
}

void GiveBackDesktopFont(const QFont& desktopFont) {
    QGuiApplication::setFont(desktopFont);
    QCoreApplication* app = QCoreApplication::instance();
    static const QString kName = QStringLiteral("DesktopFontFollower");
    if (app && !app->findChild<DesktopFontFollower*>(kName, Qt::FindDirectChildrenOnly)) {
        auto* follower = new DesktopFontFollower(app);
        follower->setObjectName(kName);
        app->installEventFilter(follower);
    }
}
