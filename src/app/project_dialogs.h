// The save and open dialogs of the project-file commands: set up afresh on
// every use with the project file type, returning the chosen name.
#pragma once

#include <QString>

class QWidget;

// The name chosen in the save dialog (".FDN" added when none is typed), or an
// empty string when the user cancels. An existing file is replaced without a
// question: the engineer chose that name to store the footing.
QString AskSaveProjectName(QWidget* parent);

// The name of an existing file chosen in the open dialog, or an empty string
// when the user cancels.
QString AskOpenProjectName(QWidget* parent);
