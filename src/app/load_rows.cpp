#include "load_rows.h"

#include <QBrush>
#include <QPalette>
#include <QTableWidget>

void ShowLoadRowsInUse(QTableWidget* grid, int count) {
    if (grid->currentRow() >= count)
        grid->setCurrentItem(nullptr); // closes an open cell editor there
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem* item = grid->item(r, c);
            if (!item)
                continue;
            const Qt::ItemFlags inUse =
                Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
            item->setFlags(r < count ? item->flags() | inUse : item->flags() & ~inUse);
            // Grey also where the row is empty, as a disabled box is.
            item->setBackground(
                r < count ? QBrush() : grid->palette().brush(QPalette::Disabled, QPalette::Window));
        }
    }
}
