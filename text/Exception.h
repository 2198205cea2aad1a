#pragma once

#include "text/AnsiString.h"

#include <exception>

// The platform's exception family. Window handlers catch Exception where they
// mean to; whatever escapes an event ends in the application's standard error
// display, which shows Message.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : Message(std::move(message)) {}

    [[nodiscard]] const char* what() const noexcept override { return Message.c_str(); }

    AnsiString Message;
};

// Raised by the text-to-integer conversion for any text that is not a whole number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
