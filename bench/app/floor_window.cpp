// The floor of the window start: a bare window with a tab widget whose page
// holds one Chinese label, in the form's font, shown and timed the same way
// as the program (VARIMO_QUIT_WHEN_SHOWN).
#include "form_font.h"
#include "start_timing.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(FormFont(14));
    auto* tabs = new QTabWidget(&window);
    auto* page = new QWidget;
    auto* label = new QLabel(QStringLiteral("基础底面尺寸"), page);
    label->move(10, 10);
    tabs->addTab(page, QStringLiteral("基本参数"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(tabs);
    window.resize(640, 480);
    QuitWhenShownIfAsked(window);
    window.show();
    return QApplication::exec();
}
