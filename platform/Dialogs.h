#pragma once

#include "platform/Controls.h"
#include "text/AnsiString.h"

// The plain modal message box with one OK button.
void ShowMessage(const AnsiString& text);

// The question box with Yes and No buttons, No the default. True on Yes;
// false on No or when the box is closed.
bool AskYesNo(const AnsiString& text);

// The one-line text query: caption, prompt and, in Value, the initial text.
// True on OK, with Value set to what was typed; false on cancel, Value unchanged.
bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value);

// The file dialogs. Filter is "description|pattern" pairs joined by '|',
// patterns separated by ';'; matching ignores letter case. Execute shows the
// dialog and is true when a name was chosen, then in FileName.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
    AnsiString Filter;
    // Added, after a dot, to a name given without extension.
    AnsiString DefaultExt;
    AnsiString FileName;
    bool Execute();

protected:
    TOpenDialog(TComponent* AOwner, bool save) : TComponent(AOwner), save_(save) {}

private:
    bool save_ = false;
};

// Like the open dialog, for a name to write; it does not ask before replacing
// a file.
class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner, true) {}
};

// Name with defaultExt added when its last path part has no extension.
[[nodiscard]] AnsiString withDefaultExt(const AnsiString& fileName, const AnsiString& defaultExt);
