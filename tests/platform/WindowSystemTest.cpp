// Which window system the program asks Qt for, from what the desktop tells.
#include "platform/WindowSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSystemTest, AWaylandDesktopGetsX11WhereXWaylandRunsAndTheUsersChoiceAlwaysWins)
{
    // The four strings of a session are, in order, the choice already made by the user, the
    // session type, the Wayland socket and the X display. An empty expected result means that
    // nothing is asked for, so the user's choice or Qt's own default stands.
    struct Case {
        const char* name;
        DesktopSession session;
        const char* chosen;
    };
    for (const Case& c : {
             // Qt tries the names of such a list in order: X11 first, then Wayland if X11 fails to
             // start.
             Case{"GNOME on Wayland, XWayland there", {"", "wayland", "wayland-0", ":0"}, "xcb;wayland"},
             Case{"a Wayland session without X", {"", "wayland", "wayland-0", ""}, "wayland"},
             Case{"a compositor that sets only its socket", {"", "", "wl-1", ""}, "wayland"},
             Case{"its socket and XWayland, no session type", {"", "", "wl-1", ":1"}, "xcb;wayland"},
             Case{"the user's own choice on Wayland", {"wayland", "wayland", "wayland-0", ":0"}, ""},
             Case{"the user's own choice of X11", {"xcb", "wayland", "wayland-0", ":0"}, ""},
             Case{"the user's offscreen", {"offscreen", "", "", ""}, ""},
             Case{"an X11 session", {"", "x11", "", ":0"}, ""},
             Case{"a text console", {"", "tty", "", ""}, ""},
             Case{"nothing known", {"", "", "", ""}, ""},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseWindowSystem(c.session), c.chosen);
    }
}

} // namespace
