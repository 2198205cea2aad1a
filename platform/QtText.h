#pragma once

#include "AnsiString.h"

#include <QString>

// The one place where the windows' byte strings meet Qt's text. Both
// directions go through here, so a change of character set is a change of
// these two functions only. Today the bytes are UTF-8, byte for byte.
[[nodiscard]] QString toQString(const AnsiString& text);
[[nodiscard]] AnsiString fromQString(const QString& text);
