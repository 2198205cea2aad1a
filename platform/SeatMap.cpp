/*
 * Gives a grid drawn by its form a keyboard frame and a tree of accessible objects.
 * TSeatMap::Place works out which cells show and fits the SeatMapArea widget over them; keys then
 * move the frame or hand a point to TSeatMap::choose. Screen readers enter at SeatMapAccessible,
 * whose children are SeatAccessible objects made on demand, and names come from the form's text
 * events. Cells are known in two ways: across and down count from the map's first cell, while a
 * cell number counts the shown cells alone and so depends on the range that place last set.
 */
#include "platform/SeatMap.h"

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
class SeatMapArea final : public QWidget {
public:
    explicit SeatMapArea(TSeatMap* map) : map_(map) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    ~SeatMapArea() override { forgetSeats(); }
    SeatMapArea(const SeatMapArea&) = delete;
    SeatMapArea& operator=(const SeatMapArea&) = delete;

    void place(long long left, int top, long long across, long long down, int side);

    // Only shown cells count, and the client area bounds them, so the product fits an int even
    // when the whole map is far larger.
    [[nodiscard]] int cellCount() const { return static_cast<int>(shownAcross() * shownDown()); }
    [[nodiscard]] int framed() const { return index(frameAcross_, frameDown_); }
    [[nodiscard]] int cellAt(QPoint global) const;
    [[nodiscard]] QString mapName() const { return toQString(map_->text()); }
    [[nodiscard]] QString cellName(int cell) const;
    // The cell's square in global pixels.
    [[nodiscard]] QRect cellRect(int cell) const;
    // Made on first use, kept while the same cells show.
    [[nodiscard]] QAccessibleInterface* seat(int cell) const;
    [[nodiscard]] int indexOfSeat(const QAccessibleInterface* seat) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] long long shownAcross() const { return endAcross_ - firstAcross_; }
    [[nodiscard]] long long shownDown() const { return endDown_ - firstDown_; }
    // With three rows shown from column 2, row 0, the cell at across 4, down 1 is number (4 - 2) *
    // 3 + 1 = 7. Going back, 7 / 3 = 2 columns and 7 % 3 = 1 row from the first.
    [[nodiscard]] int index(long long across, long long down) const
    {
        return static_cast<int>((across - firstAcross_) * shownDown() + (down - firstDown_));
    }
    // The square of the cell in client pixels.
    [[nodiscard]] QRect square(long long across, long long down) const;
    void tell(QAccessible::Event what, int cell);
    void forgetSeats();

    TSeatMap* map_;
    long long left_ = 0;
    int top_ = 0;
    long long across_ = 0;
    long long down_ = 0;
    // At least 1, since place divides by it.
    int side_ = 1;
    // Half-open ranges in map coordinates: the end is one past the last cell shown and equals the
    // first when none shows.
    long long firstAcross_ = 0, endAcross_ = 0, firstDown_ = 0, endDown_ = 0;
    long long frameAcross_ = 0, frameDown_ = 0;
    // Ids in Qt's accessibility cache, which holds the objects themselves. Mutable because const
    // lookups fill it.
    mutable std::map<int, QAccessible::Id> seats_;
};

namespace {

// A cell as a screen reader reads it: a button named by the form.
class SeatAccessible final : public QAccessibleInterface {
public:
    SeatAccessible(SeatMapArea* area, int cell) : area_(area), cell_(cell) {}

    // A reader can keep hold of the object after the widget is gone or fewer cells show.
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
    QPointer<SeatMapArea> area_;
    int cell_;
};

// The map as a screen reader reads it: a panel named by the form, its
// cells for children.
class SeatMapAccessible final : public QAccessibleWidget {
public:
    explicit SeatMapAccessible(SeatMapArea* area) : QAccessibleWidget(area, QAccessible::Grouping) {}

    int childCount() const override { return area()->cellCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? area()->seat(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return area()->indexOfSeat(child); }
    // The point is in global pixels. Outside the shown cells cellAt gives -1, which child turns
    // into null.
    QAccessibleInterface* childAt(int x, int y) const override { return child(area()->cellAt({x, y})); }
    QAccessibleInterface* focusChild() const override { return area()->hasFocus() ? child(area()->framed()) : nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            if (const QString name = area()->mapName(); !name.isEmpty())
                return name;
        return QAccessibleWidget::text(t);
    }

private:
    SeatMapArea* area() const { return static_cast<SeatMapArea*>(widget()); }
};

QAccessibleInterface* seatMapAccessible(const QString&, QObject* object)
{
    // SeatMapArea has no Q_OBJECT, so the class name Qt passes is not its own and the object's
    // type is tested instead. Null leaves the object to Qt's other factories.
    auto* area = dynamic_cast<SeatMapArea*>(object);
    return area != nullptr ? new SeatMapAccessible(area) : nullptr;
}

} // namespace

// The cells whose squares show at least in part on the client area take
// part; the frame keeps its cell while the map keeps its place and size.
void SeatMapArea::place(long long left, int top, long long across, long long down, int side)
{
    // Must be taken before the members below are overwritten.
    const bool same = left == left_ && top == top_ && across == across_ && down == down_ && side == side_;
    left_ = left;
    top_ = top;
    across_ = across;
    down_ = down;
    side_ = std::max(side, 1);
    const QSize room = parentWidget()->size();
    // The start rounds down and the end rounds up, so cut cells count. With left -50, side 20 and
    // room 100 wide, the start is 50 / 20 = 2 (pixels -10 to 9) and the end is (150 + 19) / 20 =
    // 8, making cell 7 (pixels 90 to 109) the last, if the map has that many.
    firstAcross_ = std::clamp<long long>(-left_ / side_, 0, across_);
    endAcross_ = std::clamp<long long>((room.width() - left_ + side_ - 1) / side_, firstAcross_, across_);
    firstDown_ = std::clamp<long long>(-top_ / side_, 0, down_);
    endDown_ = std::clamp<long long>((room.height() - top_ + side_ - 1) / side_, firstDown_, down_);
    if (!same) {
        forgetSeats();
        frameAcross_ = firstAcross_;
        frameDown_ = firstDown_;
    }
    // Leaves before end - 1 would name a cell ahead of the first one.
    if (cellCount() == 0) {
        hide();
        return;
    }
    // The squares of the first and last cells shown span all the others; the cut with the room
    // trims what hangs over its edges.
    setGeometry(square(firstAcross_, firstDown_).united(square(endAcross_ - 1, endDown_ - 1)) &
                QRect(QPoint(0, 0), room));
    show();
    update();
    // In an accessible event, child -1 means the widget itself.
    tell(QAccessible::NameChanged, -1);
    tell(QAccessible::NameChanged, framed());
}

QRect SeatMapArea::square(long long across, long long down) const
{
    // The sum is made in long long because a scrolled map can start far outside the window; only
    // the result, near the client area for a shown cell, is narrowed.
    return {static_cast<int>(left_ + across * side_), static_cast<int>(top_ + down * side_), side_, side_};
}

int SeatMapArea::cellAt(QPoint global) const
{
    const QPoint at = parentWidget()->mapFromGlobal(global);
    for (int cell = 0; cell < cellCount(); ++cell)
        if (square(firstAcross_ + cell / shownDown(), firstDown_ + cell % shownDown()).contains(at))
            return cell;
    return -1;
}

QString SeatMapArea::cellName(int cell) const
{
    return toQString(map_->cellText(firstAcross_ + cell / shownDown(), firstDown_ + cell % shownDown()));
}

QRect SeatMapArea::cellRect(int cell) const
{
    const QRect r = square(firstAcross_ + cell / shownDown(), firstDown_ + cell % shownDown());
    return {parentWidget()->mapToGlobal(r.topLeft()), r.size()};
}

QAccessibleInterface* SeatMapArea::seat(int cell) const
{
    auto found = seats_.find(cell);
    // Registering hands the object to Qt's cache, so it is removed by id in forgetSeats and not
    // deleted directly. It has no QObject whose end would remove it.
    if (found == seats_.end()) {
        auto* self = const_cast<SeatMapArea*>(this);
        found = seats_.emplace(cell, QAccessible::registerAccessibleInterface(new SeatAccessible(self, cell))).first;
    }
    return QAccessible::accessibleInterface(found->second);
}

int SeatMapArea::indexOfSeat(const QAccessibleInterface* seat) const
{
    // Only objects already made by seat can match; anything else gives -1.
    for (const auto& [cell, id] : seats_)
        if (QAccessible::accessibleInterface(id) == seat)
            return cell;
    return -1;
}

void SeatMapArea::forgetSeats()
{
    for (const auto& [cell, id] : seats_)
        QAccessible::deleteAccessibleInterface(id);
    seats_.clear();
}

void SeatMapArea::tell(QAccessible::Event what, int cell)
{
    QAccessibleEvent event(this, what);
    event.setChild(cell);
    QAccessible::updateAccessibility(&event);
}

// Two rings inside the square, light outside dark, leave its colour and
// outline showing and stand out on any colour.
void SeatMapArea::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    // square counts from the parent's corner and the painter from this widget's, hence the shift
    // by pos().
    const QRect r = square(frameAcross_, frameDown_).translated(-pos());
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height.
    // For side 20 the rectangle is 13 wide from 3, so the ring runs from pixel 3 to 16 and leaves
    // three pixels free on both sides.
    painter.drawRect(r.adjusted(3, 3, -4, -4));
    painter.setPen(Qt::black);
    painter.drawRect(r.adjusted(4, 4, -5, -5));
}

// The arrows move across and down as the cells are drawn and stop at the
// last cell shown; Space and Return choose the framed cell.
void SeatMapArea::keyPressEvent(QKeyEvent* event)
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
    case Qt::Key_Enter: {
        // center() rounds down: for a square at 0 with side 20 it gives 9, and the added point
        // makes it 10, half the side. The result is in client pixels, as OnChoose expects.
        const QPoint middle = square(frameAcross_, frameDown_).center() + QPoint(1, 1);
        map_->choose(middle.x(), middle.y());
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    across = std::clamp(across, firstAcross_, endAcross_ - 1);
    down = std::clamp(down, firstDown_, endDown_ - 1);
    // At an edge the key is used up, but the same cell is not announced again.
    if (across == frameAcross_ && down == frameDown_)
        return;
    frameAcross_ = across;
    frameDown_ = down;
    update();
    tell(QAccessible::Focus, framed());
}

void SeatMapArea::focusInEvent(QFocusEvent* event)
{
    // The base class asks for a repaint, which brings up the frame; the event after it names the
    // framed cell and not just the map.
    QWidget::focusInEvent(event);
    tell(QAccessible::Focus, framed());
}

TSeatMap::TSeatMap(TForm* owner, int tabOrder)
    : TControl(owner, new SeatMapArea(this), {}, tabOrder), area_(static_cast<SeatMapArea*>(widget()))
{
    // The static makes the factory go in once, with the first map built, however many follow.
    static const bool accessible = (QAccessible::installFactory(seatMapAccessible), true);
    (void)accessible;
    area_->hide();
}

void TSeatMap::Place(long long left, int top, long long across, long long down, int side)
{
    area_->place(left, top, across, down, side);
}

AnsiString TSeatMap::text()
{
    AnsiString text;
    // With no handler the text stays empty, and SeatMapAccessible then falls back on the widget's
    // own name. The lambda writes to the local by reference, so it has to run before raiseEvent
    // returns.
    if (OnGetText)
        raiseEvent([&] { OnGetText(this, text); });
    return text;
}

AnsiString TSeatMap::cellText(long long across, long long down)
{
    AnsiString text;
    if (OnGetCellText)
        raiseEvent([&] { OnGetCellText(this, across, down, text); });
    return text;
}

void TSeatMap::choose(int x, int y)
{
    // Passes the left button and no shift state, so a form can bind the same handler here and to
    // its mouse release.
    if (OnChoose)
        raiseEvent([=, this] { OnChoose(this, mbLeft, 0, x, y); });
}
