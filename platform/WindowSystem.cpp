#include "platform/WindowSystem.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A window that asks for one size only is let grow: its minimum stays.
void unfixSize(QWidget* window)
{
    if (window->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Watches every top-level window: once it has shown, and after each time
// it has laid itself out again, it asks for no size but its minimum; while
// maximized or full screen it does not lay itself out anew, since a box
// then shrinks itself back to what its text needs.
class SizedByTheManager final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Menus and tooltips are placed by the program and never maximized.
        if (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog)
            return false;
        switch (event->type()) {
        case QEvent::LayoutRequest:
            if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                return true;
            [[fallthrough]];
        case QEvent::Show:
            // After the window's own handling, which may fix its size.
            QTimer::singleShot(0, widget, [window = QPointer<QWidget>(widget)] {
                if (window != nullptr)
                    unfixSize(window);
            });
            return false;
        default: return false;
        }
    }
};

} // namespace

DesktopSession DesktopSession::fromEnvironment()
{
    return {environment("QT_QPA_PLATFORM"), environment("XDG_SESSION_TYPE"), environment("WAYLAND_DISPLAY"),
            environment("DISPLAY")};
}

std::string chooseWindowSystem(const DesktopSession& session)
{
    if (!session.qpaPlatform.empty())
        return "";
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    if (!wayland)
        return "";
    return session.display.empty() ? "wayland" : "xcb;wayland";
}

void keepWindowsSizedByTheirManager()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    static SizedByTheManager watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
}
