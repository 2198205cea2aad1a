#pragma once

// Alt+F4 closes the active window of the program as its title bar's close
// button does: a form, a message box, a text query or a file dialog. Most
// desktops take the key for themselves and close the window first, so the
// program never sees it; this serves those that leave it to the program
// (weston, among others), where a keyboard alone could otherwise not close
// a window without a button for it. Menus and other popups keep the key.
// Call once Qt has started.
void closeWindowsByAltF4();
