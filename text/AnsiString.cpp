/*
 * Writes integers as text and joins texts so that the result reads as its parts did.
 */
#include "text/AnsiString.h"

#include "text/CodePages.h"

AnsiString::AnsiString(int value) : bytes_(std::to_string(value)) {}

AnsiString::AnsiString(long long value) : bytes_(std::to_string(value)) {}

AnsiString& AnsiString::operator+=(const AnsiString& other)
{
    const std::u16string left = readText(bytes_);
    const std::u16string right = readText(other.bytes_);
    std::string joined = bytes_ + other.bytes_;
    // Bytes C3 and A9 read alone as Ã and ©, but joined as é.
    if (readText(joined) != left + right)
        joined = utf8Bytes(left) + utf8Bytes(right);
    bytes_ = std::move(joined);
    return *this;
}
