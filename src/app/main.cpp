// Start of the program: Qt's texts in Chinese, the main window and the About
// dialog, with what the last run remembered (the preview window is built at the
// first Calculate); the event loop runs until the main window is closed. A project file named on
// the command line is opened once the window is shown.
#include "about_dialog.h"
#include "default_font.h"
#include "main_window.h"
#include "preview_link.h"
#include "qt_translations.h"
#include "remembered_settings.h"
#include "sheet_ui/preview_window.h"
#include "start_arguments.h"
#include "start_timing.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Varimo"));
    QApplication::setApplicationName(QStringLiteral("varimo"));
    InstallChineseQtTranslations(app);
    const std::optional<QString> projectFile = ProjectFileArgument(QApplication::arguments());
    if (!projectFile) {
        std::fputs(StartUsageText().toLocal8Bit().constData(), stderr);
        return 2;
    }
    const QFont desktopFont = LendFormFontAsDefault();
    TForm1 form1;
    GiveBackDesktopFont(desktopFont);
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    // The preview is built at the first Calculate, with what the last run left.
    std::unique_ptr<TForm7> form7;
    LinkPreview(form1, [&form1, &form7, &settings]() -> TForm7& {
        if (!form7) {
            form7 = std::make_unique<TForm7>(&form1);
            PreparePreview(*form7);
            RememberPreviewBetweenRuns(*form7, *settings);
        }
        return *form7;
    });
    TForm8 form8(&form1);
    form1.setAboutDialog(&form8);
    RememberBetweenRuns(form1, *settings);
    QuitWhenShownIfAsked(form1);
    form1.show();
    if (!projectFile->isEmpty())
        OpenProjectAtStart(form1, *projectFile);
    return QApplication::exec();
}
