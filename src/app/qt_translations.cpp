#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallChineseQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // The catalogue of Qt's base modules (widgets, print support) from Debian's
    // qt6-translations-l10n.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
