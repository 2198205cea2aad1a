#pragma once

#include <QAccessible>
#include <QPointer>

class CellGridArea;

// One cell of a cell grid as a screen reader reads it: a button named by the
// grid's form, focused while the grid has the focus and frames it. Reads
// the grid's widget, owns nothing, and is invalid once the widget is gone
// or shows fewer cells.
class CellAccessible final : public QAccessibleInterface {
public:
    CellAccessible(CellGridArea* area, int cell);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Button; }
    [[nodiscard]] QAccessible::State state() const override;

private:
    QPointer<CellGridArea> area_;
    int cell_;
};
