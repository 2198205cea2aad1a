#pragma once

// The unprivileged user, nobody, and its group (65534 on Debian): the owner
// root hands files to in the tests, and the user a child process becomes to
// save where it may not write everything. No Qt.

#include <vector>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace testsupport {

inline constexpr uid_t NOBODY = 65534;
inline constexpr gid_t NOBODY_GROUP = 65534;

// Makes the calling process nobody for good, in nobody's group and, besides,
// in groups only: none of the caller's own groups stays. Only root may; false
// when refused. Meant for a child process.
inline bool becomeNobody(const std::vector<gid_t>& groups = {})
{
    return ::setgroups(groups.size(), groups.data()) == 0 &&
        ::setresgid(NOBODY_GROUP, NOBODY_GROUP, NOBODY_GROUP) == 0 && ::setresuid(NOBODY, NOBODY, NOBODY) == 0;
}

} // namespace testsupport
