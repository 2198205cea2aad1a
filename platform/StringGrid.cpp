#include "platform/StringGrid.h"

#include "platform/QtText.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// A data cell. A blank one reads to a screen reader as its column's heading,
// so that no cell the operator stands on is nameless.
class GridCell final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole && text().isEmpty() && tableWidget() != nullptr)
            if (const QTableWidgetItem* heading = tableWidget()->horizontalHeaderItem(column()))
                return heading->text();
        return QTableWidgetItem::data(role);
    }
};

} // namespace

// Data row r of the grid is Qt's row r - 1; the heading row is Qt's
// horizontal header. Every data cell holds a GridCell.
class GridWidget final : public QTableWidget {
public:
    explicit GridWidget(TStringGrid* grid) : grid_(grid)
    {
        QObject::connect(this, &QTableWidget::currentCellChanged, this,
                         [this](int row, int col, int previousRow, int previousCol) {
                             if (byCode_ || row < 0 || col < 0)
                                 return;
                             if (!grid_->selectCell(col, row + 1))
                                 setCurrentByCode(previousRow, previousCol);
                         });
    }

    // Moves the current cell without raising anything.
    void setCurrentByCode(int row, int col)
    {
        const bool was = byCode_;
        byCode_ = true;
        setCurrentCell(row, col);
        byCode_ = was;
    }

    // Runs a change made by code: whatever Qt does to the current cell
    // meanwhile is not the operator's choice.
    template <class F>
    void byCode(F&& change)
    {
        const bool was = byCode_;
        byCode_ = true;
        change();
        byCode_ = was;
    }

    // Cells Qt made by growing the table get their item. Linear in the cells.
    void fillBlanks()
    {
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                if (item(r, c) == nullptr)
                    setItem(r, c, new GridCell);
    }

protected:
    // Qt tells screen readers of the table itself only after this returns,
    // and of its current cell only when that moves: the current cell is told
    // once the table's turn is done, so that a reader ends on it.
    void focusInEvent(QFocusEvent* event) override
    {
        QTableWidget::focusInEvent(event);
        const auto tell = [this] { tellCurrentCell(); };
        QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
    }

    // Qt's table tells screen readers of every move of its current cell as
    // a change of focus, even while another control has the focus (the grid
    // being built, a search refilling it): only the focused grid's moves are.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            QTableWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex before = currentIndex();
        const QModelIndex at = indexAt(event->position().toPoint());
        QTableWidget::mousePressEvent(event);
        // Qt reports no change when the current cell is clicked again; the
        // operator still chose it.
        if (at.isValid() && at == before && currentIndex() == before)
            grid_->selectCell(at.column(), at.row() + 1);
    }

private:
    void tellCurrentCell()
    {
        if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* cells = table != nullptr ? table->tableInterface() : nullptr;
        QAccessibleInterface* cell = cells != nullptr ? cells->cellAt(currentRow(), currentColumn()) : nullptr;
        if (cell == nullptr)
            return;
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&event);
    }

    TStringGrid* grid_;
    bool byCode_ = false;
};

TStringGrid::TStringGrid(TControlHost* owner, const TBounds& bounds, int tabOrder)
    : TControl(owner, new GridWidget(this), bounds, tabOrder),
      ColCount([this] { return table_->columnCount(); },
               [this](const int& v) {
                   table_->byCode([&] {
                       table_->setColumnCount(std::max(1, v));
                       // New headings start empty, not numbered.
                       for (int c = 0; c < table_->columnCount(); ++c)
                           if (table_->horizontalHeaderItem(c) == nullptr)
                               table_->setHorizontalHeaderItem(c, new QTableWidgetItem);
                       table_->fillBlanks();
                   });
               }),
      RowCount([this] { return table_->rowCount() + 1; },
               [this](const int& v) {
                   table_->byCode([&] {
                       table_->setRowCount(std::max(0, v - 1));
                       table_->fillBlanks();
                   });
               }),
      DefaultColWidth(
          [this] { return static_cast<int>(scale().Design(table_->horizontalHeader()->defaultSectionSize())); },
          [this](const int& v) {
              const int width = static_cast<int>(scale().Pixels(v));
              table_->horizontalHeader()->setDefaultSectionSize(width);
              for (int c = 0; c < table_->columnCount(); ++c)
                  table_->setColumnWidth(c, width);
          }),
      DefaultRowHeight(
          [this] { return static_cast<int>(scale().Design(table_->verticalHeader()->defaultSectionSize())); },
          [this](const int& v) {
              const int height = static_cast<int>(scale().Pixels(v));
              table_->verticalHeader()->setMinimumSectionSize(1);
              table_->verticalHeader()->setDefaultSectionSize(height);
              table_->horizontalHeader()->setFixedHeight(height);
              for (int r = 0; r < table_->rowCount(); ++r)
                  table_->setRowHeight(r, height);
          }),
      table_(static_cast<GridWidget*>(widget()))
{
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->setWordWrap(false);
    ColCount = 5;
    RowCount = 5;
    DefaultColWidth = 64;
    DefaultRowHeight = 24;
    table_->setCurrentByCode(0, 0);
}

int TStringGrid::Col() const
{
    return table_->currentColumn();
}

int TStringGrid::Row() const
{
    return table_->currentRow() < 0 ? -1 : table_->currentRow() + 1;
}

AnsiString TStringGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= table_->columnCount() || row < 0 || row > table_->rowCount())
        return AnsiString();
    const QTableWidgetItem* item = row == 0 ? table_->horizontalHeaderItem(col) : table_->item(row - 1, col);
    if (item == nullptr)
        return AnsiString();
    // The bytes that were set, not their picture: a Windows-1252 text read
    // back must be the very text that was shown.
    const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
    return AnsiString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TStringGrid::SetCell(int col, int row, const AnsiString& text)
{
    if (col < 0 || col >= table_->columnCount() || row < 0 || row > table_->rowCount())
        return;
    QTableWidgetItem* item = row == 0 ? new QTableWidgetItem(toQString(text)) : new GridCell(toQString(text));
    item->setData(Qt::UserRole, QByteArray(text.c_str(), text.Length()));
    table_->byCode([&] {
        if (row == 0)
            table_->setHorizontalHeaderItem(col, item);
        else
            table_->setItem(row - 1, col, item);
    });
}

bool TStringGrid::selectCell(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        raiseEvent([&] { OnSelectCell(this, col, row, canSelect); });
    return canSelect;
}
