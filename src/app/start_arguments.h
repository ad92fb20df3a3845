// The command line of the program: at most one project file, opened at start
// (so that a file manager can open a .FDN file with the program).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TForm1;

// The usage line written to standard error for a command line it cannot take.
QString StartUsageText();

// The project file named by `arguments` (the program's own name first): an empty
// string when none is named, std::nullopt when the command line is not valid
// (more than one argument, or an option, which the program has none of).
std::optional<QString> ProjectFileArgument(const QStringList& arguments);

// Opens `path` in `form` as the Open command does, once the event loop runs,
// so that an error message appears over the window already shown.
void OpenProjectAtStart(TForm1& form, const QString& path);
