/*
 * Reads the window's type and modality at each query, so a form that ShowModal has turned into a
 * dialog is reported as one.
 */
#include "platform/FormWindowAccessible.h"

#include <QWidget>

FormWindowAccessible::FormWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

QAccessible::Role FormWindowAccessible::role() const
{
    return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

QAccessible::State FormWindowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}
