#include "platform/CloseKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Sees each key on its way to the focused widget, before the widget does.
class CloseByAltF4 final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F4 || key->modifiers() != Qt::AltModifier)
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)
            return false;
        // Through the window system's own close request, as the title bar's
        // button sends it; a key held down closes one window only.
        if (!key->isAutoRepeat() && window->windowHandle() != nullptr)
            window->windowHandle()->close();
        return true;
    }
};

} // namespace

void closeWindowsByAltF4()
{
    static CloseByAltF4 filter;
    QCoreApplication::instance()->installEventFilter(&filter);
}
