/*
 * Answers a screen reader's questions about the grid from its widget, where cells are known by
 * index and their objects are kept.
 */
#include "platform/CellGridAccessible.h"

#include "platform/CellAccessible.h"
#include "platform/CellGridArea.h"

CellGridAccessible::CellGridAccessible(CellGridArea* area) : QAccessibleWidget(area, QAccessible::Grouping) {}

CellGridArea* CellGridAccessible::area() const
{
    return static_cast<CellGridArea*>(widget());
}

int CellGridAccessible::childCount() const
{
    return area()->cellCount();
}

QAccessibleInterface* CellGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // A second object for a cell would replace the first, which indexOfChild, comparing pointers,
    // would then no longer find.
    if (QAccessibleInterface* known = area()->cellObject(index))
        return known;
    return area()->keepCellObject(index, new CellAccessible(area(), index));
}

int CellGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return area()->indexOfCell(child);
}

QAccessibleInterface* CellGridAccessible::childAt(int x, int y) const
{
    // Off the cells cellAt gives -1, which child turns into null.
    return child(area()->cellAt({x, y}));
}

QAccessibleInterface* CellGridAccessible::focusChild() const
{
    return area()->hasFocus() ? child(area()->framed()) : nullptr;
}

QString CellGridAccessible::text(QAccessible::Text t) const
{
    // An empty name falls through to the widget's own.
    if (t == QAccessible::Name)
        if (const QString name = area()->gridName(); !name.isEmpty())
            return name;
    return QAccessibleWidget::text(t);
}
