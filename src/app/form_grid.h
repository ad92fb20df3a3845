// The two string grids of the form: a fixed header row and first column, cells
// edited in place, and the cell texts kept up to date while the user types.
#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// A grid of the form: the cell editor is always shown. A click on the current
// cell opens its editor at once (the view would wait for a possible double
// click), and typing never searches for a cell, so a key typed into the grid
// goes into the cell that has the focus.
class FormGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit FormGrid(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

    // Enter in a cell: what was typed stays, and the cell below becomes current
    // (its editor opens); in the last row in use the editor closes.
    void commitAndMoveDown();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

struct GridLayout {
    QStringList headers;    // row 0, the first entry for the corner cell
    QStringList rowNumbers; // column 0 of rows 1 … n
    QList<int> widths;      // column widths, the first for column 0
    int rowHeight = 20;
    bool resizable = false; // rows and columns may be resized and moved
};

void SetUpGrid(QTableWidget* grid, const GridLayout& layout);

// Cell text at a data row and column (0-based, headers not counted); "" when empty.
QString CellText(const QTableWidget* grid, int row, int column);
void SetCellText(QTableWidget* grid, int row, int column, const QString& text);
