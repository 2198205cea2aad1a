#include "platform/ErrorBox.h"

#include "platform/DialogSeam.h"

#include <exception>
#include <new>

namespace {

// Within a catch block: what the platform itself knows of the error.
AnsiString standardText()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

// The exception's message, ending in a period.
void showExceptionBox(const Exception& E)
{
    AnsiString text = E.Message;
    if (!text.IsEmpty() && text.str().back() != '.')
        text += ".";
    dialogSeam().showError(text);
}

} // namespace

ErrorDescriber& errorDescriber()
{
    static ErrorDescriber describer;
    return describer;
}

void showCaughtError() noexcept
{
    try {
        try {
            throw;
        } catch (const Exception& e) {
            showExceptionBox(e);
        } catch (...) {
            AnsiString text;
            const ErrorDescriber& describe = errorDescriber();
            if (!describe || !describe(text))
                text = standardText();
            dialogSeam().showError(text);
        }
    } catch (...) {
        // Showing failed as well; the program goes on without it.
    }
}
