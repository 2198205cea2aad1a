/*
 * Runs the form's callback first, then accepts the close, so the callback cannot refuse it.
 */
#include "platform/FormWindow.h"

#include <QCloseEvent>

FormWindow::FormWindow(TForm* form, std::function<void()> closing) : form_(form), closing_(std::move(closing)) {}

void FormWindow::closeEvent(QCloseEvent* event)
{
    closing_();
    event->accept();
}
