/*
 * Hands any exception from a handler to showCaughtError, which rethrows it to identify it.
 */
#include "platform/Events.h"

#include "platform/ErrorBox.h"

void dispatchEvent(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        showCaughtError();
    }
}
