/*
 * Passes each dialog request to the object that dialogSeam() returns and hands back its answer.
 * Value and FileName are written only after the seam reports success, and a chosen file name first
 * goes through withDefaultExt.
 */
#include "platform/Dialogs.h"

#include "platform/DialogSeam.h"

void ShowMessage(const AnsiString& text)
{
    dialogSeam().showMessage(text);
}

bool AskYesNo(const AnsiString& text)
{
    return dialogSeam().askYesNo(text);
}

bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value)
{
    // The seam writes into this copy, so a cancelled query cannot leave half-typed text in Value.
    AnsiString typed = Value;
    if (!dialogSeam().queryText(ACaption, APrompt, typed))
        return false;
    Value = typed;
    return true;
}

bool TOpenDialog::Execute()
{
    FileDialogRequest request;
    request.save = save_;
    request.filter = Filter;
    request.defaultExt = DefaultExt;
    AnsiString chosen;
    if (!dialogSeam().chooseFile(request, chosen))
        return false;
    FileName = withDefaultExt(chosen, DefaultExt);
    return true;
}

AnsiString withDefaultExt(const AnsiString& fileName, const AnsiString& defaultExt)
{
    const std::string& name = fileName.str();
    const std::size_t lastPart = name.find_last_of('/');
    // Searching after the last slash keeps dots in folder names out of it: "/a.b/data" with "bin"
    // becomes "/a.b/data.bin".
    const std::size_t dot = name.find('.', lastPart == std::string::npos ? 0 : lastPart + 1);
    if (defaultExt.IsEmpty() || dot != std::string::npos)
        return fileName;
    return fileName + "." + defaultExt;
}
