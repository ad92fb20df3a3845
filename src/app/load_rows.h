// The load grid shows which rows the load count reads: rows beyond it are
// grey and take no input, so that nothing typed there is silently left out.
#pragma once

class QTableWidget;

// Rows 1 … count enabled and editable, the others disabled; a row that becomes
// enabled shows what it held. A current cell beyond the count is given up.
void ShowLoadRowsInUse(QTableWidget* grid, int count);
