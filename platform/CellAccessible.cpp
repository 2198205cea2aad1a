/*
 * Presents one cell of a grid area to assistive technology, asking the area for its name, place
 * and focus on each call.
 */
#include "platform/CellAccessible.h"

#include "platform/CellGridArea.h"

#include <QWidget>

CellAccessible::CellAccessible(CellGridArea* area, int cell) : area_(area), cell_(cell) {}

bool CellAccessible::isValid() const
{
    // The area is tested before it is asked for its count.
    return !area_.isNull() && cell_ < area_->cellCount();
}

QWindow* CellAccessible::window() const
{
    return area_->window()->windowHandle();
}

QAccessibleInterface* CellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(area_);
}

QString CellAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? area_->cellName(cell_) : QString();
}

QRect CellAccessible::rect() const
{
    return area_->cellRect(cell_);
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State state;
    state.focusable = true;
    // The widget holds the keyboard focus, so only its framed cell reports it.
    state.focused = area_->hasFocus() && area_->framed() == cell_;
    state.invisible = !area_->isVisible();
    return state;
}
