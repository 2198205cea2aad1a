#pragma once

// Child processes, for the tests whose restrictions (another user, a file
// size limit, a trace), crashes or kills must not reach the test process:
// a body run in a child, and how the child ended, in words a failed check
// can show. No Qt.

#include <ostream>

#include <sys/types.h>
#include <unistd.h>

namespace prueba {

// How a child process ended: the code it exited with, or the signal that
// killed it; neither when there was no child to wait for.
struct FinHijo {
    int codigo = -1; // -1 unless it exited
    int senal = 0;   // 0 unless a signal killed it
    bool operator==(const FinHijo&) const = default;
};
inline FinHijo salio(int codigo)
{
    return {codigo, 0};
}
inline FinHijo muerto(int senal)
{
    return {-1, senal};
}
// "exited with 1", "killed by signal 9 (Killed)", "no child process".
std::ostream& operator<<(std::ostream& os, const FinHijo& fin);

// The exit code of a child whose body threw.
inline constexpr int LANZO = 125;

// Starts a child process that runs cuerpo and exits with the int it returns
// (LANZO when it throws), so it never returns into the caller's code nor
// runs its exit handlers. The child's id; -1 when none could be made.
template <typename Cuerpo>
pid_t lanzarHijo(Cuerpo cuerpo)
{
    const pid_t hijo = ::fork();
    if (hijo != 0)
        return hijo;
    try {
        ::_exit(cuerpo());
    } catch (...) {
        ::_exit(LANZO);
    }
}

// Waits, however long it takes, for that child to end.
FinHijo esperarHijo(pid_t hijo);

// Runs cuerpo in a child process, as lanzarHijo does, and waits for it.
template <typename Cuerpo>
FinHijo enHijo(Cuerpo cuerpo)
{
    return esperarHijo(lanzarHijo(cuerpo));
}

} // namespace prueba
