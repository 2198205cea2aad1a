#include "platform/CellGridArea.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

CellGridArea::CellGridArea()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CellGridArea::~CellGridArea()
{
    forgetCells();
}

// The cells whose squares show at least in part on the client area take
// part; the frame keeps its cell while the grid keeps its place and size.
void CellGridArea::place(const TCellGeometry& geometry, const DesignScale& scale)
{
    const TCellGeometry& g = geometry_;
    const bool same = geometry.Left == g.Left && geometry.Top == g.Top && geometry.Across == g.Across &&
        geometry.Down == g.Down && std::max(geometry.Side, 1) == g.Side && scale.Factor() == scale_.Factor();
    geometry_ = geometry;
    geometry_.Side = std::max(geometry.Side, 1);
    scale_ = scale;
    // The design pixels that show at least in part.
    const QSize room = parentWidget()->size();
    across_ = geometry_.VisibleAcross(scale_.Design(room.width() - 1) + 1);
    down_ = geometry_.VisibleDown(scale_.Design(room.height() - 1) + 1);
    if (!same) {
        forgetCells();
        frameAcross_ = across_.First;
        frameDown_ = down_.First;
    }
    if (cellCount() == 0) {
        hide();
        return;
    }
    setGeometry(square(across_.First, down_.First).united(square(across_.End - 1, down_.End - 1)) &
                QRect(QPoint(0, 0), room));
    show();
    update();
    tell(QAccessible::NameChanged, -1);
    tell(QAccessible::NameChanged, framed());
}

QRect CellGridArea::square(long long across, long long down) const
{
    const long long left = scale_.Pixels(geometry_.CellLeft(across));
    const long long top = scale_.Pixels(geometry_.CellTop(down));
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(scale_.Pixels(geometry_.CellLeft(across + 1)) - left),
            static_cast<int>(scale_.Pixels(geometry_.CellTop(down + 1)) - top)};
}

int CellGridArea::cellAt(QPoint global) const
{
    const QPoint at = parentWidget()->mapFromGlobal(global);
    const auto cell = geometry_.CellAt(scale_.Design(at.x()), scale_.Design(at.y()));
    if (!cell || cell->Across < across_.First || cell->Across >= across_.End || cell->Down < down_.First ||
        cell->Down >= down_.End)
        return -1;
    return index(cell->Across, cell->Down);
}

QString CellGridArea::gridName() const
{
    return getName ? getName() : QString();
}

QString CellGridArea::cellName(int cell) const
{
    return getCellName ? getCellName(acrossOf(cell), downOf(cell)) : QString();
}

QRect CellGridArea::cellRect(int cell) const
{
    const QRect r = square(acrossOf(cell), downOf(cell));
    return {parentWidget()->mapToGlobal(r.topLeft()), r.size()};
}

QAccessibleInterface* CellGridArea::cellObject(int cell) const
{
    const auto found = cells_.find(cell);
    return found != cells_.end() ? QAccessible::accessibleInterface(found->second) : nullptr;
}

QAccessibleInterface* CellGridArea::keepCellObject(int cell, QAccessibleInterface* object)
{
    cells_[cell] = QAccessible::registerAccessibleInterface(object);
    return object;
}

int CellGridArea::indexOfCell(const QAccessibleInterface* object) const
{
    for (const auto& [cell, id] : cells_)
        if (QAccessible::accessibleInterface(id) == object)
            return cell;
    return -1;
}

void CellGridArea::forgetCells()
{
    for (const auto& [cell, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

void CellGridArea::tell(QAccessible::Event what, int cell)
{
    QAccessibleEvent event(this, what);
    event.setChild(cell);
    QAccessible::updateAccessibility(&event);
}

// Crossed cells first, then the frame whole over them: its light ring tells
// it from a cross on any colour.
void CellGridArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (isCrossed)
        for (long long across = across_.First; across < across_.End; ++across)
            for (long long down = down_.First; down < down_.End; ++down)
                if (const QRect r = square(across, down).translated(-pos());
                    r.intersects(event->rect()) && isCrossed(across, down))
                    paintCross(painter, r);
    if (hasFocus())
        paintFrame(painter, square(frameAcross_, frameDown_).translated(-pos()));
}

// Black diagonals corner to corner, a tenth of the side thick, inside the
// one-pixel outline the form draws: they show on any fill and without
// colour at all.
void CellGridArea::paintCross(QPainter& painter, const QRect& square) const
{
    painter.save();
    painter.setClipRect(square.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::black, std::max(1, square.width() / 10)));
    const QRect corners = square.adjusted(0, 0, 1, 1);
    painter.drawLine(corners.topLeft(), corners.bottomRight());
    painter.drawLine(corners.topRight(), corners.bottomLeft());
    painter.restore();
}

// Two rings inside the square, light outside dark, leave its colour and
// outline showing and stand out on any colour.
void CellGridArea::paintFrame(QPainter& painter, const QRect& square) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    painter.drawRect(square.adjusted(3, 3, -4, -4));
    painter.setPen(Qt::black);
    painter.drawRect(square.adjusted(4, 4, -5, -5));
}

// The arrows move across and down as the cells are drawn and stop at the
// last cell shown; Space and Return choose the framed cell.
void CellGridArea::keyPressEvent(QKeyEvent* event)
{
    long long across = frameAcross_;
    long long down = frameDown_;
    switch (event->key()) {
    case Qt::Key_Left: --across; break;
    case Qt::Key_Right: ++across; break;
    case Qt::Key_Up: --down; break;
    case Qt::Key_Down: ++down; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cellChosen)
            cellChosen(frameAcross_, frameDown_);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    across = std::clamp(across, across_.First, across_.End - 1);
    down = std::clamp(down, down_.First, down_.End - 1);
    if (across == frameAcross_ && down == frameDown_)
        return;
    frameAcross_ = across;
    frameDown_ = down;
    update();
    tell(QAccessible::Focus, framed());
}

// Qt tells screen readers of the grid itself (by its name) only after this
// returns; the framed cell is told once that is done, so that it is what a
// reader says last.
void CellGridArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                tell(QAccessible::Focus, framed());
        },
        Qt::QueuedConnection);
}
