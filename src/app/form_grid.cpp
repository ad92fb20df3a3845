#include "form_grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Cells take the text as it is typed, so a Calculate started while a cell is
// being edited reads what the cell shows. Escape gives the cell back the text
// it had when its editor opened.
class TypedTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setProperty(kBefore, index.data(Qt::EditRole).toString());
            connect(line, &QLineEdit::textEdited, this,
                    [this, line] { emit const_cast<TypedTextDelegate*>(this)->commitData(line); });
        }
        return editor;
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            line->setText(line->property(kBefore).toString());
            emit commitData(line);
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    static constexpr const char* kBefore = "textBeforeEditing";
};

// Header texts such as "Mxi(kN.m)" fill their column: the header draws them
// without a margin, as the grid draws its fixed cells.
class CompactHeaderStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_HeaderMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The corner cell of the grid is Qt's corner button, which draws no text of its
// own; this paints the header of column 0 on it.
class CornerText : public QObject {
  public:
    CornerText(QAbstractButton* corner, QString text) : QObject(corner), text_(std::move(text)) {
        corner->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(button);
        option.palette.setCurrentColorGroup(
            button->parentWidget()->isEnabled() ? QPalette::Active : QPalette::Disabled);
        option.state |= QStyle::State_Raised;
        if (button->parentWidget()->isEnabled())
            option.state |= QStyle::State_Enabled;
        option.rect = button->rect();
        option.text = text_;
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QPainter painter(button);
        button->parentWidget()->findChild<QHeaderView*>()->style()->drawControl(
            QStyle::CE_Header, &option, &painter, button);
        return true;
    }

  private:
    QString text_;
};

// A header whose thickness the grid fixes (SetUpGrid): that thickness is its
// size hint. The view asks for the hint after every change of the grid, and
// QHeaderView would measure each section's text in bold to answer.
class FixedThicknessHeader : public QHeaderView {
  public:
    FixedThicknessHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent) {
        // As QTableView makes its own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return {0, minimumHeight()};
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return {minimumWidth(), 0};
        return QHeaderView::sizeHint();
    }
};

} // namespace

FormGrid::FormGrid(QWidget* parent) : QTableWidget(parent) {
    setHorizontalHeader(new FixedThicknessHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedThicknessHeader(Qt::Vertical, this));
}

void FormGrid::keyboardSearch(const QString&) {
    // The typed text belongs in a cell, never a jump to another one.
}

void FormGrid::commitAndMoveDown() {
    const QModelIndex here = currentIndex();
    if (!here.isValid())
        return;
    const QModelIndex below = here.siblingAtRow(here.row() + 1);
    if (below.isValid() && (model()->flags(below) & Qt::ItemIsEnabled)) {
        setCurrentIndex(below); // the editor of the cell left commits and closes
        return;
    }
    if (QWidget* editor = indexWidget(here)) { // the open cell editor
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void FormGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex() &&
        state() != EditingState)
        edit(index);
}

void SetUpGrid(QTableWidget* grid, const GridLayout& layout) {
    const int rows = static_cast<int>(layout.rowNumbers.size());
    const int columns = static_cast<int>(layout.headers.size()) - 1;
    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* side = grid->verticalHeader();
    // The headers' thickness first: nothing that follows needs their texts measured.
    top->setFixedHeight(layout.rowHeight);
    side->setFixedWidth(layout.widths.value(0));
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    grid->setHorizontalHeaderLabels(layout.headers.mid(1));
    grid->setVerticalHeaderLabels(layout.rowNumbers);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem);

    auto* headerStyle = new CompactHeaderStyle;
    headerStyle->setParent(grid);
    for (QHeaderView* h : {top, side}) {
        h->setStyle(headerStyle);
        h->setMinimumSectionSize(1);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setHighlightSections(false);
        h->setSectionsMovable(layout.resizable);
        h->setSectionResizeMode(layout.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        h->setTextElideMode(Qt::ElideNone);
    }
    grid->setTextElideMode(Qt::ElideNone);
    top->setStretchLastSection(false);
    side->setDefaultSectionSize(layout.rowHeight);
    for (int r = 0; r < rows; ++r)
        side->resizeSection(r, layout.rowHeight);
    for (int c = 0; c < columns; ++c)
        top->resizeSection(c, layout.widths.value(c + 1));

    grid->setWordWrap(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(true);
    // The cell editor opens as soon as a cell becomes current, and on a key. Not
    // on a delayed click on the selected cell: keys typed while that delay runs
    // would go to the type-to-search instead (FormGrid opens it on the click).
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grid->setItemDelegate(new TypedTextDelegate(grid));
    grid->setCornerButtonEnabled(false);
    if (auto* corner = grid->findChild<QAbstractButton*>())
        new CornerText(corner, layout.headers.value(0));
}

QString CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}
