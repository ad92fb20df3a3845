// The floor of the window start: a bare window of the main window's size with
// a tab widget where the main window has its pages, the first page holding one
// Chinese label, in the form's font, shown and timed as the program is
// (VARIMO_QUIT_WHEN_SHOWN).
#include "form_font.h"
#include "start_timing.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(FormFont(14));
    window.resize(540, 368);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(10, 9, 439, 350);
    auto* page = new QWidget;
    auto* label = new QLabel(QStringLiteral("基础底面尺寸"), page);
    label->move(10, 10);
    tabs->addTab(page, QStringLiteral("基本参数"));
    QuitWhenShownIfAsked(window);
    window.show();
    return QApplication::exec();
}
