#pragma once

#include "platform/CellGeometry.h"
#include "platform/DesignScale.h"

#include <QAccessible>
#include <QWidget>

#include <functional>
#include <map>

class QPainter;

// The widget of a grid of cells drawn by its form: stands over the cells
// that show, lets the mouse through, and paints over the form's drawing
// only a cross on the cells crossed out and, while it has the focus, the
// keyboard's frame. Keeps the screen readers' objects of its cells,
// numbered down each column of cells shown, then across, and deletes them
// when other cells show. Asks its texts and crosses and hands its choices
// to whoever set the functions below; knows no control.
class CellGridArea final : public QWidget {
public:
    CellGridArea();
    ~CellGridArea() override;
    CellGridArea(const CellGridArea&) = delete;
    CellGridArea& operator=(const CellGridArea&) = delete;

    // Where the names come from and the choices go; each may be left unset.
    std::function<QString()> getName;
    std::function<QString(long long across, long long down)> getCellName;
    std::function<void(long long across, long long down)> cellChosen;
    // Whether a cell is crossed out, asked of each cell as it is painted.
    std::function<bool(long long across, long long down)> isCrossed;

    // Stands over the cells of the geometry that show on the parent; the
    // geometry is in design pixels, which the scale turns into the parent's.
    void place(const TCellGeometry& geometry, const DesignScale& scale);

    [[nodiscard]] int cellCount() const { return static_cast<int>(shownAcross() * shownDown()); }
    [[nodiscard]] int framed() const { return index(frameAcross_, frameDown_); }
    // The cell under a point in global pixels, or -1.
    [[nodiscard]] int cellAt(QPoint global) const;
    [[nodiscard]] QString gridName() const;
    [[nodiscard]] QString cellName(int cell) const;
    // The cell's square in global pixels.
    [[nodiscard]] QRect cellRect(int cell) const;
    // The cell's object, as kept by keepCellObject; null before.
    [[nodiscard]] QAccessibleInterface* cellObject(int cell) const;
    // Registers the object as the cell's, kept while the same cells show; returns it.
    QAccessibleInterface* keepCellObject(int cell, QAccessibleInterface* object);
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
    // The square of the cell in the parent's pixels: from its corner's
    // scaled place to the next cell's, so that neighbours meet.
    [[nodiscard]] QRect square(long long across, long long down) const;
    void paintCross(QPainter& painter, const QRect& square) const;
    void paintFrame(QPainter& painter, const QRect& square) const;
    void tell(QAccessible::Event what, int cell);
    void forgetCells();

    TCellGeometry geometry_;
    DesignScale scale_;
    TCellGeometry::TRange across_, down_;
    long long frameAcross_ = 0, frameDown_ = 0;
    std::map<int, QAccessible::Id> cells_;
};
