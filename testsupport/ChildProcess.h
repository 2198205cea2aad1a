#pragma once

// Child processes, for the tests whose restrictions (another user, a file
// size limit, a trace), crashes or kills must not reach the test process:
// a body run in a child, and how the child ended, in words a failed check
// can show. No Qt.

#include <ostream>

#include <sys/types.h>
#include <unistd.h>

namespace testsupport {

// How a child process ended: the code it exited with, or the signal that
// killed it; neither when there was no child to wait for.
struct ChildEnd {
    int code = -1;  // -1 unless it exited
    int signal = 0; // 0 unless a signal killed it
    bool operator==(const ChildEnd&) const = default;
};
inline ChildEnd exitedWith(int code)
{
    return {code, 0};
}
inline ChildEnd killedBy(int signal)
{
    return {-1, signal};
}
// "exited with 1", "killed by signal 9 (Killed)", "no child process".
std::ostream& operator<<(std::ostream& os, const ChildEnd& fin);

// The exit code of a child whose body threw.
inline constexpr int THREW = 125;

// Starts a child process that runs body and exits with the int it returns
// (THREW when it throws), so it never returns into the caller's code nor
// runs its exit handlers. The child's id; -1 when none could be made.
template <typename Body>
pid_t startChild(Body body)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    try {
        ::_exit(body());
    } catch (...) {
        ::_exit(THREW);
    }
}

// Waits, however long it takes, for that child to end.
ChildEnd waitForChild(pid_t child);

// Runs body in a child process, as startChild does, and waits for it.
template <typename Body>
ChildEnd inChild(Body body)
{
    return waitForChild(startChild(body));
}

} // namespace testsupport
