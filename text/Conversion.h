#pragma once

#include "text/AnsiString.h"
#include "text/Exception.h"

// Converts a whole decimal number in the signed 32-bit range, with an optional
// leading '+' or '-' and nothing else around it. Anything else, the empty text
// and out-of-range values included, raises EConvertError with the message
// "'<text>' is not a valid integer value".
[[nodiscard]] int StrToInt(const AnsiString& text);

// Decimal, no padding, a minus sign for negative values.
[[nodiscard]] AnsiString IntToStr(int value);
