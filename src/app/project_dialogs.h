// The save and open dialogs of the project-file commands: set up afresh on
// every use with the project file type, returning the chosen name.
#pragma once

#include <QFileDialog>
#include <QString>

#include <string>

class QWidget;

// Where the dialogs start before any project was opened or saved in this run:
// the user's documents folder (the home folder when there is none).
QString DefaultProjectFolder();

// The file name Save suggests for a footing: its name with ".FDN", characters
// that file names cannot hold replaced by "_"; empty for an empty name.
QString ProjectFileNameFor(const std::string& baseName);

// The project file type, the extension added to a name typed without one, and
// the folder (and, for Save, the file name) the dialog starts with.
void SetUpProjectDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& folder,
                        const QString& fileName = {});

// The name chosen in the save dialog (".FDN" added when none is typed), or an
// empty string when the user cancels. An existing file is replaced without a
// question: the engineer chose that name to store the footing.
QString AskSaveProjectName(QWidget* parent, const QString& folder, const QString& fileName);

// The name of an existing file chosen in the open dialog, or an empty string
// when the user cancels.
QString AskOpenProjectName(QWidget* parent, const QString& folder);
