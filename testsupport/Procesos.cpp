/*
 * Waits for one child and turns its raw wait status into a FinHijo, which prints as words.
 */
#include "testsupport/Procesos.h"

#include <cerrno>
#include <cstring>

#include <sys/wait.h>

namespace prueba {

std::ostream& operator<<(std::ostream& os, const FinHijo& fin)
{
    if (fin.senal != 0)
        return os << "killed by signal " << fin.senal << " (" << ::strsignal(fin.senal) << ")";
    if (fin.codigo >= 0)
        return os << "exited with " << fin.codigo;
    return os << "no child process";
}

FinHijo esperarHijo(pid_t hijo)
{
    // waitpid takes 0 and negative ids as a process group or any child, so the -1 of a failed fork
    // would reap some unrelated child.
    if (hijo <= 0)
        return {};
    int estado = 0;
    pid_t esperado = -1;
    do
        esperado = ::waitpid(hijo, &estado, 0);
    while (esperado < 0 && errno == EINTR);
    if (esperado != hijo)
        return {};
    if (WIFSIGNALED(estado))
        return muerto(WTERMSIG(estado));
    return WIFEXITED(estado) ? salio(WEXITSTATUS(estado)) : FinHijo{};
}

} // namespace prueba
