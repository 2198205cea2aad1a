#include "datafile/Ufichero.h"

#include "datafile/Ubinario.h"
#include "datafile/UbufferDescriptor.h"
#include "datafile/Udescriptor.h"
#include "datafile/Urestos.h"
#include "datafile/Utemporal.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links in a row as the system itself follows.
constexpr int MAX_ENLACES = 40;

// The file that saving really replaces: the target itself or, through any
// chain of symbolic links, the file the last one names, which need not exist
// yet. Nothing for a loop of links or a path the system cannot look at.
std::optional<std::filesystem::path> destinoReal(std::filesystem::path ruta)
{
    for (int saltos = 0; saltos <= MAX_ENLACES; ++saltos) {
        struct stat datos = {};
        if (::lstat(ruta.c_str(), &datos) != 0)
            return errno == ENOENT ? std::optional(ruta) : std::nullopt;
        if (!S_ISLNK(datos.st_mode))
            return ruta;
        std::error_code ec;
        const std::filesystem::path leido = std::filesystem::read_symlink(ruta, ec);
        if (ec)
            return std::nullopt;
        // A relative link is read from the link's own folder.
        ruta = ruta.parent_path() / leido;
    }
    return std::nullopt;
}

IdentidadFichero identidadDe(const struct stat& datos)
{
    return {static_cast<std::uint64_t>(datos.st_dev), static_cast<std::uint64_t>(datos.st_ino),
            static_cast<std::int64_t>(datos.st_size), static_cast<std::int64_t>(datos.st_mtim.tv_sec),
            static_cast<std::int64_t>(datos.st_mtim.tv_nsec)};
}

// The target, open to read its attributes, and what it is now in previo:
// another save may have replaced it since it was checked, and the file to
// take after is the one the rename will replace. Open for reading where the
// user may, otherwise only to be looked at, since a file the user may write
// need not be one the user may read. -1 unless it still is a regular file.
int abrirDestino(int carpeta, const std::string& base, struct stat& previo)
{
    int fd = ::openat(carpeta, base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(carpeta, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &previo) != 0 || !S_ISREG(previo.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A folder that only grows (append-only) or never changes (immutable) takes
// no rename and gives back no name: a save there could only leave its new
// file behind for good.
bool soloCrece(int carpeta)
{
    int banderas = 0;
    return ::ioctl(carpeta, FS_IOC_GETFLAGS, &banderas) == 0 && (banderas & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// The file a save replaces, as found before anything is written: the folder
// the rename goes through, the name there, and the file it holds, if any.
struct Destino {
    Descriptor carpeta;
    std::string base;
    Descriptor origen; // -1 when the name holds nothing yet
    struct stat previo = {};
    [[nodiscard]] bool existe() const { return origen.get() >= 0; }
};

// Finds the file a save of nombre replaces and whether it may be replaced:
// a regular file the user may write, or nothing, in a folder that takes a
// rename. Removes the folder's leftovers on the way (Urestos.h).
bool prepararDestino(const std::string& nombre, Destino& destino)
{
    // A name with a NUL byte would reach the system cut short: another file.
    if (nombre.empty() || nombre.find('\0') != std::string::npos)
        return false;
    const std::optional<std::filesystem::path> real = destinoReal(nombre);
    if (!real)
        return false;
    destino.base = real->filename().string();
    destino.carpeta = Descriptor(
        ::open(real->has_parent_path() ? real->parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int carpeta = destino.carpeta.get();
    if (carpeta < 0)
        return false;
    struct stat visto = {};
    const bool existe = ::fstatat(carpeta, destino.base.c_str(), &visto, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existe && errno != ENOENT)
        return false;
    if (existe && (!S_ISREG(visto.st_mode) || ::faccessat(carpeta, destino.base.c_str(), W_OK, 0) != 0))
        return false;
    if (soloCrece(carpeta))
        return false;
    quitarRestos(carpeta, destino.base);
    if (!existe)
        return true;
    destino.origen = Descriptor(abrirDestino(carpeta, destino.base, destino.previo));
    return destino.existe();
}

// Whether the new file (open as fd) may go over the target: no file is
// expected, or the name, looked at in the folder the rename goes through,
// holds the file expected or nothing. escrita is the new file's identity.
ResultadoGuardado comprobar(const Destino& destino, int fd, const std::optional<IdentidadFichero>& esperada,
                            IdentidadFichero& escrita)
{
    struct stat datos = {};
    if (::fstat(fd, &datos) != 0)
        return ResultadoGuardado::fallido;
    escrita = identidadDe(datos);
    if (!esperada)
        return ResultadoGuardado::guardado;
    if (::fstatat(destino.carpeta.get(), destino.base.c_str(), &datos, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ResultadoGuardado::guardado : ResultadoGuardado::fallido;
    return identidadDe(datos) == *esperada ? ResultadoGuardado::guardado : ResultadoGuardado::cambiado;
}

// Writes the new file beside the target, gives it what the target had, puts
// it on disk and names it; then, if it still may, renames it over the target.
// Each step is followed by the tests' hook for it (UficheroOpciones.h).
ResultadoGuardado escribirYNombrar(const Destino& destino, const std::optional<IdentidadFichero>& esperada,
                                   const std::function<bool(std::ostream&)>& escribir, IdentidadFichero& escrita,
                                   const OpcionesGuardado& opciones)
{
    constexpr ResultadoGuardado fallido = ResultadoGuardado::fallido;
    const int carpeta = destino.carpeta.get();
    // A new target gets what the system gives any new file (umask, default
    // ACL); one that exists, what it had.
    Temporal temporal(carpeta, opciones.sinNombre, destino.existe() ? 0600 : 0666);
    const int fd = temporal.descriptor();
    if (fd < 0)
        return fallido;
    opciones.tras(PasoGuardado::creado);
    if (destino.existe() && !temporal.heredarDe(destino.origen.get(), destino.previo))
        return fallido;
    std::ostream& out = temporal.flujo();
    const bool escrito = escribir(out) && !out.flush().fail();
    opciones.tras(PasoGuardado::escrito);
    if (!escrito || ::fsync(fd) != 0)
        return fallido;
    opciones.tras(PasoGuardado::sincronizado);
    if (!temporal.nombrar())
        return fallido;
    opciones.tras(PasoGuardado::nombrado);
    const ResultadoGuardado visto = comprobar(destino, fd, esperada, escrita);
    if (visto != ResultadoGuardado::guardado)
        return visto;
    if (::renameat(carpeta, temporal.getNombre().c_str(), carpeta, destino.base.c_str()) != 0)
        return fallido;
    temporal.entregar();
    opciones.tras(PasoGuardado::renombrado);
    // The target is already the new file: a folder that fails to sync does
    // not make the save a failure, since fallido would claim the old file.
    ::fsync(carpeta);
    return ResultadoGuardado::guardado;
}

} // namespace

ResultadoGuardado escribirFicheroComprobado(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                                            const std::function<bool(std::ostream&)>& escribir,
                                            IdentidadFichero& escrita, const OpcionesGuardado& opciones)
{
    Destino destino;
    if (!prepararDestino(nombre, destino))
        return ResultadoGuardado::fallido;
    return escribirYNombrar(destino, esperada, escribir, escrita, opciones);
}

// Opened without blocking and checked through the descriptor: a FIFO or a
// device put at the name after any look at it is never waited on.
bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer,
                        IdentidadFichero& leida)
{
    if (nombre.find('\0') != std::string::npos)
        return false;
    const Descriptor fd(::open(nombre.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    struct stat datos = {};
    const int estado = ::fcntl(fd.get(), F_GETFL);
    if (::fstat(fd.get(), &datos) != 0 || !S_ISREG(datos.st_mode) || estado < 0 ||
        ::fcntl(fd.get(), F_SETFL, estado & ~O_NONBLOCK) != 0)
        return false;
    leida = identidadDe(datos);
    BufferDescriptor buffer(fd.get(), BufferDescriptor::Sentido::lectura);
    std::istream in(&buffer);
    binario::fijarRestantes(in, static_cast<std::uint64_t>(datos.st_size));
    const bool ok = leer(in);
    return ok && !in.fail() && !buffer.fallo();
}
