#pragma once

#include <QAccessibleWidget>

class CellGridArea;

// A cell grid as a screen reader reads it: a panel named by its form, its
// cells for children, the framed one focused while the grid has the focus.
// Makes each cell's object on first use and leaves it to the grid's widget
// to keep.
class CellGridAccessible final : public QAccessibleWidget {
public:
    explicit CellGridAccessible(CellGridArea* area);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;

private:
    [[nodiscard]] CellGridArea* area() const;
};
