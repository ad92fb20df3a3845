// Qt's own texts (file and print dialogs, message box buttons, edit menus) in
// Chinese, like the rest of the program, whatever the system's language.
#pragma once

class QCoreApplication;

// Installs Qt's zh_CN translations into `app`; false when they are not installed
// on this machine (Qt then speaks English).
bool InstallChineseQtTranslations(QCoreApplication& app);
