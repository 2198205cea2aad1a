/*
 * Polls for an exclusive flock without blocking, sleeping between tries, so that the wait can end
 * at ESPERA_MAXIMA; the destructor unlocks.
 */
#include "datafile/Ucerrojo.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <sys/file.h>

namespace {

// A save holds the lock for microseconds, milliseconds when the system is busy.
constexpr std::chrono::seconds ESPERA_MAXIMA{5};
constexpr std::chrono::microseconds PRIMERA_PAUSA{20};
constexpr std::chrono::microseconds PAUSA_MAXIMA{2000};

} // namespace

CerrojoCarpeta::CerrojoCarpeta(int dir) : carpeta(dir)
{
    const auto limite = std::chrono::steady_clock::now() + ESPERA_MAXIMA;
    std::chrono::microseconds pausa = PRIMERA_PAUSA;
    while (::flock(carpeta, LOCK_EX | LOCK_NB) != 0) {
        // Any other error means no lock can be had here: tomado stays true and the caller goes on
        // without one.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        if (std::chrono::steady_clock::now() > limite) {
            tomado = false;
            return;
        }
        std::this_thread::sleep_for(pausa);
        // Pauses double from 20 to 1280 microseconds, then stay at 2000.
        pausa = std::min(pausa * 2, PAUSA_MAXIMA);
    }
}

CerrojoCarpeta::~CerrojoCarpeta()
{
    ::flock(carpeta, LOCK_UN);
}
