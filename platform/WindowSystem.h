#pragma once

#include <string>

class QWidget;

// Which of Qt's window systems the program runs on, and how its windows are
// kept alive under the window managers of each. The one place that knows a
// window system by name.

// What a desktop tells a program of itself, from the environment.
struct DesktopSession {
    std::string qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice
    std::string sessionType;    // XDG_SESSION_TYPE: "wayland", "x11", ...
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string display;        // DISPLAY: an X server, XWayland on a Wayland desktop

    [[nodiscard]] static DesktopSession fromEnvironment();
};

// The window system Qt is told to start on, as its -platform argument, or
// empty to leave the choice to Qt. The user's QT_QPA_PLATFORM always wins.
// A Wayland desktop that also runs XWayland gets X11, where the windows
// stand where they were designed to and the window manager sizes them as
// they ask, with Wayland after it should X11 fail; a Wayland desktop
// without X gets Wayland. Anything else is Qt's to choose.
[[nodiscard]] std::string chooseWindowSystem(const DesktopSession& session);

// On Wayland a window manager that maximizes a window, or makes it full
// screen, ends the program unless the window takes the size it is given,
// and Qt sizes a fixed-size window from its own limits. There the program's
// windows (its forms, boxes and file dialogs) get only their minimum size
// and never change their size themselves while maximized or full screen:
// they grow with their contents in their places. Elsewhere nothing changes.
// Call once Qt has started.
void keepWindowsSizedByTheirManager();
