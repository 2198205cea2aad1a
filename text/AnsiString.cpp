#include "text/AnsiString.h"

AnsiString::AnsiString(int value) : bytes_(std::to_string(value)) {}

AnsiString::AnsiString(long long value) : bytes_(std::to_string(value)) {}
