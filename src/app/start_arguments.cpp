#include "start_arguments.h"

#include "main_window.h"

#include <QTimer>

QString StartUsageText() {
    return QStringLiteral("用法：varimo [项目文件.FDN]\n");
}

std::optional<QString> ProjectFileArgument(const QStringList& arguments) {
    if (arguments.size() <= 1)
        return QString();
    // A file whose name starts with "-" is given as "./-name".
    if (arguments.size() > 2 || arguments[1].startsWith(QLatin1Char('-')) || arguments[1].isEmpty())
        return std::nullopt;
    return arguments[1];
}

void OpenProjectAtStart(TForm1& form, const QString& path) {
    QTimer::singleShot(0, &form, [&form, path] { form.openProjectFile(path); });
}
