// Start of the program: the main window, then the About dialog; the event loop
// runs until the main window is closed.
#include "about_dialog.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TForm1 form1;
    // The preview window is created here, between the main window and the About dialog.
    TForm8 form8(&form1);
    form1.setAboutDialog(&form8);
    form1.show();
    return QApplication::exec();
}
