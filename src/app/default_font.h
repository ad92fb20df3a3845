// The application's default font while the main window is built. Qt's line
// edit lays out its first, empty text in the default font before it takes its
// own; with the form's font as the default meanwhile, no further font is
// loaded for that at the start. Afterwards the default is the desktop's again,
// for the dialogs, and follows the desktop's changes of it as Qt's own would.
#pragma once

#include <QFont>

// Makes the form's font the default and returns the desktop's.
QFont LendFormFontAsDefault();
// The desktop's font the default again; from then on the default is taken
// from the desktop at each change of its theme.
void GiveBackDesktopFont(const QFont& desktopFont);
