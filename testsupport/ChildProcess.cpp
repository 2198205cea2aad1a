/*
 * Waits for one child and turns its wait status into a ChildEnd, which prints as words.
 */
#include "testsupport/ChildProcess.h"

#include <cerrno>
#include <cstring>

#include <sys/wait.h>

namespace testsupport {

std::ostream& operator<<(std::ostream& os, const ChildEnd& end)
{
    if (end.signal != 0)
        return os << "killed by signal " << end.signal << " (" << ::strsignal(end.signal) << ")";
    if (end.code >= 0)
        return os << "exited with " << end.code;
    return os << "no child process";
}

ChildEnd waitForChild(pid_t child)
{
    // To waitpid, -1 means any child and 0 any in the caller's process group, so a failed fork
    // must stop here.
    if (child <= 0)
        return {};
    int status = 0;
    pid_t waited = -1;
    // A signal handled meanwhile interrupts the wait with EINTR while the child still runs.
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != child)
        return {};
    if (WIFSIGNALED(status))
        return killedBy(WTERMSIG(status));
    return WIFEXITED(status) ? exitedWith(WEXITSTATUS(status)) : ChildEnd{};
}

} // namespace testsupport
