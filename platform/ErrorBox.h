#pragma once

#include "text/AnsiString.h"
#include "text/Exception.h"

#include <functional>

// The error box for whatever escapes an event handler or the program's
// start: the platform's exceptions show their message, the program's own
// error kinds the text its describer gives, anything else what the standard
// library says of it. Never lets an error through.

// Turns an error the platform does not know into the box's text. Called
// within the catch block (`throw;` inspects the error); true, with Message
// set, for an error it knows.
using ErrorDescriber = std::function<bool(AnsiString& Message)>;

// The describer in use; empty for none.
ErrorDescriber& errorDescriber();

// Within a catch block: shows what was caught in the box. Never throws.
void showCaughtError() noexcept;
