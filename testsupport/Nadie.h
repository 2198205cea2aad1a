#pragma once

// The unprivileged user, nobody, and its group (65534 on Debian): the owner
// root hands files to in the tests, and the user a child process becomes to
// save where it may not write everything. No Qt.

#include <vector>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace prueba {

inline constexpr uid_t NADIE = 65534;
inline constexpr gid_t GRUPO_DE_NADIE = 65534;

// Makes the calling process nobody for good, in nobody's group and, besides,
// in grupos only: none of the caller's own groups stays. Only root may; false
// when refused. Meant for a child process.
inline bool volverseNadie(const std::vector<gid_t>& grupos = {})
{
    return ::setgroups(grupos.size(), grupos.data()) == 0 &&
        ::setresgid(GRUPO_DE_NADIE, GRUPO_DE_NADIE, GRUPO_DE_NADIE) == 0 && ::setresuid(NADIE, NADIE, NADIE) == 0;
}

} // namespace prueba
