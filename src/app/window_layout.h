// The main window at any size from its smallest: the tab pages take the room
// it gains (the step table with them, to show more of its columns and rows),
// and the command buttons stay beside them at the right edge.
#pragma once

class QWidget;

// Call once the window has its designed size, which becomes its smallest.
void GrowPagesWithWindow(QWidget* mainWindow);
