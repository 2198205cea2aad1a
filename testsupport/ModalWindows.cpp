/*
 * Catches modal windows by two routes: an application-wide event filter that watches for Show
 * events, and a zero timer that polls for the active modal widget. Both leave the step to the
 * event loop, because the call that opens the window blocks until it closes; so set either up
 * before that call.
 */
#include "testsupport/ModalWindows.h"

#include "platform/Events.h"
#include "platform/Form.h"
#include "platform/FormWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TForm* formOfWindow(const QWidget* window)
{
    const auto* formWindow = dynamic_cast<const FormWindow*>(window);
    return formWindow != nullptr ? formWindow->form() : nullptr;
}

bool isShowingModal(const TForm& form)
{
    return form.window()->isModal();
}

ModalForms::ModalForms(std::function<void(TForm&)> step) : step_(std::move(step))
{
    QCoreApplication::instance()->installEventFilter(this);
}

ModalForms::~ModalForms()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// A form shows its window, already modal, just before its modal loop runs:
// what is posted now runs inside that loop.
bool ModalForms::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal() || formOfWindow(window) == nullptr)
        return false;
    // The window may close or be deleted before the timer fires: QPointer then gives null, which
    // formOfWindow passes on as null. Having this as context cancels the call if the ModalForms
    // goes first.
    QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(window)] {
        TForm* form = formOfWindow(window);
        if (form != nullptr && isShowingModal(*form) && !form->isDestroying())
            dispatchEvent([this, form] { step_(*form); });
    });
    return false;
}

void whenModal(std::function<void(QWidget&)> step, std::function<bool(QWidget&)> wanted)
{
    // Reposts itself on each miss, without limit, until a modal window matches; an empty wanted
    // accepts any.
    QTimer::singleShot(0, [step = std::move(step), wanted = std::move(wanted)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && (!wanted || wanted(*modal)))
            step(*modal);
        else
            whenModal(std::move(step), std::move(wanted));
    });
}
