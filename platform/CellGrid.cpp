#include "platform/CellGrid.h"

#include "platform/QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>

// The control's widget: stands over the cells that show, lets the mouse
// through, and paints nothing but the frame, only while it has the focus.
// Owns the screen readers' objects of its cells, numbered down each column
// of cells shown, then across.
class CellGridArea final : public QWidget {
public:
    explicit CellGridArea(TCellGrid* grid) : grid_(grid) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    ~CellGridArea() override { forgetCells(); }
    CellGridArea(const CellGridArea&) = delete;
    CellGridArea& operator=(const CellGridArea&) = delete;

    void place(const TCellGeometry& geometry);

    [[nodiscard]] int cellCount() const { return static_cast<int>(shownAcross() * shownDown()); }
    [[nodiscard]] int framed() const { return index(frameAcross_, frameDown_); }
    [[nodiscard]] int cellAt(QPoint global) const;
    [[nodiscard]] QString gridName() const { return toQString(grid_->text()); }
    [[nodiscard]] QString cellName(int cell) const;
    // The cell's square in global pixels.
    [[nodiscard]] QRect cellRect(int cell) const;
    // Made on first use, kept while the same cells show.
    [[nodiscard]] QAccessibleInterface* cellObject(int cell) const;
    [[nodiscard]] int indexOfCell(const QAccessibleInterface* object) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] long long shownAcross() const { return across_.End - across_.First; }
    [[nodiscard]] long long shownDown() const { return down_.End - down_.First; }
    [[nodiscard]] int index(long long across, long long down) const
    {
        return static_cast<int>((across - across_.First) * shownDown() + (down - down_.First));
    }
    [[nodiscard]] long long acrossOf(int cell) const { return across_.First + cell / shownDown(); }
    [[nodiscard]] long long downOf(int cell) const { return down_.First + cell % shownDown(); }
    // The square of the cell in client pixels.
    [[nodiscard]] QRect square(long long across, long long down) const;
    void tell(QAccessible::Event what, int cell);
    void forgetCells();

    TCellGrid* grid_;
    TCellGeometry geometry_;
    TCellGeometry::TRange across_, down_;
    long long frameAcross_ = 0, frameDown_ = 0;
    mutable std::map<int, QAccessible::Id> cells_;
};

namespace {

// A cell as a screen reader reads it: a button named by the form.
class CellAccessible final : public QAccessibleInterface {
public:
    CellAccessible(CellGridArea* area, int cell) : area_(area), cell_(cell) {}

    bool isValid() const override { return !area_.isNull() && cell_ < area_->cellCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? area_->cellName(cell_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return area_->cellRect(cell_); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = area_->hasFocus() && area_->framed() == cell_;
        state.invisible = !area_->isVisible();
        return state;
    }

private:
    QPointer<CellGridArea> area_;
    int cell_;
};

// The grid as a screen reader reads it: a panel named by the form, its
// cells for children.
class CellGridAccessible final : public QAccessibleWidget {
public:
    explicit CellGridAccessible(CellGridArea* area) : QAccessibleWidget(area, QAccessible::Grouping) {}

    int childCount() const override { return area()->cellCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? area()->cellObject(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return area()->indexOfCell(child); }
    QAccessibleInterface* childAt(int x, int y) const override { return child(area()->cellAt({x, y})); }
    QAccessibleInterface* focusChild() const override { return area()->hasFocus() ? child(area()->framed()) : nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            if (const QString name = area()->gridName(); !name.isEmpty())
                return name;
        return QAccessibleWidget::text(t);
    }

private:
    CellGridArea* area() const { return static_cast<CellGridArea*>(widget()); }
};

QAccessibleInterface* cellGridAccessible(const QString&, QObject* object)
{
    auto* area = dynamic_cast<CellGridArea*>(object);
    return area != nullptr ? new CellGridAccessible(area) : nullptr;
}

} // namespace

// The cells whose squares show at least in part on the client area take
// part; the frame keeps its cell while the grid keeps its place and size.
void CellGridArea::place(const TCellGeometry& geometry)
{
    const TCellGeometry& g = geometry_;
    const bool same = geometry.Left == g.Left && geometry.Top == g.Top && geometry.Across == g.Across &&
        geometry.Down == g.Down && std::max(geometry.Side, 1) == g.Side;
    geometry_ = geometry;
    geometry_.Side = std::max(geometry.Side, 1);
    const QSize room = parentWidget()->size();
    across_ = geometry_.VisibleAcross(room.width());
    down_ = geometry_.VisibleDown(room.height());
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
    return {static_cast<int>(geometry_.CellLeft(across)), static_cast<int>(geometry_.CellTop(down)), geometry_.Side,
            geometry_.Side};
}

int CellGridArea::cellAt(QPoint global) const
{
    const QPoint at = parentWidget()->mapFromGlobal(global);
    const auto cell = geometry_.CellAt(at.x(), at.y());
    if (!cell || cell->Across < across_.First || cell->Across >= across_.End || cell->Down < down_.First ||
        cell->Down >= down_.End)
        return -1;
    return index(cell->Across, cell->Down);
}

QString CellGridArea::cellName(int cell) const
{
    return toQString(grid_->cellText(acrossOf(cell), downOf(cell)));
}

QRect CellGridArea::cellRect(int cell) const
{
    const QRect r = square(acrossOf(cell), downOf(cell));
    return {parentWidget()->mapToGlobal(r.topLeft()), r.size()};
}

QAccessibleInterface* CellGridArea::cellObject(int cell) const
{
    auto found = cells_.find(cell);
    if (found == cells_.end()) {
        auto* self = const_cast<CellGridArea*>(this);
        found = cells_.emplace(cell, QAccessible::registerAccessibleInterface(new CellAccessible(self, cell))).first;
    }
    return QAccessible::accessibleInterface(found->second);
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

// Two rings inside the square, light outside dark, leave its colour and
// outline showing and stand out on any colour.
void CellGridArea::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    const QRect r = square(frameAcross_, frameDown_).translated(-pos());
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    painter.drawRect(r.adjusted(3, 3, -4, -4));
    painter.setPen(Qt::black);
    painter.drawRect(r.adjusted(4, 4, -5, -5));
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
    case Qt::Key_Enter: grid_->choose(frameAcross_, frameDown_); return;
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

TCellGrid::TCellGrid(TControlHost* owner, int tabOrder)
    : TControl(owner, new CellGridArea(this), {}, tabOrder), area_(static_cast<CellGridArea*>(widget()))
{
    static const bool accessible = (QAccessible::installFactory(cellGridAccessible), true);
    (void)accessible;
    area_->hide();
}

void TCellGrid::Place(const TCellGeometry& geometry)
{
    area_->place(geometry);
}

AnsiString TCellGrid::text()
{
    AnsiString text;
    if (OnGetText)
        raiseEvent([&] { OnGetText(this, text); });
    return text;
}

AnsiString TCellGrid::cellText(long long across, long long down)
{
    AnsiString text;
    if (OnGetCellText)
        raiseEvent([&] { OnGetCellText(this, across, down, text); });
    return text;
}

void TCellGrid::choose(long long across, long long down)
{
    if (OnCellChosen)
        raiseEvent([=, this] { OnCellChosen(this, across, down); });
}
