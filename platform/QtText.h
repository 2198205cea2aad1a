#pragma once

#include "text/AnsiString.h"

#include <QString>

// The one place where the windows' byte strings meet Qt's text. Both
// directions go through here, so a change of character set is a change of
// these two functions only.
//
// Texts are kept in the old platform's Windows-1252 code page, as its data
// files hold them, so that the old program reads what is saved here. They
// show as text/CodePages.h reads them (valid UTF-8 as UTF-8, anything else
// as Windows-1252); the bytes themselves are never changed, only their
// picture on screen.
// Text from Qt comes back as Windows-1252 when that code page has all its
// characters and still reads back the same, and as UTF-8 otherwise, so
// nothing typed is lost.
[[nodiscard]] QString toQString(const AnsiString& text);
[[nodiscard]] AnsiString fromQString(const QString& text);

// A file name chosen in Qt goes to the file system in its encoding (UTF-8),
// whatever its characters.
[[nodiscard]] AnsiString fileNameFromQString(const QString& name);
