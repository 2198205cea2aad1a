#pragma once

#include "platform/Controls.h"
#include "text/AnsiString.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The plain controls. Each is created by its form with its place, its
// caption and its keyboard order; the form owns it.

// A fixed text, as wide and high as its text needs and at least as its
// place given. Takes no focus.
class TLabel : public TControl {
public:
    TLabel(TControlHost* owner, const TBounds& bounds, const AnsiString& caption);
    Property<AnsiString> Caption;

private:
    QLabel* label_;
};

// A one-line text box. OnChange follows every change of the text, each
// keystroke and each assignment to Text included.
class TEdit : public TControl {
public:
    TEdit(TControlHost* owner, const TBounds& bounds, int tabOrder);
    Property<AnsiString> Text;
    TNotifyEvent OnChange;

private:
    QLineEdit* edit_;
};

// A push button with no default or cancel role: only OnClick acts. A click
// of the mouse, Space, or Return or Enter while it has the focus raise it.
class TButton : public TControl {
public:
    TButton(TControlHost* owner, const TBounds& bounds, const AnsiString& caption, int tabOrder);
    Property<AnsiString> Caption;
    TNotifyEvent OnClick;

private:
    QPushButton* button_;
};

// A radio button. Alone on its form, the operator can check it but never
// clear it again; code can set Checked either way.
class TRadioButton : public TControl {
public:
    TRadioButton(TControlHost* owner, const TBounds& bounds, const AnsiString& caption, int tabOrder);
    Property<AnsiString> Caption;
    Property<bool> Checked;
    TNotifyEvent OnClick;

private:
    QRadioButton* radio_;
};
