#pragma once

#include "platform/FileDialogs.h"
#include "text/AnsiString.h"

// The one way out to the operator for every modal box: messages, error
// boxes, yes/no questions, one-line text queries and file dialogs. The program uses the Qt dialogs; tests put a
// scripted stand-in in their place (ScriptedDialogs) that records what was shown and answers from a script.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // A plain message with one OK button.
    virtual void showMessage(const AnsiString& text) = 0;
    // The application's error box.
    virtual void showError(const AnsiString& text) = 0;
    // A question with Yes and No buttons, No the default; true on Yes.
    virtual bool askYesNo(const AnsiString& text) = 0;
    // True on OK, with value holding the text; value starts as the initial text.
    virtual bool queryText(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) = 0;
    // True when a name was chosen: the name as the operator gave it, before
    // any default extension is added.
    virtual bool chooseFile(const FileDialogRequest& request, AnsiString& fileName) = 0;
};

// The caption of the message and error boxes: the application's title,
// empty until the program gives one.
AnsiString& boxCaption();

// The seam in use; the Qt dialogs unless a stand-in was installed.
DialogSeam& dialogSeam();
// Installs a stand-in (not owned), or the Qt dialogs again with nullptr.
// Returns the one it replaces.
DialogSeam* setDialogSeam(DialogSeam* seam);
