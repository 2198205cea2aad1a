#pragma once

#include "text/AnsiString.h"

class QFileDialog;
class QString;

// What a file dialog asks for.
struct FileDialogRequest {
    bool save = false;
    AnsiString filter;     // "description|pattern[|description|pattern...]"
    AnsiString defaultExt; // without the dot; empty for none
};

// Qt's side of the file dialogs, for the Qt seam and its tests.

// "description|pattern[;pattern]" pairs as Qt's name filters: a description
// that ends in its own bracketed patterns as it is, any other with the
// patterns added. The dialogs match them in any letter case.
[[nodiscard]] QString toQtFilter(const AnsiString& filter);

// A non-native dialog set up for the request: open dialogs accept names of
// files that do not exist, save dialogs do not ask before replacing, and
// neither adds an extension (the caller does). Icons and types come from
// names only, never from reading a file.
QFileDialog* makeFileDialog(const FileDialogRequest& request);
