#include "datafile/Uherencia.h"

#include "datafile/Urestos.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Times a list or a value is asked for again when it grew between the call
// that gave its size and the call that read it.
constexpr int INTENTOS = 8;

// A file whose attributes are read: through its descriptor, or through its
// name in /proc/self/fd when the descriptor only looks at it (O_PATH), which
// the attribute calls refuse.
class ConAtributos {
public:
    explicit ConAtributos(int abierto) : fd(abierto)
    {
        const int banderas = ::fcntl(fd, F_GETFL);
        if (banderas >= 0 && (banderas & O_PATH) != 0)
            ruta = "/proc/self/fd/" + std::to_string(fd);
    }

    [[nodiscard]] std::optional<std::vector<std::string>> nombres() const
    {
        const std::optional<std::string> lista = leerEntero([this](char* b, std::size_t n) {
            return ruta.empty() ? ::flistxattr(fd, b, n) : ::listxattr(ruta.c_str(), b, n);
        });
        if (!lista)
            return std::nullopt;
        std::vector<std::string> todos;
        for (std::size_t i = 0; i < lista->size();) {
            const std::size_t fin = std::min(lista->find('\0', i), lista->size());
            todos.emplace_back(*lista, i, fin - i);
            i = fin + 1;
        }
        return todos;
    }

    [[nodiscard]] std::optional<std::string> valor(const std::string& nombre) const
    {
        return leerEntero([this, &nombre](char* b, std::size_t n) {
            return ruta.empty() ? ::fgetxattr(fd, nombre.c_str(), b, n)
                                : ::getxattr(ruta.c_str(), nombre.c_str(), b, n);
        });
    }

private:
    // What a call answers whole: it is asked for the size first, and again
    // while what it holds grows in between. A file system without attributes
    // holds none.
    template <typename Llamada>
    static std::optional<std::string> leerEntero(Llamada llamada)
    {
        for (int intento = 0; intento < INTENTOS; ++intento) {
            const ssize_t tamano = llamada(nullptr, 0);
            if (tamano < 0)
                return errno == ENOTSUP ? std::optional<std::string>(std::string()) : std::nullopt;
            std::string datos(static_cast<std::size_t>(tamano), '\0');
            const ssize_t leido = llamada(datos.data(), datos.size());
            if (leido >= 0) {
                datos.resize(static_cast<std::size_t>(leido));
                return datos;
            }
            if (errno != ERANGE)
                return std::nullopt;
        }
        return std::nullopt;
    }

    int fd;
    std::string ruta;
};

// Gives copia exactly the attributes origen has, but omitir.
bool copiarAtributos(int origen, int copia, std::string_view omitir)
{
    const ConAtributos de(origen);
    const ConAtributos a(copia);
    const auto nombresDe = de.nombres();
    const auto nombresA = a.nombres();
    if (!nombresDe || !nombresA)
        return false;
    for (const std::string& nombre : *nombresDe) {
        if (nombre == omitir)
            continue;
        const std::optional<std::string> valor = de.valor(nombre);
        if (!valor)
            return false;
        // Setting what the copy already holds may be refused (a security
        // label the system gave it) though nothing would change.
        if (a.valor(nombre) != valor && ::fsetxattr(copia, nombre.c_str(), valor->data(), valor->size(), 0) != 0)
            return false;
    }
    for (const std::string& nombre : *nombresA)
        if (nombre != omitir && std::find(nombresDe->begin(), nombresDe->end(), nombre) == nombresDe->end() &&
            ::fremovexattr(copia, nombre.c_str()) != 0)
            return false;
    return true;
}

// The permissions the copy gets: the old ones, but under another group the
// group gets what everybody else gets.
mode_t modoHeredado(const struct stat& previo, const struct stat& nuevo)
{
    const mode_t modo = previo.st_mode & 07777;
    return nuevo.st_gid == previo.st_gid ? modo : (modo & ~mode_t{070}) | ((modo & 07) << 3);
}

} // namespace

bool heredar(int origen, const struct stat& previo, int copia)
{
    // Only root can hand a file to another owner; a member of the group may
    // still give it the group. What either call achieved is read back below.
    if (::fchown(copia, previo.st_uid, previo.st_gid) != 0 &&
        ::fchown(copia, static_cast<uid_t>(-1), previo.st_gid) != 0) {
        // neither: the file stays the user's, in the user's group
    }
    struct stat nuevo = {};
    if (::fstat(copia, &nuevo) != 0)
        return false;
    const mode_t modo = modoHeredado(previo, nuevo);
    if (!copiarAtributos(origen, copia, MARCA_RESTO))
        return false;
    // A file system that keeps no permissions (FAT through FUSE) refuses
    // the call but gives every file the same ones: only the result counts.
    return ::fchmod(copia, modo) == 0 || (::fstat(copia, &nuevo) == 0 && (nuevo.st_mode & 07777) == modo);
}
