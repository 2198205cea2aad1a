#pragma once

#include "text/AnsiString.h"

#include <QString>

// The one place where the windows' byte strings meet Qt's text. Both
// directions go through here, so a change of character set is a change of
// these two functions only.
//
// Texts are UTF-8. Data files written on the old platform hold their texts
// in the Windows-1252 code page, so bytes that are not valid UTF-8 are shown
// as Windows-1252 instead; the bytes themselves are never changed, only their
// picture on screen. Text typed by the operator comes back as UTF-8.
[[nodiscard]] QString toQString(const AnsiString& text);
[[nodiscard]] AnsiString fromQString(const QString& text);
