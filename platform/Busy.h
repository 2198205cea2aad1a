#pragma once

#include "text/AnsiString.h"

class TForm;

// Shows that a command waits on something outside the program while it
// runs on the event thread: the pointer over the program's windows turns to
// the busy one, the form's caption says why, and the windows go on painting
// and their timers firing. What the operator types or clicks meanwhile waits
// until the command ends, so no other command runs in between. Nothing shows
// until Show; everything is as it was when this goes.
class TBusyNotice {
public:
    TBusyNotice(TForm& form, const AnsiString& why);
    TBusyNotice(const TBusyNotice&) = delete;
    TBusyNotice& operator=(const TBusyNotice&) = delete;
    ~TBusyNotice();

    // Shows the notice the first time; every time, lets the windows paint.
    // Call it now and then while the wait goes on.
    void Show();

private:
    TForm& form_;
    AnsiString why_;
    AnsiString caption_;
    bool shown_ = false;
};
