#include "datafile/Uenlaces.h"

#include "datafile/Udescriptor.h"

#include <cerrno>
#include <climits>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links in a row as the system itself follows.
constexpr int MAX_ENLACES = 40;

// Whether the system guards links in sticky folders that everybody may
// write. Where its setting cannot be read, it is taken to: refusing a link
// the system would follow costs a failed save, following one it would
// refuse may cost another user's file.
bool enlacesProtegidos()
{
    std::ifstream ajuste("/proc/sys/fs/protected_symlinks");
    int valor = 1;
    ajuste >> valor;
    return valor != 0;
}

// Whether the system would follow, for this process, the link described by
// enlace, which lies in carpeta.
bool loSeguiria(const struct stat& enlace, const std::filesystem::path& carpeta)
{
    if (enlace.st_uid == ::geteuid())
        return true;
    struct stat datos = {};
    if (::stat(carpeta.c_str(), &datos) != 0)
        return false;
    constexpr mode_t DE_TODOS = S_ISVTX | S_IWOTH;
    return (datos.st_mode & DE_TODOS) != DE_TODOS || datos.st_uid == enlace.st_uid || !enlacesProtegidos();
}

} // namespace

std::optional<std::filesystem::path> destinoReal(std::filesystem::path ruta)
{
    for (int saltos = 0; saltos <= MAX_ENLACES; ++saltos) {
        struct stat datos = {};
        if (::lstat(ruta.c_str(), &datos) != 0)
            return errno == ENOENT ? std::optional(ruta) : std::nullopt;
        if (!S_ISLNK(datos.st_mode))
            return ruta;
        // The link judged is the link read: both go through one descriptor.
        const Descriptor visto(::open(ruta.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (visto.get() < 0 || ::fstat(visto.get(), &datos) != 0 || !S_ISLNK(datos.st_mode))
            return std::nullopt;
        if (!loSeguiria(datos, ruta.has_parent_path() ? ruta.parent_path() : "."))
            return std::nullopt;
        std::string leido(PATH_MAX, '\0');
        const ssize_t largo = ::readlinkat(visto.get(), "", leido.data(), leido.size());
        if (largo <= 0 || static_cast<std::size_t>(largo) >= leido.size())
            return std::nullopt;
        leido.resize(static_cast<std::size_t>(largo));
        // A relative link is read from the link's own folder.
        ruta = ruta.parent_path() / leido;
    }
    return std::nullopt;
}
