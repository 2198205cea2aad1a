#include "datafile/Ufichero.h"

#include "datafile/Ubinario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t TAMANO_BUFFER = std::size_t{1} << 16;
// Leaves room in the folder's 255-byte name limit for the temporary suffix.
constexpr std::size_t MAX_BASE_TEMPORAL = 200;

// The file that saving really replaces: the target itself, or the file a
// symbolic link at the target leads to.
std::string destinoReal(const std::string& nombre)
{
    struct stat enlace {};
    if (::lstat(nombre.c_str(), &enlace) != 0 || !S_ISLNK(enlace.st_mode))
        return nombre;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(nombre.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : nombre;
}

// The folder of a path, and the path's own name in it.
struct Partes {
    std::string carpeta;
    std::string prefijo; // the folder as written before the name, slash included
    std::string base;
};

Partes partesDe(const std::string& ruta)
{
    const auto barra = ruta.rfind('/');
    if (barra == std::string::npos)
        return {".", "", ruta};
    return {barra == 0 ? "/" : ruta.substr(0, barra), ruta.substr(0, barra + 1), ruta.substr(barra + 1)};
}

// The name a save of base gives its temporary file, up to the six characters
// mkstemp fills in.
std::string prefijoTemporal(const std::string& base)
{
    return base.substr(0, MAX_BASE_TEMPORAL) + ".tmp-";
}

constexpr std::size_t LETRAS_TEMPORAL = 6;

// Removes what earlier saves of base left in the folder when they were cut
// short: regular files of this user named exactly as those saves name their
// temporary files. Never follows a link; a file another save still writes
// holds a lock on it and is left alone.
void quitarRestos(const std::string& carpeta, const std::string& base)
{
    const std::string prefijo = prefijoTemporal(base);
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() != prefijo.size() + LETRAS_TEMPORAL || !nombre.starts_with(prefijo) ||
            !std::all_of(nombre.begin() + static_cast<std::ptrdiff_t>(prefijo.size()), nombre.end(),
                         [](unsigned char c) { return std::isalnum(c) != 0; }))
            continue;
        const int fd = ::openat(dir, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat abierto {};
        struct stat ahora {};
        // The name must still be the file checked when it goes.
        if (::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && abierto.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 &&
            ahora.st_dev == abierto.st_dev && ahora.st_ino == abierto.st_ino)
            ::unlinkat(dir, nombre.c_str(), 0);
        ::close(fd);
    }
    ::close(dir);
}

// Makes the rename itself durable. False only when the system reports an
// error writing the folder out; a folder that cannot be opened for reading,
// or whose file system cannot sync folders (EINVAL), has nothing we can sync.
bool sincronizarCarpeta(const std::string& carpeta)
{
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

// Owns the temporary file until it is renamed into place: closes its
// descriptor and removes it on every way out that is not a success.
class Temporal {
public:
    explicit Temporal(std::string plantilla) : ruta(std::move(plantilla))
    {
        fd = ::mkostemp(ruta.data(), O_CLOEXEC);
        existe = fd >= 0;
        // Tells a save of the same target running beside this one that the
        // file is in use, not left over, until it has its final name: the
        // lock lives as long as the second descriptor.
        if (existe) {
            candado = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (candado >= 0)
                ::flock(candado, LOCK_EX | LOCK_NB);
        }
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    ~Temporal()
    {
        cerrar();
        if (existe && !entregado)
            ::unlink(ruta.c_str());
        if (candado >= 0)
            ::close(candado);
    }

    [[nodiscard]] bool creado() const { return existe; }
    [[nodiscard]] int descriptor() const { return fd; }
    [[nodiscard]] const std::string& getRuta() const { return ruta; }

    bool cerrar()
    {
        if (fd < 0)
            return true;
        const bool ok = ::close(fd) == 0;
        fd = -1;
        return ok;
    }
    void entregar() { entregado = true; }

private:
    std::string ruta;
    int fd = -1;
    int candado = -1;
    bool existe = false;
    bool entregado = false;
};

} // namespace

bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir)
{
    // A name with a NUL byte would reach the system cut short: another file.
    if (nombre.empty() || nombre.find('\0') != std::string::npos)
        return false;

    const std::string destino = destinoReal(nombre);
    struct stat previo {};
    const bool existe = ::stat(destino.c_str(), &previo) == 0;
    if (existe && (!S_ISREG(previo.st_mode) || ::access(destino.c_str(), W_OK) != 0))
        return false;

    const Partes partes = partesDe(destino);
    quitarRestos(partes.carpeta, partes.base);
    Temporal temporal(partes.prefijo + prefijoTemporal(partes.base) + "XXXXXX");
    if (!temporal.creado())
        return false;

    // The new file gets what the old one had; a new name gets what any newly
    // created file would (mkstemp alone would leave it private to its owner).
    if (existe) {
        if (::fchown(temporal.descriptor(), previo.st_uid, previo.st_gid) != 0) {
            // Only root can hand a file to another owner; anyone else keeps it as theirs.
        }
        if (::fchmod(temporal.descriptor(), previo.st_mode & 07777) != 0)
            return false;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        if (::fchmod(temporal.descriptor(), 0666 & ~mascara) != 0)
            return false;
    }

    bool ok = false;
    {
        const auto buffer = std::make_unique_for_overwrite<char[]>(TAMANO_BUFFER);
        std::ofstream out;
        out.rdbuf()->pubsetbuf(buffer.get(), static_cast<std::streamsize>(TAMANO_BUFFER));
        out.open(temporal.getRuta(), std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            return false;
        ok = escribir(out);
        out.close();
        ok = ok && !out.fail();
    }
    ok = ok && ::fsync(temporal.descriptor()) == 0;
    ok = temporal.cerrar() && ok;
    if (!ok || ::rename(temporal.getRuta().c_str(), destino.c_str()) != 0)
        return false;
    temporal.entregar();
    return sincronizarCarpeta(partes.carpeta);
}

bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer)
{
    struct stat datos {};
    if (nombre.find('\0') != std::string::npos || ::stat(nombre.c_str(), &datos) != 0 || !S_ISREG(datos.st_mode))
        return false;
    const auto buffer = std::make_unique_for_overwrite<char[]>(TAMANO_BUFFER);
    std::ifstream in;
    in.rdbuf()->pubsetbuf(buffer.get(), static_cast<std::streamsize>(TAMANO_BUFFER));
    in.open(nombre, std::ios::binary);
    // The size of the file opened, not of whatever the name held at stat.
    if (!in.is_open() || !in.seekg(0, std::ios::end))
        return false;
    const std::streamoff tamano = in.tellg();
    if (tamano < 0 || !in.seekg(0, std::ios::beg))
        return false;
    binario::fijarRestantes(in, static_cast<std::uint64_t>(tamano));
    const bool ok = leer(in);
    in.close();
    return ok && !in.fail();
}
