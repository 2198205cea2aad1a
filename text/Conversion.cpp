#include "text/Conversion.h"

#include <charconv>

int StrToInt(const AnsiString& text)
{
    const char* first = text.c_str();
    const char* last = first + text.Length();
    // from_chars takes a minus sign but not a plus sign; a plus must still be
    // followed by a digit, so "+-5" stays an error.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last || first == last)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

AnsiString IntToStr(int value)
{
    return AnsiString(value);
}
